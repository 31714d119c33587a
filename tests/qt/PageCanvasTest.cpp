// SPDX-License-Identifier: GPL-2.0-or-later
// A canvas reused from paint to paint (putting back only what it drew) gives exactly the
// picture a fresh canvas gives, through hover, press, value and page changes.
#include <limits>

#include "config/ProfileConfig.h"
#include "device/LedPreview.h"
#include "macros/RecordingState.h"
#include "PaintFixture.h"
#include "TestApplication.h"
#include "ui/look/qt/PageCanvas.h"
#include "ui/mainwindow/qt/MainWindowPainter.h"
#include "ui/PageState.h"
#include "ui/skin/qt/SkinImage.h"

TEST_F(PaintFixture, ReusedCanvas_PaintsTheSamePictureAsAFreshOne)
{
    for (int i = 0; i < MAIN_AREA_COUNT; ++i)
        m_Tables.m_MainAreas[i].caption = "M" + std::to_string(i);
    for (int i = 0; i < ADVANCED_AREA_COUNT; ++i)
        m_Tables.m_AdvancedAreas[i].caption = "A" + std::to_string(i);

    const std::vector<std::function<void()>> steps = {
        [] {},
        [] { g_nHoverMain = 27; },
        [] { g_bLButtonDown = true; },
        [] { g_Config.DPI_SET[1] = 11; g_Config.DPI_LEVEL = 2; },
        [] { g_bLButtonDown = false; g_nHoverMain = 5; g_Config.DPI_SET[1] = 0; },
        [] { g_nHoverMain = NO_AREA; g_Config.WHEEL_STATUS = 1; CurConfig = 4; },
        [] { g_nCurPage = PAGE_ADVANCED; g_Config.FIRE_TIME = 200; },
        [] { g_bRecording = true; g_nHoverAdvanced = 12; },
        [] { g_Config.FIRE_TIME = 20; g_bRecording = false; g_nDownLines = 17; },
        [] { g_nCurPage = PAGE_COLOR; g_Config.LED_STATUS = 3; },
        [] { g_nLedPreviewLevel = 0; },
        [] { g_nLedPreviewLevel = 3; g_nHoverColor = 2; },
        [] { g_bLedPreviewDark = true; },
        [this] { // a preview image gone: the area keeps the normal look
            std::filesystem::remove(m_Folder.Path() / "skins" / "color_normal_gray.jpg");
            ResetSkinImageCache();
        },
        [] { g_bLedPreviewDark = false; g_nLedPreviewLevel = 2; g_nHoverColor = NO_AREA; },
        [] { g_nCurPage = PAGE_MAIN; VER_SEL = 0; },
        [] { g_nHoverMain = 30; g_Config.DPI_SET[3] = 4; },
        [] { g_nHoverMain = 70; g_bLButtonDown = true; g_Config.DPI_SET[3] = 9; },
    };
    PageCanvas reused;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        const QImage incremental = ComposeMainWindow(reused, m_Tables).copy();
        EXPECT_EQ(incremental, Render()) << "after step " << i;
    }
}

// A bar or area squeezed to nothing by a hand-edited skin (width 1 leaves -1 after the
// margins) paints nothing, nor does a rectangle whose ends lie beyond int.
TEST(PageCanvasFill, PaintsExactlyTheRectangleAndNothingForAnEmptyOne)
{
    QImage normal(20, 10, QImage::Format_RGB32);
    normal.fill(Qt::black);
    struct FillCase {
        const char* name;
        int64_t x, y, width, height;
        int painted; // pixels
    };
    const FillCase cases[] = {
        {"a plain rectangle", 2, 3, 4, 2, 8},
        {"clipped at the picture's edges", -2, -1, 5, 3, 6},
        {"width 0", 5, 5, 0, 3, 0},
        {"width -1", 5, 5, -1, 3, 0},
        {"height -1", 5, 5, 3, -1, 0},
        {"both negative", 5, 5, -4, -4, 0},
        {"beyond int to the right", INT32_MAX, 0, INT32_MAX, 5, 0},
        {"from far left across the picture", int64_t{INT32_MIN} - 1, 0, int64_t{INT32_MAX} + int64_t{INT32_MAX}, 1, 20},
    };
    for (const FillCase& c : cases) {
        PageCanvas canvas;
        canvas.Begin(normal);
        canvas.Fill(c.x, c.y, c.width, c.height, qRgb(255, 0, 0));
        const QImage image = canvas.Finish();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += image.pixel(x, y) == qRgb(255, 0, 0);
        EXPECT_EQ(painted, c.painted) << c.name;
    }
}

