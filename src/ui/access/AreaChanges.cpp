// SPDX-License-Identifier: GPL-2.0-or-later
// What changed between two lists of a window's areas (see AreaChanges.h).
#include "ui/access/AreaChanges.h"

#include "ui/access/AreaFocus.h"

namespace {

AreaState Flipped(const AreaState& a, const AreaState& b)
{
    return {a.pressed != b.pressed, a.checked != b.checked, a.selected != b.selected, a.disabled != b.disabled,
            a.hasPopup != b.hasPopup};
}

} // namespace

AreaChanges CompareAreas(std::span<const AccessibleArea> before, std::span<const AccessibleArea> after)
{
    AreaChanges changes;
    changes.treeChanged = before.size() != after.size();
    for (size_t i = 0; i < after.size(); ++i) {
        const AccessibleArea& now = after[i];
        if (i < before.size() && before[i].id != now.id)
            changes.treeChanged = true;
        const AccessibleArea* was = FindArea(before, now.id);
        if (!was)
            continue;
        // A new role is a new object to a screen reader.
        if (was->role != now.role)
            changes.treeChanged = true;
        if (was->name != now.name || was->value != now.value)
            changes.renamed.push_back(now.id);
        if (was->state != now.state)
            changes.restated.emplace_back(now.id, Flipped(was->state, now.state));
    }
    return changes;
}
