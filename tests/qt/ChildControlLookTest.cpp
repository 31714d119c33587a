// SPDX-License-Identifier: GPL-2.0-or-later
// The advanced page's child controls: black background, white text, the language's
// control font, and a disabled look of their own.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include "config/ProfileConfig.h"
#include "ui/look/qt/ChildControlLook.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "WindowSeamsFixture.h"

using ChildControlLook = WindowSeamsFixture;

TEST_F(ChildControlLook, BlackWhiteAndTheFontOfTheLanguage)
{
    CreateInterfaceFonts();
    for (int language : {0, 1}) {
        VER_SEL = language;
        QLineEdit edit;
        QListWidget list;
        for (QWidget* control : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&list)}) {
            ApplyChildControlLook(control);
            EXPECT_EQ(control->palette().color(QPalette::Base), QColor(Qt::black));
            EXPECT_EQ(control->palette().color(QPalette::Text), QColor(Qt::white));
            EXPECT_EQ(control->font(), ChildControlFont());
        }
    }
    EXPECT_EQ(ChildControlFont().pixelSize(), g_fontChinese.pixelSize());
    VER_SEL = 1;
    EXPECT_EQ(ChildControlFont(), g_fontEnglish);
    // The English face is sized by its 14-pixel cell, the Chinese one by its em.
    EXPECT_LE(QFontMetrics(g_fontEnglish).height(), 14);
    QFont larger = g_fontEnglish;
    larger.setPixelSize(g_fontEnglish.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).height(), 14);
    EXPECT_EQ(g_fontChinese.pixelSize(), 12);
}

TEST_F(ChildControlLook, ChineseControlsUseASansCjkFaceWhereOneIsInstalled)
{
    CreateInterfaceFonts();
    VER_SEL = 0;
    const QFont font = ChildControlFont();
    const QStringList sans = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                              QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Droid Sans Fallback")};
    bool installed = false;
    for (const QString& family : sans)
        installed = installed || QFontDatabase::hasFamily(family);
    if (installed)
        EXPECT_TRUE(sans.contains(QFontInfo(font).family())) << QFontInfo(font).family().toStdString();
    else
        EXPECT_EQ(QFontInfo(font).family(), QFontInfo(g_fontChinese).family()) << "the Song face is the last resort";
    // Arrows and Latin letters in the same face as the CJK text, and rows that do not touch.
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x2193))) << "↓";
    EXPECT_GE(ChildControlRowHeight(font), QFontMetrics(font).height() + 2);
}

TEST_F(ChildControlLook, ADisabledBoxLooksDisabled)
{
    CreateInterfaceFonts();
    for (int language : {0, 1}) {
        VER_SEL = language;
        QLineEdit edit;
        ApplyChildControlLook(&edit);
        edit.setEnabled(false);
        const QPalette& palette = edit.palette();
        EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Text), palette.color(QPalette::Active, QPalette::Text));
        EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Base), palette.color(QPalette::Active, QPalette::Base));
        // Still readable: the grey text stands off its background.
        EXPECT_GT(qGray(palette.color(QPalette::Disabled, QPalette::Text).rgb())
                      - qGray(palette.color(QPalette::Disabled, QPalette::Base).rgb()),
                  48);
    }
}
