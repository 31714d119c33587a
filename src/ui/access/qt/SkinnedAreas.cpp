// SPDX-License-Identifier: GPL-2.0-or-later
// The factory that gives every skinned window its accessible interface.
#include "ui/access/qt/SkinnedAreas.h"

#include <QWidget>

#include "ui/access/qt/SkinnedWindowAccessible.h"

namespace {

QAccessibleInterface* SkinnedWindowFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    SkinnedAreas* areas = AsSkinnedAreas(object);
    return widget && areas ? new SkinnedWindowAccessible(widget, *areas) : nullptr;
}

} // namespace

SkinnedAreas* AsSkinnedAreas(QObject* object) { return dynamic_cast<SkinnedAreas*>(object); }

void AdoptSkinnedWindow(QWidget& window)
{
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(SkinnedWindowFactory);
    // An event sent while QWidget's own constructor ran may have made and cached a plain
    // widget interface, before the window was a SkinnedAreas.
    QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&window);
    if (cached && !dynamic_cast<SkinnedWindowAccessible*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}
