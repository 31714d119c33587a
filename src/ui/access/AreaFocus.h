// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard stops over a skinned window's areas (in reading order): Tab and Shift+Tab
// move between stops, the arrows within a group. Pure functions on area ids.
#pragma once

#include <span>

#include "ui/access/AccessibleArea.h"

// An area takes the focus when it is focusable and not disabled.
bool TakesFocus(const AccessibleArea& area);

// The first Tab stop, or -1 when no area takes the focus.
int FirstFocusArea(std::span<const AccessibleArea> areas);

// Tab (forward) and Shift+Tab (backward): the next Tab stop after current, wrapping
// round. A group is one stop: it is entered at its checked or selected member, else at
// its first member in the direction of travel. An id not among the areas (-1 included)
// starts from the first stop going forward and from the last going backward. -1 when
// no area takes the focus.
int NextFocusArea(std::span<const AccessibleArea> areas, int current);
int PreviousFocusArea(std::span<const AccessibleArea> areas, int current);

// An arrow key: the next (step > 0) or previous (step < 0) member of current's group
// that takes the focus, wrapping round at the ends as radio buttons do. current itself
// when it has no group or is alone in it; -1 when current is not among the areas.
int AreaInGroup(std::span<const AccessibleArea> areas, int current, int step);

// The area with that id, or null.
const AccessibleArea* FindArea(std::span<const AccessibleArea> areas, int id);
