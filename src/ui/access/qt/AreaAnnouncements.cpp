// SPDX-License-Identifier: GPL-2.0-or-later
// Telling screen readers what changed in a skinned window (see AreaAnnouncements.h).
#include "ui/access/qt/AreaAnnouncements.h"

#include <QWidget>

#include "ui/access/qt/SkinnedWindowAccessible.h"

namespace {

// Interfaces are only made for a listener: with accessibility off, nothing is asked.
QAccessibleInterface* Listened(QWidget& window, int id)
{
    // Null, when nobody listens or no interface is found, makes the callers skip their event.
    return QAccessible::isActive() ? SkinnedAreaInterface(window, id) : nullptr;
}

} // namespace

void AnnounceAreaFocus(QWidget& window, int id)
{
    if (QAccessibleInterface* area = Listened(window, id)) {
        QAccessibleEvent event(area, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void AnnounceAreaState(QWidget& window, int id, const QAccessible::State& changed)
{
    if (QAccessibleInterface* area = Listened(window, id)) {
        // The event carries which flags changed, not their new values; a listener reads those from
        // the area's state().
        QAccessibleStateChangeEvent event(area, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void AnnounceAreaName(QWidget& window, int id)
{
    if (QAccessibleInterface* area = Listened(window, id)) {
        QAccessibleEvent event(area, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void AnnounceAreasChanged(QWidget& window)
{
    if (!QAccessible::isActive())
        return;
    // Sent for the window itself, since the areas are its children and no single id stands for a
    // changed list.
    QAccessibleEvent event(&window, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void AnnounceAreaChanges(QWidget& window, const AreaChanges& changes)
{
    if (changes.treeChanged)
        AnnounceAreasChanged(window);
    // An id is also listed when only its value changed, so a level going from "800 DPI" to "1600
    // DPI" is announced here too.
    for (const int id : changes.renamed)
        AnnounceAreaName(window, id);
    for (const auto& [id, flipped] : changes.restated) {
        // Starts with all flags clear; a set flag means "flipped". A box that goes from checked to
        // unchecked therefore has checked = true here.
        QAccessible::State state;
        state.pressed = flipped.pressed;
        state.checked = flipped.checked;
        state.selected = flipped.selected;
        state.disabled = flipped.disabled;
        state.hasPopup = flipped.hasPopup;
        AnnounceAreaState(window, id, state);
    }
}
