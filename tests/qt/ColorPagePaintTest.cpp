// SPDX-License-Identifier: GPL-2.0-or-later
// The colour page's picture: the LED mode and the five looks of the LED preview.
#include "PaintFixture.h"
#include "config/ProfileConfig.h"
#include "device/LedPreview.h"
#include "ui/PageState.h"

using namespace PaintColours;

// Colour areas 0 to 3 stand for the LED modes of the same number, and exactly one of them looks
// pressed at a time.
TEST_F(PaintFixture, ColorPage_LedModeShowsPressed)
{
    g_nCurPage = PAGE_COLOR;
    for (uint8_t mode = 0; mode < 4; ++mode) {
        g_Config.LED_STATUS = mode;
        const QImage image = Render();
        for (int i = 0; i < 4; ++i)
            EXPECT_LOOK(image, m_Tables.m_ColorAreas[i], i == mode ? DOWN : NORMAL);
    }
    g_Config.LED_STATUS = 9; // out of range: no mode pressed, nothing read past the table
    const QImage image = Render();
    for (int i = 0; i < 4; ++i)
        EXPECT_LOOK(image, m_Tables.m_ColorAreas[i], NORMAL);
}

// Each level has its own look. Dark wins over the level, so level 2 gives GRAY and not OVER, and
// the out-of-range level 7 falls back to NORMAL, the look of level 1.
TEST_F(PaintFixture, ColorPage_PreviewShowsLevelColourOrGreyWhenDark)
{
    g_nCurPage = PAGE_COLOR;
    struct Case {
        bool dark;
        int level;
        QRgb look;
    };
    for (Case c : {Case{false, 0, BLUE}, Case{false, 1, NORMAL}, Case{false, 2, OVER}, Case{false, 3, DOWN},
                   Case{true, 2, GRAY}, Case{false, 7, NORMAL}}) {
        g_bLedPreviewDark = c.dark;
        g_nLedPreviewLevel = c.level;
        const QImage image = Render();
        SCOPED_TRACE(testing::Message() << "dark " << c.dark << " level " << c.level);
        EXPECT_LOOK(image, m_Tables.m_ColorAreas[11], c.look);
        EXPECT_LOOK(image, m_Tables.m_ColorAreas[12], NORMAL); // only the preview area changes
    }
}

TEST_F(PaintFixture, MissingStateImage_LeavesTheCanvasBlackWithoutFailing)
{
    // Only the picture of the pressed state is taken away; the other states keep theirs.
    std::filesystem::remove(m_Folder.Path() / "skins" / "main_down.jpg");
    // Level 2 makes area 56 the pressed one, so it needs the missing picture and stays black,
    // while area 55 is still drawn from the normal one.
    g_Config.DPI_LEVEL = 2;
    const QImage image = Render();
    EXPECT_EQ(image.size(), QSize(TestSkin::PAGE_WIDTH, TestSkin::PAGE_HEIGHT));
    EXPECT_LOOK(image, m_Tables.m_MainAreas[56], qRgb(0, 0, 0));
    EXPECT_LOOK(image, m_Tables.m_MainAreas[55], NORMAL);
}
