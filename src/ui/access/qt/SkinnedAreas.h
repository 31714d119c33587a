// SPDX-License-Identifier: GPL-2.0-or-later
// SkinnedAreas: what a skinned window (one that paints all of itself and hit-tests
// rectangles) tells screen readers and the keyboard about its painted areas. Each such
// QWidget implements it besides QWidget and calls AdoptSkinnedWindow at the end of its
// constructor.
#pragma once

#include <QAccessible>
#include <vector>

#include "ui/access/AccessibleArea.h"

class QWidget;

class SkinnedAreas {
public:
    virtual ~SkinnedAreas() = default;

    // The areas of what is shown now, in reading order.
    virtual std::vector<AccessibleArea> AccessibleAreas() const = 0;
    // The id of the area with the keyboard focus, or -1.
    virtual int FocusedArea() const = 0;
    // Moves the focus mark onto the area (and repaints); -1 hides the mark.
    virtual void FocusArea(int id) = 0;
    // Exactly what a click on the area does.
    virtual void ActivateArea(int id) = 0;
    // A Slider one step up (step > 0) or down, as clicking next to its mark would; other
    // areas ignore it.
    virtual void StepArea(int /*id*/, int /*step*/) {}
    // What the window is to a screen reader; a menu says PopupMenu.
    virtual QAccessible::Role WindowRole() const { return QAccessible::Window; }
};

// Installs the one accessibility factory for skinned windows (once per program) and
// drops an interface Qt may have cached for the widget while it was still being built,
// so the next query gets the skinned one. window must also be a SkinnedAreas.
void AdoptSkinnedWindow(QWidget& window);

// The widget as SkinnedAreas, or null.
SkinnedAreas* AsSkinnedAreas(QObject* object);
