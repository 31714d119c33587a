// SPDX-License-Identifier: GPL-2.0-or-later
// What changed between two lists of a skinned window's areas: the window compares what
// it showed with what it shows now and tells screen readers only the difference.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "ui/access/AccessibleArea.h"

struct AreaChanges {
    bool treeChanged = false;                            // areas came, went, moved or took another role
    std::vector<int> renamed;                            // ids whose name or value changed
    std::vector<std::pair<int, AreaState>> restated;     // ids with the state flags that flipped

    bool Empty() const { return !treeChanged && renamed.empty() && restated.empty(); }
};

// Areas are matched by id; a changed tree still lists the renamed and restated areas that
// are in both lists.
AreaChanges CompareAreas(std::span<const AccessibleArea> before, std::span<const AccessibleArea> after);
