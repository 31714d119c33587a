// SPDX-License-Identifier: GPL-2.0-or-later
// The main page's picture: DPI bars, enabled levels, current level, wheel setting and
// the hovered button slot, from a flat-coloured skin.
#include "PaintFixture.h"
#include "config/ProfileConfig.h"
#include "ui/PageState.h"

using namespace PaintColours;

namespace {

const QRgb DPI_COLOURS[4] = {qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(255, 0, 0), qRgb(128, 0, 255)};

struct DpiCase {
    uint8_t steps[4];
    uint8_t enabled[4];
};

class MainPagePaint : public PaintFixture, public ::testing::WithParamInterface<DpiCase> {};

} // namespace

TEST_P(MainPagePaint, DpiBars_FillSegmentsUpToTheStepWithOnePixelMargins)
{
    const DpiCase& c = GetParam();
    for (int j = 0; j < 4; ++j) {
        g_Config.DPI_SET[j] = c.steps[j];
        g_Config.DPI_SET_EN[j] = c.enabled[j];
    }
    const QImage image = Render();
    for (int j = 0; j < 4; ++j) {
        for (int s = 0; s < 12; ++s) {
            const SkinArea& a = m_Tables.m_MainAreas[66 + 12 * j + s];
            SCOPED_TRACE(testing::Message() << "level " << j << " segment " << s);
            if (s <= c.steps[j]) {
                EXPECT_EQ(image.pixel(a.x + 1, a.y + 1), DPI_COLOURS[j]);
                EXPECT_EQ(image.pixel(a.x + a.width - 2, a.y + a.height - 1), DPI_COLOURS[j]); // no bottom margin
                EXPECT_TRUE(Near(image.pixel(a.x, a.y + 1), NORMAL));                       // left margin
                EXPECT_TRUE(Near(image.pixel(a.x + 1, a.y), NORMAL));                       // top margin
                EXPECT_TRUE(Near(image.pixel(a.x + a.width - 1, a.y + 1), NORMAL));         // right margin
            } else {
                EXPECT_LOOK(image, a, NORMAL);
            }
        }
        // An enabled level is shown pressed; a disabled one keeps the normal look,
        // while its bar is filled all the same.
        EXPECT_LOOK(image, m_Tables.m_MainAreas[46 + j], c.enabled[j] == 1 ? DOWN : NORMAL);
    }
}

INSTANTIATE_TEST_SUITE_P(Configurations, MainPagePaint,
                         ::testing::Values(DpiCase{{0, 0, 0, 0}, {1, 1, 1, 1}},
                                           DpiCase{{0, 3, 0, 11}, {1, 0, 1, 0}},
                                           DpiCase{{11, 11, 11, 11}, {0, 0, 0, 0}},
                                           DpiCase{{5, 6, 11, 1}, {1, 1, 0, 1}}));

TEST_F(PaintFixture, MainPage_CurrentDpiLevelAndWheelSettingShowPressed)
{
    for (int level = 0; level < 4; ++level) {
        for (int wheel = 0; wheel < 2; ++wheel) {
            g_Config.DPI_LEVEL = level;
            g_Config.WHEEL_STATUS = wheel;
            const QImage image = Render();
            SCOPED_TRACE(testing::Message() << "level " << level << " wheel " << wheel);
            for (int j = 0; j < 4; ++j)
                EXPECT_LOOK(image, m_Tables.m_MainAreas[54 + j], j == level ? DOWN : NORMAL);
            EXPECT_LOOK(image, m_Tables.m_MainAreas[41], wheel == 0 ? DOWN : NORMAL);
            EXPECT_LOOK(image, m_Tables.m_MainAreas[42], wheel == 0 ? NORMAL : DOWN);
        }
    }
}

TEST_F(PaintFixture, MainPage_HoveredSlotLightsItsHighlightFromTheOverImage)
{
    g_nHoverMain = 27;
    QImage image = Render();
    EXPECT_LOOK(image, m_Tables.m_MainAreas[27], OVER);
    EXPECT_LOOK(image, m_Tables.m_MainAreas[117], OVER);
    EXPECT_LOOK(image, m_Tables.m_MainAreas[116], NORMAL);

    g_bLButtonDown = true;
    image = Render();
    EXPECT_LOOK(image, m_Tables.m_MainAreas[27], DOWN);
    EXPECT_LOOK(image, m_Tables.m_MainAreas[117], OVER); // the highlight never looks pressed
}

TEST_F(PaintFixture, MainPage_ValuesOutOfRangeDrawWithoutLeavingTheTables)
{
    g_Config.DPI_LEVEL = 7;
    g_Config.DPI_SET[0] = 200;
    g_Config.DPI_SET[3] = 12;
    g_Config.WHEEL_STATUS = -3;
    for (int& k : g_Config.K)
        k = 99;
    g_nHoverMain = 250;
    const QImage image = Render();
    // The bars stop at the last segment of their own level.
    EXPECT_EQ(image.pixel(m_Tables.m_MainAreas[77].x + 1, m_Tables.m_MainAreas[77].y + 1), DPI_COLOURS[0]);
    EXPECT_LOOK(image, m_Tables.m_MainAreas[78], DPI_COLOURS[1]);
    EXPECT_LOOK(image, m_Tables.m_MainAreas[79], NORMAL);
    for (int j = 0; j < 4; ++j)
        EXPECT_LOOK(image, m_Tables.m_MainAreas[54 + j], NORMAL);
}

// A segment 1 pixel wide or 0 high has no inside after its margins: no bar colour at all.
TEST_F(PaintFixture, MainPage_DpiSegmentsWithNoInsidePaintNothing)
{
    g_Config.DPI_SET[0] = 1;
    SkinArea& narrow = m_Tables.m_MainAreas[MainDpiSegment(0, 0)];
    SkinArea& flat = m_Tables.m_MainAreas[MainDpiSegment(0, 1)];
    narrow.width = 1;
    flat.height = 0;
    const QImage image = Render();
    for (const SkinArea* a : {&narrow, &flat})
        for (int y = a->y - 2; y <= a->y + 2; ++y)
            for (int x = a->x - 2; x <= a->x + 2; ++x)
                EXPECT_NE(image.pixel(x, y), DPI_COLOURS[0]) << x << "," << y;
}
