// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures composed at a screen's device pixel ratio: areas, bars and texts land on the
// device pixels the shape's rule gives, texts are drawn at full resolution rather than
// enlarged, skin images keep even strokes at fractional ratios, and a reused canvas still
// paints what a fresh one does.
#include <QFont>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "config/ProfileConfig.h"
#include "PaintFixture.h"
#include "TestApplication.h"
#include "ui/look/qt/PageCanvas.h"
#include "ui/mainwindow/qt/MainWindowPainter.h"
#include "ui/PageState.h"
#include "ui/skin/DeviceScale.h"
#include "ui/skin/qt/SkinImage.h"

namespace {

constexpr double RATIOS[] = {1.25, 1.5, 1.75, 2.0};

QImage Flat(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QRect DeviceRect(int x, int y, int width, int height, double ratio)
{
    const auto e = [ratio](int64_t v) { return static_cast<int>(DeviceEdge(v, ratio)); };
    return QRect(QPoint(e(x), e(y)), QPoint(e(x + width) - 1, e(y + height) - 1));
}

// Scaled flat colours stay within a step or two.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

QFont TestFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(14);
    return font;
}

// 2x2 blocks (on even coordinates) of rect whose four pixels are not all equal.
int MixedBlocks(const QImage& image, const QRect& rect)
{
    int mixed = 0;
    for (int y = rect.top() & ~1; y + 1 <= rect.bottom(); y += 2)
        for (int x = rect.left() & ~1; x + 1 <= rect.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p;
        }
    return mixed;
}

} // namespace

TEST(HighDpiCanvas, AreasAndFillsCoverExactlyTheirDevicePixels)
{
    EnsureApplication();
    const QRgb normal = qRgb(60, 60, 60), other = qRgb(0, 160, 160), bar = qRgb(255, 0, 0);
    for (const double ratio : RATIOS) {
        PageCanvas canvas;
        canvas.SetDevicePixelRatio(ratio);
        canvas.Begin(Flat(21, 11, normal));
        canvas.Copy(Flat(21, 11, other), SkinArea{3, 2, 5, 4, {}});
        canvas.Copy(Flat(21, 11, other), SkinArea{10, 1, 9, 3, {}}, 4); // only its left 4 pixels
        canvas.Fill(11, 6, 7, 3, bar);
        const QImage image = canvas.Finish();
        ASSERT_EQ(image.size(), QSize(int(DeviceEdge(21, ratio)), int(DeviceEdge(11, ratio)))) << ratio;
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        const QRect copied = DeviceRect(3, 2, 5, 4, ratio);
        const QRect part = DeviceRect(10, 1, 4, 3, ratio);
        const QRect filled = DeviceRect(11, 6, 7, 3, ratio);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QPoint p(x, y);
                const QRgb expected = filled.contains(p) ? bar : (copied.contains(p) || part.contains(p)) ? other : normal;
                ASSERT_TRUE(Near(image.pixel(p), expected))
                    << "ratio " << ratio << " at " << x << "," << y << ": " << std::hex << image.pixel(p);
            }
    }
}

// What "sharp" means on a screen at ratio 2: the text's pixels are not squares of four
// equal pixels, as a text drawn at ratio 1 and enlarged would be.
TEST(HighDpiCanvas, TextAtRatio2IsDrawnAtFullResolution)
{
    EnsureApplication();
    const QImage normal = Flat(90, 24, qRgb(0, 0, 0));
    PageCanvas sharp;
    sharp.SetDevicePixelRatio(2);
    sharp.Begin(normal);
    sharp.Text(TestFont(), 5, 4, QStringLiteral("Mode 1 ABC"), qRgb(255, 255, 255));
    const QImage image = sharp.Finish();
    const QRect text(10, 8, 160, 32);
    EXPECT_GT(MixedBlocks(image, text), 40);

    PageCanvas plain;
    plain.Begin(normal);
    plain.Text(TestFont(), 5, 4, QStringLiteral("Mode 1 ABC"), qRgb(255, 255, 255));
    const QImage enlarged = plain.Finish().scaled(image.size());
    EXPECT_EQ(MixedBlocks(enlarged, text), 0) << "the measure tells the two apart";
    // Same place and size: the text is where the layout puts it, in device pixels.
    auto bounds = [](const QImage& picture) {
        QRect lit;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) > 128)
                    lit |= QRect(x, y, 1, 1);
        return lit;
    };
    const QRect a = bounds(image), b = bounds(enlarged);
    EXPECT_LE(std::abs(a.left() - b.left()), 2);
    EXPECT_LE(std::abs(a.top() - b.top()), 3);
    EXPECT_LE(std::abs(a.width() - b.width()), 6);
}

