// SPDX-License-Identifier: GPL-2.0-or-later
// The keys every skinned window gives its areas (see AreaKeys.h).
#include "ui/access/qt/AreaKeys.h"

#include <QWidget>

#include "ui/access/AreaFocus.h"
#include "ui/access/qt/AreaAnnouncements.h"
#include "ui/access/qt/SkinnedAreas.h"

// Turns key presses into focus moves, slider steps and activations on a window's areas.
// HandleAreaKey takes the current list and focused id, lets the AreaFocus functions choose a
// target id, and passes a changed target to MoveAreaFocus. That sets the window's mark before
// announcing it, because an area's state() reads the mark to report focus; a negative id clears
// the mark silently.
void MoveAreaFocus(QWidget& window, SkinnedAreas& areas, int id)
{
    areas.FocusArea(id);
    if (id >= 0)
        AnnounceAreaFocus(window, id);
}

bool HandleAreaKey(QWidget& window, SkinnedAreas& areas, int key, Qt::KeyboardModifiers modifiers)
{
    // Ctrl and Alt combinations belong to the window (Ctrl+Tab changes the page).
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const std::vector<AccessibleArea> list = areas.AccessibleAreas();
    const int focused = areas.FocusedArea();
    const AccessibleArea* current = FindArea(list, focused);
    const bool known = current != nullptr;
    // On a slider the arrows move its mark, not the focus.
    if (known && current->role == AreaRole::Slider && !current->state.disabled) {
        // Right and Up raise, Left and Down lower. Other keys give 0 and fall through to the
        // switch, so Tab can still leave a slider.
        const int step = key == Qt::Key_Right || key == Qt::Key_Up ? +1 : key == Qt::Key_Left || key == Qt::Key_Down ? -1 : 0;
        if (step != 0) {
            areas.StepArea(focused, step);
            return true;
        }
    }
    int target = -1;
    switch (key) {
    case Qt::Key_Tab:
        target = (modifiers & Qt::ShiftModifier) ? PreviousFocusArea(list, focused) : NextFocusArea(list, focused);
        break;
    case Qt::Key_Backtab: target = PreviousFocusArea(list, focused); break;
    case Qt::Key_Left:
    // With no known focused area, an arrow in either direction enters at the first stop.
    case Qt::Key_Up: target = known ? AreaInGroup(list, focused, -1) : FirstFocusArea(list); break;
    case Qt::Key_Right:
    case Qt::Key_Down: target = known ? AreaInGroup(list, focused, +1) : FirstFocusArea(list); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (known && !current->state.disabled)
            areas.ActivateArea(focused);
        // The key counts as handled even when nothing is focused or the area is disabled.
        return true;
    default: return false;
    }
    // An arrow in a group of one returns the same id, which must not be announced again.
    if (target != focused)
        MoveAreaFocus(window, areas, target);
    return true;
}
