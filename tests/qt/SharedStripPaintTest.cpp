// SPDX-License-Identifier: GPL-2.0-or-later
// The strip of main areas 0..19 on every page: current profile, hover and press, the
// page's tab, the language buttons and the profile an application's rule put on the mouse.
#include "PaintFixture.h"

#include <algorithm>

#include "config/ProfileConfig.h"
#include "ui/PageState.h"

using namespace PaintColours;

TEST_F(PaintFixture, SharedStrip_CurrentProfileStaysPressedWhenHovered)
{
    CurConfig = 2; // area 5
    g_nHoverMain = 5;
    QImage image = Render();
    EXPECT_LOOK(image, m_Tables.m_MainAreas[5], DOWN);
    for (int other : {4, 6, 7, 8})
        EXPECT_LOOK(image, m_Tables.m_MainAreas[other], NORMAL);

    g_nHoverMain = 6;
    image = Render();
    EXPECT_LOOK(image, m_Tables.m_MainAreas[6], OVER);
    g_bLButtonDown = true;
    image = Render();
    EXPECT_LOOK(image, m_Tables.m_MainAreas[6], DOWN);
    EXPECT_LOOK(image, m_Tables.m_MainAreas[5], DOWN);
}

TEST_F(PaintFixture, SharedStrip_TabOfTheShownPageAndLanguageButtonArePressed)
{
    struct Case {
        int page;
        int language;
    };
    for (Case c : {Case{PAGE_MAIN, 1}, Case{PAGE_ADVANCED, 0}, Case{PAGE_COLOR, 1}}) {
        g_nCurPage = c.page;
        VER_SEL = c.language;
        const QImage image = Render();
        SCOPED_TRACE(testing::Message() << "page " << c.page);
        for (int tab = 9; tab <= 11; ++tab)
            EXPECT_LOOK(image, m_Tables.m_MainAreas[tab], tab == 9 + c.page ? DOWN : NORMAL);
        EXPECT_LOOK(image, m_Tables.m_MainAreas[17], c.language == 0 ? DOWN : NORMAL);
        EXPECT_LOOK(image, m_Tables.m_MainAreas[18], c.language == 1 ? DOWN : NORMAL);
        // The strip's other areas keep their normal look.
        for (int i : {0, 1, 2, 3, 12, 13, 14, 15, 16, 19})
            EXPECT_LOOK(image, m_Tables.m_MainAreas[i], NORMAL);
    }
}

TEST_F(PaintFixture, SharedStrip_ProfileOutsideItsRangePressesNoButton)
{
    CurConfig = 0; // a settings file without CurConfig
    const QImage image = Render();
    for (int i = 3; i <= 8; ++i)
        EXPECT_LOOK(image, m_Tables.m_MainAreas[i], NORMAL);
}

TEST_F(PaintFixture, SharedStrip_TheRuledProfileIsLitAndDotted_TheEditedOneStaysPressed)
{
    const QRgb dot = qRgb(240, 240, 240);
    // The dot's centre: the right end of the button, halfway down.
    const auto dotOf = [&](const QImage& image, int area) {
        const SkinArea& a = m_Tables.m_MainAreas[area];
        const int side = std::clamp(a.height / 4, 4, 8);
        return image.pixel(a.x + a.width - 2 * side + side / 2, a.y + a.height / 2);
    };
    struct Case {
        int ruled;
        int lit;    // area shown lit, or -1
        int dotted; // area with the dot, or -1
    };
    CurConfig = 1; // area 4
    for (Case c : {Case{3, 6, 6}, Case{1, -1, 4}, Case{0, -1, -1}, Case{6, -1, -1}, Case{-1, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << "ruled profile " << c.ruled);
        const QImage image = Render(c.ruled);
        EXPECT_LOOK(image, m_Tables.m_MainAreas[4], DOWN);
        for (int area = 5; area <= 8; ++area)
            EXPECT_LOOK(image, m_Tables.m_MainAreas[area], area == c.lit ? OVER : NORMAL);
        for (int area = 4; area <= 8; ++area)
            EXPECT_EQ(Near(dotOf(image, area), dot), area == c.dotted) << "area " << area;
    }
}
