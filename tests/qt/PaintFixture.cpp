// SPDX-License-Identifier: GPL-2.0-or-later
// A painted main window from a tiny flat-coloured skin (see PaintFixture.h).
#include "PaintFixture.h"

#include <cstdlib>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "device/ApplyConfiguration.h"
#include "device/LedPreview.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/look/qt/PageCanvas.h"
#include "ui/mainwindow/qt/MainWindowPainter.h"
#include "ui/PageState.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/qt/SkinRegion.h"

using namespace PaintColours;

namespace {

// Even at quality 100 a JPG may alter colours slightly, which is why pixels are compared through
// Near().
void WriteFlat(const std::filesystem::path& file, QRgb colour, int width = TestSkin::PAGE_WIDTH)
{
    QImage image(width, TestSkin::PAGE_HEIGHT, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "JPG", 100));
}

} // namespace

// Builds the skin on disk first, then the area tables, then the global page and profile state,
// which would otherwise carry over from an earlier test.
void PaintFixture::SetUp()
{
    WindowSeamsFixture::SetUp();
    CreateInterfaceFonts();
    SetAppFolder(m_Folder.Path());

    const auto skins = m_Folder.Path() / "skins";
    std::filesystem::create_directories(skins);
    for (const char* page : {"main", "advanced"}) {
        WriteFlat(skins / (std::string(page) + "_normal.jpg"), NORMAL);
        WriteFlat(skins / (std::string(page) + "_over.jpg"), OVER);
        WriteFlat(skins / (std::string(page) + "_down.jpg"), DOWN);
    }
    // The colour words belong to the file names only; the contents are the flat test colours, so a
    // pixel tells which image it came from.
    WriteFlat(skins / "color_normal_pink.jpg", NORMAL);
    WriteFlat(skins / "color_over_red.jpg", OVER);
    WriteFlat(skins / "color_down_purple.jpg", DOWN);
    WriteFlat(skins / "color_normal_gray.jpg", GRAY);
    WriteFlat(skins / "color_over_blue.jpg", BLUE);
    WriteFlat(skins / "main_mask.jpg", qRgb(0, 0, 0));
    KeepSkinGeometry(BuildMainWindowShape(QSize(1, 1)));

    for (int i = 0; i < MAIN_AREA_COUNT; ++i) {
        m_Tables.m_MainAreas[i] = TestSkin::MainArea(i, true);
        // Without captions no text covers the flat colours; a test that wants text fills them in
        // itself, as the canvas test does.
        m_Tables.m_MainAreas[i].caption.clear();
    }
    for (int i = 0; i < ADVANCED_AREA_COUNT; ++i) {
        m_Tables.m_AdvancedAreas[i] = TestSkin::AdvancedArea(i, true);
        m_Tables.m_AdvancedAreas[i].caption.clear();
    }
    for (int i = 0; i < COLOR_AREA_COUNT; ++i) {
        m_Tables.m_ColorAreas[i] = TestSkin::ColorArea(i, true);
        m_Tables.m_ColorAreas[i].caption.clear();
    }
    // A plain profile: profile 1, level 0 of step 0, nothing enabled beyond the record.
    CurConfig = 1;
    // Matches the true passed to the TestSkin areas above, which selects the English layout.
    VER_SEL = 1;
    g_Config.LED_STATUS = 0;
    g_nLedPreviewLevel = 1; // the pink of the normal image: the preview area stays normal
}

QImage PaintFixture::Render(int ruledProfile)
{
    PageCanvas canvas; // a fresh canvas: the whole picture from the normal image
    return ComposeMainWindow(canvas, m_Tables, ruledProfile);
}

// Reads one pixel in from the top left corner, so an area at 40, 20 is sampled at 41, 21. The area
// must be at least two pixels wide and high for that point to lie within it.
QRgb PaintFixture::Inside(const QImage& image, const SkinArea& area)
{
    return image.pixel(area.x + 1, area.y + 1);
}

// Each channel may differ by up to 4: 255, 0, 0 is near 251, 4, 0 but not near 250, 0, 0.
bool PaintFixture::Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4
           && std::abs(qBlue(a) - qBlue(b)) <= 4;
}
