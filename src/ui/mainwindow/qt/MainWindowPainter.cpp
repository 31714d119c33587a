// SPDX-License-Identifier: GPL-2.0-or-later
// OnPaint's body (see MainWindowPainter.h).
#include "ui/mainwindow/qt/MainWindowPainter.h"

#include <QIcon>
#include <QPainter>
#include <algorithm>

#include "ui/mainwindow/qt/PagePainting.h"
#include "ui/PageState.h"
#include "ui/skin/AdvancedAreas.h"
#include "ui/skin/ColorAreas.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/qt/SkinRegion.h"

namespace {

using ComposeFn = void (*)(PageCanvas&, const QImage&, const QImage&, const SkinTables&);

// One row per page. captionCount bounds the loop in ForEachCaption, where indexes below
// SHARED_STRIP_COUNT read the main table and the rest, less SHARED_STRIP_COUNT, read the page's
// own table.
struct PageLook {
    const char* normal;
    const char* over;
    const char* down;
    ComposeFn compose;
    int tabIndex;     // the page's tab in the shared strip
    int captionCount; // captions 0..n-1: beyond the strip, the other pages caption their own table
};

// LookOf indexes this by page number, so the rows must stay in the order of the PAGE_ constants,
// with PAGE_COLOR last. The colour page's three images also serve as LED preview colours in
// ComposeColorPage.
constexpr PageLook PAGE_LOOKS[] = {
    {"main_normal.jpg", "main_over.jpg", "main_down.jpg", ComposeMainPage, MAIN_TAB_MAIN, MAIN_CAPTION_COUNT},
    {"advanced_normal.jpg", "advanced_over.jpg", "advanced_down.jpg", ComposeAdvancedPage, MAIN_TAB_ADVANCED,
     SHARED_STRIP_COUNT + ADVANCED_AREA_COUNT},
    {"color_normal_pink.jpg", "color_over_red.jpg", "color_down_purple.jpg", ComposeColorPage, MAIN_TAB_COLOR,
     SHARED_STRIP_COUNT + COLOR_AREA_COUNT},
};

// The look of a page; the main page's for a page out of range.
const PageLook& LookOf(int page) { return PAGE_LOOKS[page >= 0 && page <= PAGE_COLOR ? page : PAGE_MAIN]; }

// A state image the size of the canvas: a missing or odd-sized file must not make a
// copy read outside the image.
QImage StateImage(const char* name, QSize size)
{
    QImage image = LoadSkinImage(QLatin1String(name));
    if (image.size() == size)
        return image;
    // Drawn unscaled from the top-left corner, so areas keep their coordinates: an 800-wide image
    // on a 900-wide canvas leaves 100 black columns at the right, and a larger one is cropped.
    QImage fitted(size, QImage::Format_RGB32);
    fitted.fill(Qt::black);
    if (!image.isNull()) {
        QPainter painter(&fitted);
        painter.drawImage(0, 0, image);
    }
    return fitted;
}

} // namespace

const QImage& ComposeMainWindow(PageCanvas& canvas, const SkinTables& tables, int ruledProfile)
{
    // At least 1 x 1, since a QImage with a zero side is null and cannot be painted on.
    const QSize size(std::max(g_nSkinWidth, 1), std::max(g_nSkinHeight, 1));

    const PageLook& look = LookOf(g_nCurPage);
    const QImage N = StateImage(look.normal, size);
    const QImage O = StateImage(look.over, size);
    const QImage D = StateImage(look.down, size);

    canvas.Begin(N);
    // Page state, strip, then captions: the first two copy whole areas of O and D, which would
    // cover any text drawn before them.
    look.compose(canvas, O, D, tables);
    DrawSharedStrip(canvas, O, D, tables.m_MainAreas, look.tabIndex, ruledProfile);
    DrawCaptions(canvas, tables, look.captionCount);
    return canvas.Finish();
}

void LayOutMainWindowTexts(PageCanvas& canvas, const SkinTables& tables)
{
    // Takes the same page and caption count as the paint, so g_nCurPage must already be the page
    // about to be shown.
    LayOutCaptions(canvas, tables, LookOf(g_nCurPage).captionCount);
}

std::vector<QString> PageImageNames(int page)
{
    const PageLook& look = LookOf(page);
    return {QLatin1String(look.normal), QLatin1String(look.over), QLatin1String(look.down)};
}

std::vector<QString> StartUpImages(bool shown)
{
    std::vector<QString> names = {QLatin1String(MAIN_MASK_IMAGE)};
    if (shown) {
        const std::vector<QString> page = PageImageNames(PAGE_MAIN);
        names.insert(names.end(), page.begin(), page.end());
    }
    return names;
}

void PaintMinimisedIcon(QPainter& painter, const QRect& client, const QIcon& icon)
{
    painter.fillRect(client, Qt::black);
    const int side = std::min({client.width(), client.height(), 32});
    // The + 1 rounds an odd remainder up: a width of 101 with a side of 32 gives (101 - 32 + 1) /
    // 2 = 35 pixels at the left and 34 at the right.
    const QRect target(client.x() + (client.width() - side + 1) / 2, client.y() + (client.height() - side + 1) / 2,
                       side, side);
    icon.paint(&painter, target);
}
