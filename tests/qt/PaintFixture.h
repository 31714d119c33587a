// SPDX-License-Identifier: GPL-2.0-or-later
// A painted main window from a tiny flat-coloured skin: every page's normal, over and
// down images are one colour each, so a pixel says which image an area came from.
#pragma once

#include <QImage>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "TestSkin.h"
#include "ui/skin/SkinLayout.h"
#include "WindowSeamsFixture.h"

namespace PaintColours {
inline const QRgb NORMAL = qRgb(60, 60, 60);
inline const QRgb OVER = qRgb(0, 160, 160);
inline const QRgb DOWN = qRgb(160, 160, 0);
inline const QRgb GRAY = qRgb(128, 128, 128); // colour page: the dark preview
inline const QRgb BLUE = qRgb(0, 0, 200);     // colour page: the level 0 preview
} // namespace PaintColours

class PaintFixture : public WindowSeamsFixture {
protected:
    void SetUp() override;

    // Composes the page in g_nCurPage (ruledProfile: what an application's rule put on the
    // mouse, 0 for none).
    QImage Render(int ruledProfile = 0);
    // Which image the top-left inside pixel (x + 1, y + 1) of an area shows.
    static QRgb Inside(const QImage& image, const SkinArea& area);
    static bool Near(QRgb a, QRgb b); // JPEG leaves flat colours within a step or two

    TempFolder m_Folder;
    SkinTables m_Tables; // captions and function names empty: pixels are not text
};

#define EXPECT_LOOK(image, area, colour)                                                            \
    EXPECT_TRUE(PaintFixture::Near(PaintFixture::Inside(image, area), colour))                       \
        << "area at (" << (area).x << "," << (area).y << ") shows " << std::hex                      \
        << PaintFixture::Inside(image, area) << " not " << (colour)
