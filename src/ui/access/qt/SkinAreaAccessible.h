// SPDX-License-Identifier: GPL-2.0-or-later
// The accessible interface of one painted area of a skinned window: its role, name,
// value and state come from the window's AccessibleAreas() each time they are asked
// for, so they are never stale; its actions do what a click does.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include "ui/access/AccessibleArea.h"

class SkinnedWindowAccessible;

class SkinAreaAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SkinAreaAccessible(QWidget* window, int id);

    int AreaId() const { return m_Id; }

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    SkinnedWindowAccessible* Window() const;

    QPointer<QWidget> m_pWindow;
    int m_Id;
};

// The accessibility role of an area role.
QAccessible::Role AccessibleRoleOf(AreaRole role);
