// SPDX-License-Identifier: GPL-2.0-or-later
// A minimised window draws only the application icon, centred.
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include "TestApplication.h"
#include "ui/mainwindow/qt/MainWindowPainter.h"

TEST(MinimisedIcon, OnlyTheIconIsDrawnCentred)
{
    EnsureApplication();
    QPixmap red(32, 32);
    red.fill(Qt::red);
    const QIcon icon(red);
    QImage target(100, 60, QImage::Format_RGB32);
    target.fill(Qt::green);
    {
        QPainter painter(&target);
        PaintMinimisedIcon(painter, target.rect(), icon);
    }
    EXPECT_EQ(target.pixel(50, 30), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(0, 0), qRgb(0, 0, 0)); // background erased
    // The icon spans 32 pixels around the centre.
    EXPECT_EQ(target.pixel(34, 30), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(65, 30), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(33, 30), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(66, 30), qRgb(0, 0, 0));
}