// A text drawn again at the same place in the same colour is put back from the last
// paint only when it lies over the same pixels: here the picture below it changes under
// part of the text, goes back, and the colour changes; each paint must match a fresh
// canvas's, and a text the last paint did not draw must not come back.
TEST(PageCanvasText, RedrawnTextFollowsThePixelsBelowIt)
{
    EnsureApplication();
    QImage normal(80, 30, QImage::Format_RGB32);
    normal.fill(qRgb(60, 60, 60));
    QImage other(80, 30, QImage::Format_RGB32);
    other.fill(qRgb(0, 160, 160));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(14);

    struct Paint {
        bool underlay; // part of the text over the other image
        QRgb colour;
        bool text;
    };
    const Paint paints[] = {
        {false, qRgb(255, 255, 255), true}, {false, qRgb(255, 255, 255), true}, {true, qRgb(255, 255, 255), true},
        {true, qRgb(255, 255, 255), true},  {false, qRgb(255, 255, 255), true}, {false, qRgb(255, 0, 0), true},
        {false, qRgb(255, 0, 0), false},    {false, qRgb(255, 0, 0), true},
    };
    auto paint = [&](PageCanvas& canvas, const Paint& p) {
        canvas.Begin(normal);
        if (p.underlay)
            canvas.Copy(other, SkinArea{20, 0, 8, 30, {}});
        if (p.text)
            canvas.Text(font, 10, 8, QStringLiteral("Mode 1"), p.colour);
        return canvas.Finish().copy();
    };
    PageCanvas reused;
    for (std::size_t i = 0; i < std::size(paints); ++i) {
        PageCanvas fresh;
        EXPECT_EQ(paint(reused, paints[i]), paint(fresh, paints[i])) << "paint " << i;
    }
}

// Layout numbers are whatever a skin file holds (a hand-edited or hostile one): areas at
// the ends of the int range paint nothing and end nothing (run under `make sanitize`,
// any overflow on the way is a failure).
TEST(PageCanvasText, AreasAtTheEndsOfTheIntRangePaintNothing)
{
    EnsureApplication();
    QImage normal(80, 30, QImage::Format_RGB32);
    normal.fill(qRgb(60, 60, 60));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(14);
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    const SkinArea areas[] = {
        {MIN, MAX, -5, MAX, "save"}, // 0=save,-2147483648,99999999999,-5,2147483647,x,
        {MAX, MAX, MAX, MAX, "save"},
        {MIN, MIN, MAX, MAX, "save"},
        {MAX - 1, 0, 10, 10, "save"},
    };
    PageCanvas canvas;
    for (const SkinArea& area : areas) {
        canvas.Begin(normal);
        canvas.Copy(normal, area);
        canvas.Fill(area.x, area.y, area.width, area.height, qRgb(255, 0, 0));
        canvas.CentredText(font, area, QString::fromStdString(area.caption), qRgb(255, 255, 255));
        canvas.Text(font, int64_t{area.x} + 4, area.y, QStringLiteral("x"), qRgb(255, 255, 255));
        EXPECT_EQ(canvas.Finish(), normal) << area.x << "," << area.y << "," << area.width << "," << area.height;
    }
}
