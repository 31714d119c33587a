// SPDX-License-Identifier: GPL-2.0-or-later
// The advanced page's picture: speed scales, the FIRE_TIME bar, the switches and the
// record button.
#include "PaintFixture.h"
#include "config/ProfileConfig.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "ui/PageState.h"

using namespace PaintColours;

namespace {

class AdvancedPaint : public PaintFixture {
protected:
    void SetUp() override
    {
        PaintFixture::SetUp();
        g_nCurPage = PAGE_ADVANCED;
        // A track the width of the page: 200 pixels in row 6.
        m_Tables.m_AdvancedAreas[30] = {0, 60, 200, 10, {}};
        // The record button always carries a caption ("Record"): wide enough that the
        // text leaves its left edge free for the pixel checks.
        m_Tables.m_AdvancedAreas[4] = {0, 70, 80, 10, {}};
    }
    // Pixels of the track row drawn from the down image.
    int FilledTrackPixels(const QImage& image) const
    {
        int filled = 0;
        for (int x = 0; x < 200; ++x)
            filled += Near(image.pixel(x, 65), DOWN) ? 1 : 0;
        return filled;
    }
};

} // namespace

TEST_F(AdvancedPaint, FireTimeBar_WidthIsTheValueShareOfTheTrackRoundedDown)
{
    struct Case {
        int fireTime;
        int pixels;
    };
    for (Case c : {Case{0, 0}, Case{150, 100}, Case{299, 199}, Case{300, 200}, Case{1, 0}, Case{2, 1},
                   Case{-5, 0}, Case{4000, 200}}) {
        g_Config.FIRE_TIME = c.fireTime;
        const QImage image = Render();
        EXPECT_EQ(FilledTrackPixels(image), c.pixels) << "FIRE_TIME " << c.fireTime;
        if (c.pixels > 0 && c.pixels < 200) { // the filled part is the left part
            EXPECT_TRUE(Near(image.pixel(c.pixels - 1, 65), DOWN));
        }
    }
}

TEST_F(AdvancedPaint, FireTimeTrack_HeldGetsNoPressedLookButHoverLightsIt)
{
    g_Config.FIRE_TIME = 0;
    g_nHoverAdvanced = 30;
    QImage image = Render();
    EXPECT_TRUE(Near(image.pixel(150, 65), OVER));
    g_bLButtonDown = true;
    image = Render();
    EXPECT_TRUE(Near(image.pixel(150, 65), NORMAL));
    // Any other held area shows pressed.
    g_nHoverAdvanced = 2;
    image = Render();
    EXPECT_LOOK(image, m_Tables.m_AdvancedAreas[2], DOWN);
}

TEST_F(AdvancedPaint, SpeedScalesShowTheCurrentStepPressed)
{
    g_Config.DPI_SPEED = 3;
    g_Config.WHEEL_SPEED = 9;
    const QImage image = Render();
    for (int step = 0; step < 10; ++step) {
        EXPECT_LOOK(image, m_Tables.m_AdvancedAreas[8 + step], step == 3 ? DOWN : NORMAL);
        EXPECT_LOOK(image, m_Tables.m_AdvancedAreas[18 + step], step == 9 ? DOWN : NORMAL);
    }
}

TEST_F(AdvancedPaint, SwitchesFollowModeRepeatAndRecording)
{
    struct Case {
        int mode;
        uint8_t repeat;
        bool recording;
    };
    for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, false}, Case{5, 1, true}}) {
        g_Config.MACRO_MODE2 = c.mode;
        g_nCurMacro = 2;
        g_UserMacros[2].bRepeat = c.repeat;
        g_UserMacros[0].bRepeat = 1; // only the selected macro counts
        g_bRecording = c.recording;
        const QImage image = Render();
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " repeat " << int(c.repeat));
        EXPECT_LOOK(image, m_Tables.m_AdvancedAreas[7], c.mode != 0 ? DOWN : NORMAL);
        EXPECT_LOOK(image, m_Tables.m_AdvancedAreas[6], c.repeat == 1 ? DOWN : NORMAL);
        EXPECT_LOOK(image, m_Tables.m_AdvancedAreas[4], c.recording ? DOWN : NORMAL);
    }
}

TEST_F(AdvancedPaint, SelectedMacroOutsideTheTableShowsNoRepeat)
{
    g_nCurMacro = 400;
    g_Config.DPI_SPEED = 12;
    const QImage image = Render();
    EXPECT_LOOK(image, m_Tables.m_AdvancedAreas[6], NORMAL);
}
