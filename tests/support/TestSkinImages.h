// SPDX-License-Identifier: GPL-2.0-or-later
// The images of TestSkin: every state image one flat colour, so a test can tell from
// any pixel which image it came from. Header-only because it needs Qt Gui and the
// shared support library does not link Qt; include it from tests/qt and tests/e2e.
// JPEG keeps flat colours to within a step or two: compare with TestSkin::Near.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>

#include "TestSkin.h"

namespace TestSkin {

// State images by page. The colour page's five preview looks are its five colours.
inline const QColor MAIN_NORMAL{40, 40, 40};
inline const QColor ADVANCED_NORMAL{40, 40, 90};
inline const QColor OVER{0, 160, 0};
inline const QColor DOWN{160, 0, 0};
inline const QColor COLOR_PINK{240, 120, 200};
inline const QColor COLOR_RED{220, 0, 0};
inline const QColor COLOR_PURPLE{120, 0, 200};
inline const QColor COLOR_GRAY{128, 128, 128};
inline const QColor COLOR_BLUE{0, 0, 220};
inline const QColor MENU_NORMAL{30, 30, 30};
inline const QColor WARNING_NORMAL{50, 50, 50};
// The main mask is dark except this cell, which is cut out of the window.
inline const QRect MAIN_MASK_HOLE{PAGE_WIDTH - CELL, PAGE_HEIGHT - CELL, CELL, CELL};
inline const QRect WARNING_MASK_HOLE{0, 0, 10, 10};

inline bool Near(QRgb pixel, const QColor& expected, int tolerance = 6)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance
           && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

inline void WriteFlat(const std::filesystem::path& dir, const char* name, int w, int h, const QColor& color,
                      const QRect& hole = {})
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    if (!hole.isEmpty())
        for (int y = hole.top(); y <= hole.bottom(); ++y)
            for (int x = hole.left(); x <= hole.right(); ++x)
                img.setPixel(x, y, qRgb(255, 255, 255));
    img.save(QString::fromStdString((dir / name).string()), "JPEG", 100);
}

// Writes every image of the skin table into appFolder/skins.
inline void WriteImages(const std::filesystem::path& appFolder)
{
    const auto dir = appFolder / "skins";
    std::filesystem::create_directories(dir);
    const int w = PAGE_WIDTH, h = PAGE_HEIGHT;
    WriteFlat(dir, "main_normal.jpg", w, h, MAIN_NORMAL);
    WriteFlat(dir, "main_over.jpg", w, h, OVER);
    WriteFlat(dir, "main_down.jpg", w, h, DOWN);
    WriteFlat(dir, "main_mask.jpg", w, h, QColor(0, 0, 0), MAIN_MASK_HOLE);
    WriteFlat(dir, "advanced_normal.jpg", w, h, ADVANCED_NORMAL);
    WriteFlat(dir, "advanced_over.jpg", w, h, OVER);
    WriteFlat(dir, "advanced_down.jpg", w, h, DOWN);
    WriteFlat(dir, "color_normal_pink.jpg", w, h, COLOR_PINK);
    WriteFlat(dir, "color_over_red.jpg", w, h, COLOR_RED);
    WriteFlat(dir, "color_down_purple.jpg", w, h, COLOR_PURPLE);
    WriteFlat(dir, "color_normal_gray.jpg", w, h, COLOR_GRAY);
    WriteFlat(dir, "color_over_blue.jpg", w, h, COLOR_BLUE);
    for (const char* prefix : {"menu_", "advanced menu_"}) {
        const int mh = (std::string(prefix) == "menu_" ? 10 : 12) * MENU_ROW + 1;
        const std::string p = prefix;
        WriteFlat(dir, (p + "normal.jpg").c_str(), MENU_WIDTH, mh, MENU_NORMAL);
        WriteFlat(dir, (p + "over.jpg").c_str(), MENU_WIDTH, mh, OVER);
        WriteFlat(dir, (p + "down.jpg").c_str(), MENU_WIDTH, mh, DOWN);
        WriteFlat(dir, (p + "mask.jpg").c_str(), MENU_WIDTH, mh, QColor(0, 0, 0));
    }
    WriteFlat(dir, "warning_normal.jpg", WARNING_WIDTH, WARNING_HEIGHT, WARNING_NORMAL);
    WriteFlat(dir, "warning_over.jpg", WARNING_WIDTH, WARNING_HEIGHT, OVER);
    WriteFlat(dir, "warning_mask.jpg", WARNING_WIDTH, WARNING_HEIGHT, QColor(0, 0, 0), WARNING_MASK_HOLE);
}

// Layout files and images together.
inline void WriteSkin(const std::filesystem::path& appFolder)
{
    WriteLayoutFiles(appFolder);
    WriteImages(appFolder);
}

} // namespace TestSkin
