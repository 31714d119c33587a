// SPDX-License-Identifier: GPL-2.0-or-later
// Window shapes from mask images (see SkinRegion.h).
#include "ui/skin/qt/SkinRegion.h"

#include <QRect>
#include <cstring>
#include <vector>

#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/SkinLayout.h"

// Turns mask pictures into horizontal runs of inside pixels, and runs into regions. Both window
// builders decode a mask, take a full rectangle when it is null, and hand back size, region and
// runs made from the same pixels. The main window's builder also needs the control placements
// already read, as it xors three of them into a copy of the runs. Building a shape leaves the
// globals alone: KeepSkinGeometry stores them afterwards and ResetSkinRegions clears them.
int g_nSkinWidth = 0;
int g_nSkinHeight = 0;
QRegion g_rgnAdvancedRepaint;

void ResetSkinRegions()
{
    g_nSkinWidth = 0;
    g_nSkinHeight = 0;
    g_rgnAdvancedRepaint = QRegion();
}

MaskRuns MaskRunsFromImage(const QImage& mask)
{
    if (mask.isNull())
        return {};
    // Rows are read below as 32-bit QRgb, so another format must be converted first. The row
    // comparison includes the unused top byte; a difference there only means the row's runs are
    // built afresh.
    const QImage rgb = mask.format() == QImage::Format_RGB32 ? mask : mask.convertToFormat(QImage::Format_RGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(rgb.width()) * sizeof(QRgb);
    MaskRuns runs;
    std::size_t previousRow = 0; // index of the previous row's first run
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const std::size_t rowStart = runs.size();
        // Masks are mostly rows equal to the one above: reuse its runs.
        if (y > 0 && std::memcmp(line, rgb.constScanLine(y - 1), rowBytes) == 0) {
            // Indexes rather than iterators, as push_back may move the storage. The bound stays at
            // rowStart, so the copies being added are not copied again.
            for (std::size_t i = previousRow; i < rowStart; ++i)
                runs.push_back({y, runs[i].x0, runs[i].x1});
        } else {
            // Each row is built as a picture one pixel high, so the run's own y is replaced by the
            // real one.
            for (const MaskRun& r : BuildMaskRuns(rgb.width(), 1, [line](int x, int) {
                     const QRgb c = line[x];
                     return MaskRgb{static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                                    static_cast<uint8_t>(qBlue(c))};
                 }))
                runs.push_back({y, r.x0, r.x1});
        }
        previousRow = rowStart;
    }
    return runs;
}

// Rows with identical runs in a row merge into one band of taller rectangles, which is
// the y-x banded form QRegion::setRects takes as it is.
QRegion RegionFromRuns(const MaskRuns& runs)
{
    // Needs the runs row by row from the top, left to right. For example {0,2,5}, {1,2,5}, {2,2,6}
    // give a rectangle at (2,0) of 3x2, then one at (2,2) of 4x1.
    std::vector<QRect> rects;
    rects.reserve(runs.size());
    std::size_t bandStart = 0; // first rect of the last band
    std::size_t i = 0;
    while (i < runs.size()) {
        std::size_t end = i;
        while (end < runs.size() && runs[end].y == runs[i].y)
            ++end;
        const std::size_t count = end - i;
        const std::size_t bandCount = rects.size() - bandStart;
        // The bottom test keeps a band from growing across rows without runs. QRect's right() is
        // inclusive and x1 exclusive, hence the + 1 below.
        bool same = bandCount == count && bandCount > 0 && rects[bandStart].bottom() + 1 == runs[i].y;
        for (std::size_t k = 0; same && k < count; ++k)
            same = rects[bandStart + k].left() == runs[i + k].x0 && rects[bandStart + k].right() + 1 == runs[i + k].x1;
        if (same) {
            for (std::size_t k = 0; k < count; ++k)
                rects[bandStart + k].setBottom(runs[i].y);
        } else {
            bandStart = rects.size();
            for (std::size_t k = i; k < end; ++k)
                rects.emplace_back(runs[k].x0, runs[k].y, runs[k].x1 - runs[k].x0, 1);
        }
        i = end;
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

QRegion BuildRegionFromMask(const QImage& mask) { return RegionFromRuns(MaskRunsFromImage(mask)); }

namespace {

MaskRuns FullRect(QSize size)
{
    MaskRuns runs;
    for (int y = 0; y < size.height(); ++y)
        runs.push_back({y, 0, size.width()});
    return runs;
}

// The normal picture is loaded through the cache and stays there, unlike the mask.
QSize FallbackSize(const char* normalImage, QSize fallback)
{
    const QImage normal = LoadSkinImage(normalImage);
    return normal.isNull() ? fallback : normal.size();
}

} // namespace

MainWindowShape BuildMainWindowShape(QSize fallback)
{
    // Only the shape needs the mask: it is not kept decoded (it is as big as a page).
    const QImage mask = DecodeSkinImage(QLatin1String(MAIN_MASK_IMAGE));
    MainWindowShape result;
    MaskRuns shape;
    if (mask.isNull()) {
        result.size = FallbackSize("main_normal.jpg", fallback);
        shape = FullRect(result.size);
    } else {
        result.size = mask.size();
        shape = MaskRunsFromImage(mask);
    }
    // A copy, as the untouched shape still gives the window's region and runs.
    MaskRuns advanced = shape;
    for (const ControlPlacement* p : {&g_rcNameEdit, &g_rcEventList, &g_rcMacroList})
        XorRectIntoRuns(advanced, p->rc);
    result.advancedRepaint = RegionFromRuns(advanced);
    result.region = RegionFromRuns(shape);
    // Moved last: both regions are built by now.
    result.runs = std::move(shape);
    return result;
}

void KeepSkinGeometry(const MainWindowShape& shape)
{
    g_nSkinWidth = shape.size.width();
    g_nSkinHeight = shape.size.height();
    g_rgnAdvancedRepaint = shape.advancedRepaint;
}

WindowShape BuildWarningShape(QSize fallback)
{
    const QImage mask = DecodeSkinImage(QStringLiteral("warning_mask.jpg"));
    if (mask.isNull()) {
        const QSize size = FallbackSize("warning_normal.jpg", fallback);
        return {size, QRegion(0, 0, size.width(), size.height()), FullRect(size)};
    }
    MaskRuns runs = MaskRunsFromImage(mask);
    QRegion region = RegionFromRuns(runs);
    return {mask.size(), std::move(region), std::move(runs)};
}
