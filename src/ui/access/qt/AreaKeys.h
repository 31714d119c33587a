// SPDX-License-Identifier: GPL-2.0-or-later
// The keys every skinned window gives its areas: Tab / Shift+Tab between stops, arrows
// within a group (on a slider they move its mark), Space / Return / Enter act on the
// focused area as a click does.
#pragma once

#include <Qt>

class QWidget;
class SkinnedAreas;

// Moves the focus mark to the area and tells screen readers.
void MoveAreaFocus(QWidget& window, SkinnedAreas& areas, int id);

// Carries out key for the window's areas; false when the key is not one of these.
// Tab arrives at a widget's event() before keyPressEvent (Qt moves the focus between
// child widgets with it), so the window routes it here from there.
bool HandleAreaKey(QWidget& window, SkinnedAreas& areas, int key, Qt::KeyboardModifiers modifiers);