// Whole ratios copy each skin pixel into a square, as sharp as the skin; fractional ones
// blend, so a one-pixel line is neither one nor two device pixels depending on where it
// falls (as copying the nearest pixel would make it).
TEST(HighDpiSkinImage, WholeRatiosRepeatPixels_FractionalOnesKeepStrokesEven)
{
    EnsureApplication();
    QImage lines = Flat(31, 4, qRgb(0, 0, 0));
    for (int x = 1; x < 31; x += 3)
        for (int y = 0; y < 4; ++y)
            lines.setPixel(x, y, qRgb(255, 255, 255));

    for (const int whole : {2, 3}) {
        const QImage scaled = ScaleSkinImage(lines, whole);
        ASSERT_EQ(scaled.size(), lines.size() * whole);
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                ASSERT_EQ(scaled.pixel(x, y), lines.pixel(x / whole, y / whole)) << whole << ": " << x << "," << y;
    }
    for (const double ratio : {1.25, 1.5, 1.75}) {
        const QImage scaled = ScaleSkinImage(lines, ratio);
        ASSERT_EQ(scaled.size(), QSize(int(DeviceEdge(31, ratio)), int(DeviceEdge(4, ratio))));
        EXPECT_EQ(scaled.format(), QImage::Format_RGB32);
        // Each line's light, summed across the row: within a third of each other.
        std::vector<int> strokes;
        for (int x = 1; x < 31; x += 3) {
            int sum = 0;
            for (int d = int(DeviceEdge(x - 1, ratio)); d < int(DeviceEdge(x + 2, ratio)); ++d)
                sum += qGray(scaled.pixel(d, scaled.height() / 2));
            strokes.push_back(sum);
        }
        const auto [thinnest, widest] = std::minmax_element(strokes.begin(), strokes.end());
        EXPECT_GT(*thinnest, 0) << ratio;
        EXPECT_LT(*widest, *thinnest * 4 / 3 + 1) << "ratio " << ratio;
    }
}

// The canvas puts back only what it drew, now in device pixels: every step must still
// give the picture a fresh canvas gives at the same ratio.
TEST_F(PaintFixture, ReusedCanvasAtARatio_PaintsTheSamePictureAsAFreshOne)
{
    for (int i = 0; i < MAIN_AREA_COUNT; ++i)
        m_Tables.m_MainAreas[i].caption = "M" + std::to_string(i);
    const std::vector<std::function<void()>> steps = {
        [] {},
        [] { g_nHoverMain = 27; },
        [] { g_bLButtonDown = true; g_Config.DPI_SET[1] = 11; },
        [] { g_bLButtonDown = false; g_nHoverMain = 5; g_Config.DPI_SET[1] = 0; },
        [] { g_nCurPage = PAGE_ADVANCED; g_Config.FIRE_TIME = 200; },
        [] { g_nCurPage = PAGE_COLOR; g_Config.LED_STATUS = 3; },
        [] { g_nCurPage = PAGE_MAIN; g_nHoverMain = 30; },
    };
    for (const double ratio : {1.5, 2.0}) {
        PageCanvas reused;
        reused.SetDevicePixelRatio(ratio);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i]();
            const QImage incremental = ComposeMainWindow(reused, m_Tables).copy();
            PageCanvas fresh;
            fresh.SetDevicePixelRatio(ratio);
            EXPECT_EQ(incremental, ComposeMainWindow(fresh, m_Tables)) << "ratio " << ratio << ", step " << i;
        }
    }
}

// Moving to a screen with another ratio composes the next paint at that ratio, from the
// same canvas.
TEST_F(PaintFixture, CanvasFollowsARatioChange)
{
    PageCanvas canvas;
    const QSize skin = ComposeMainWindow(canvas, m_Tables).size();
    for (const double ratio : {2.0, 1.5, 1.0}) {
        canvas.SetDevicePixelRatio(ratio);
        const QImage image = ComposeMainWindow(canvas, m_Tables);
        EXPECT_EQ(image.size(), QSize(int(DeviceEdge(skin.width(), ratio)), int(DeviceEdge(skin.height(), ratio))));
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        PageCanvas fresh;
        fresh.SetDevicePixelRatio(ratio);
        EXPECT_EQ(image, ComposeMainWindow(fresh, m_Tables)) << ratio;
    }
}
