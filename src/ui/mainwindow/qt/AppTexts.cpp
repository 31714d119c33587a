// SPDX-License-Identifier: GPL-2.0-or-later
// The application's fixed texts (see AppTexts.h).
#include "ui/mainwindow/qt/AppTexts.h"

// Supplies the fixed texts of the window, its menu and the about box. The caller passes the
// language as a flag for the first two, while the about box has English text only.
QString WindowTitle(bool english)
{
    return english ? QStringLiteral("ORBAX GAMING MOUSE")
                   : QStringLiteral("ORBAX宏编程电竞游戏鼠标驱动");
}

QString PlugInPromptText(bool english)
{
    // Both formats must keep %1, which becomes MODEL_NAME.
    const QString format = english ? QStringLiteral("Please plug-in【%1】USB Mouse")
                                   : QStringLiteral("请插入【%1】USB鼠标");
    return format.arg(QLatin1String(MODEL_NAME));
}

QString MinimizeEntryText(bool english) { return english ? QStringLiteral("Minimize") : QStringLiteral("最小化"); }

QString AboutEntryText(bool english)
{
    // The ampersand marks A as the entry's access key in both languages.
    return english ? QString::fromUtf8(IDS_ABOUTBOX_TEXT) : QStringLiteral("关于 ZEK_DUruda(&A)...");
}

QString AboutProgramName() { return QStringLiteral("ZEK_DUruda — ORBAX gaming mouse utility"); }

QString AboutVersionLine() { return QStringLiteral("Version %1").arg(QLatin1String(PROGRAM_VERSION)); }

QString AboutLicenceText()
{
    // The line break is written out because a plain QLabel does not wrap, and the about box takes
    // its width from its texts.
    return QStringLiteral("Free software under the GNU General Public License, version 2 or (at your\n"
                          "option) any later version; it comes with NO WARRANTY. SPDX: GPL-2.0-or-later");
}
