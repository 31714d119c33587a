// SPDX-License-Identifier: GPL-2.0-or-later
// The strip of main areas 0..19 on every page: current profile, hover and press, the
// page's tab and the language buttons.
#include "PaintFixture.h"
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
