// SPDX-License-Identifier: GPL-2.0-or-later
// The accessible interface of a skinned window: its children are its painted areas (one
// interface each, cached by area id so a screen reader's object stays the same object),
// followed by the real child widgets the window has, as Qt gives them.
#pragma once

#include <QAccessibleWidget>
#include <map>
#include <optional>

#include "ui/access/qt/SkinnedAreas.h"

class SkinnedWindowAccessible : public QAccessibleWidget {
public:
    SkinnedWindowAccessible(QWidget* window, SkinnedAreas& areas);
    ~SkinnedWindowAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The interface of the area with that id (made on first use), or null when the
    // window shows no such area now.
    QAccessibleInterface* AreaChild(int id) const;
    // The window's areas now, and the one with that id if it is shown.
    std::vector<AccessibleArea> Areas() const;
    std::optional<AccessibleArea> Area(int id) const;
    SkinnedAreas& Owner() const { return m_Areas; }

private:
    SkinnedAreas& m_Areas;
    mutable std::map<int, QAccessible::Id> m_Children; // area id -> registered interface
};

// The interface of area id of a skinned window, or null.
QAccessibleInterface* SkinnedAreaInterface(QWidget& window, int id);
