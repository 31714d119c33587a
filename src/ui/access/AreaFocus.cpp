// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard stops over a skinned window's areas (see AreaFocus.h).
#include "ui/access/AreaFocus.h"

#include <cstddef>
#include <optional>

namespace {

std::optional<size_t> IndexOf(std::span<const AccessibleArea> areas, int id)
{
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].id == id)
            return i;
    }
    return std::nullopt;
}

bool IsChosen(const AccessibleArea& area) { return area.state.checked || area.state.selected; }

// The member a Tab entering area i's group lands on; i itself for an area without group.
size_t GroupEntry(std::span<const AccessibleArea> areas, size_t i, bool forward)
{
    const int group = areas[i].group;
    if (group < 0)
        return i;
    std::optional<size_t> first;
    for (size_t k = 0; k < areas.size(); ++k) {
        const size_t j = forward ? k : areas.size() - 1 - k;
        if (areas[j].group != group || !TakesFocus(areas[j]))
            continue;
        if (IsChosen(areas[j]))
            return j;
        if (!first)
            first = j;
    }
    return first.value_or(i);
}

// Walks from index `from` (exclusive) in one direction, wrapping, to the first area that
// takes the focus and lies outside skipGroup; returns its group's entry.
std::optional<size_t> Walk(std::span<const AccessibleArea> areas, size_t from, bool forward, int skipGroup)
{
    const size_t n = areas.size();
    for (size_t step = 1; step <= n; ++step) {
        const size_t j = forward ? (from + step) % n : (from + n - step) % n;
        if (!TakesFocus(areas[j]) || (skipGroup >= 0 && areas[j].group == skipGroup))
            continue;
        return GroupEntry(areas, j, forward);
    }
    return std::nullopt;
}

int Stop(std::span<const AccessibleArea> areas, int current, bool forward)
{
    if (areas.empty())
        return -1;
    std::optional<size_t> next;
    if (const std::optional<size_t> at = IndexOf(areas, current)) {
        next = Walk(areas, *at, forward, areas[*at].group);
        // Everything that takes the focus is in current's own group: stay there.
        if (!next)
            next = TakesFocus(areas[*at]) ? *at : Walk(areas, *at, forward, -1);
    } else {
        // Walking from the far end visits every area, the first one in travel order first.
        next = Walk(areas, forward ? areas.size() - 1 : 0, forward, -1);
    }
    return next ? areas[*next].id : -1;
}

} // namespace

bool TakesFocus(const AccessibleArea& area) { return area.focusable && !area.state.disabled; }

int FirstFocusArea(std::span<const AccessibleArea> areas) { return NextFocusArea(areas, -1); }

int NextFocusArea(std::span<const AccessibleArea> areas, int current) { return Stop(areas, current, true); }

int PreviousFocusArea(std::span<const AccessibleArea> areas, int current) { return Stop(areas, current, false); }

int AreaInGroup(std::span<const AccessibleArea> areas, int current, int step)
{
    const std::optional<size_t> at = IndexOf(areas, current);
    if (!at)
        return -1;
    const int group = areas[*at].group;
    if (group < 0 || step == 0)
        return current;
    const size_t n = areas.size();
    for (size_t k = 1; k < n; ++k) {
        const size_t j = step > 0 ? (*at + k) % n : (*at + n - k) % n;
        if (areas[j].group == group && TakesFocus(areas[j]))
            return areas[j].id;
    }
    return current;
}

const AccessibleArea* FindArea(std::span<const AccessibleArea> areas, int id)
{
    const std::optional<size_t> at = IndexOf(areas, id);
    return at ? &areas[*at] : nullptr;
}
