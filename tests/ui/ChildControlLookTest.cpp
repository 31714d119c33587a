// SPDX-License-Identifier: GPL-2.0-or-later
// The advanced page's child controls: black background, white text, the language's font.
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include "config/ProfileConfig.h"
#include "TestApplication.h"
#include "ui/look/qt/ChildControlLook.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/mainwindow/qt/WindowState.h"

TEST(ChildControlLook, BlackWhiteAndTheFontOfTheLanguage)
{
    EnsureApplication();
    CreateInterfaceFonts();
    for (int language : {0, 1}) {
        VER_SEL = language;
        QLineEdit edit;
        QListWidget list;
        for (QWidget* control : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&list)}) {
            ApplyChildControlLook(control);
            EXPECT_EQ(control->palette().color(QPalette::Base), QColor(Qt::black));
            EXPECT_EQ(control->palette().color(QPalette::Text), QColor(Qt::white));
            EXPECT_EQ(control->font(), language != 0 ? g_fontEnglish : g_fontChinese);
        }
    }
    // The English face is sized by its 14-pixel cell, the Chinese one by its em.
    EXPECT_LE(QFontMetrics(g_fontEnglish).height(), 14);
    QFont larger = g_fontEnglish;
    larger.setPixelSize(g_fontEnglish.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).height(), 14);
    EXPECT_EQ(g_fontChinese.pixelSize(), 12);
    ResetWindowState();
}
