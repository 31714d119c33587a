// SPDX-License-Identifier: GPL-2.0-or-later
// The application icon (see AppIcon.h).
#include "ui/mainwindow/qt/AppIcon.h"

// The resources live in a static library, so they are registered explicitly (outside any
// namespace, as the registration function is global).
static QIcon BuiltInAppIcon()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(orbax);
        return true;
    }();
    (void)registered;
    return QIcon(QStringLiteral(":/res/icon159.png"));
}

QIcon LoadAppIcon()
{
    return QIcon::fromTheme(QLatin1String(APP_ICON_NAME), BuiltInAppIcon());
}
