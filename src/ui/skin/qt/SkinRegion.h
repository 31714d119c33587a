// SPDX-License-Identifier: GPL-2.0-or-later
// Window shapes from mask images: the main window's region, the advanced page's repaint
// region, the warning window's region, and the skin size taken from the main mask.
#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

#include "ui/skin/MaskRegion.h"

// Size of main_mask.jpg, taken once at start: the size of every page picture.
extern int g_nSkinWidth;
extern int g_nSkinHeight;
// The window shape minus the name edit box, the event list and the macro list: what a
// hover change on the advanced page repaints.
extern QRegion g_rgnAdvancedRepaint;

// Back to program start. For tests.
void ResetSkinRegions();

// Runs of inside (dark) pixels of a mask; a null image gives none.
MaskRuns MaskRunsFromImage(const QImage& mask);
QRegion RegionFromRuns(const MaskRuns& runs);

// The full rectangle of the mask minus every light pixel (red, green and blue all above
// 100), built from runs: the same pixel set as removing the pixels one by one.
QRegion BuildRegionFromMask(const QImage& mask);

struct WindowShape {
    QSize size;     // the window's size: the mask's
    QRegion region; // the window's region
    MaskRuns runs;  // the same pixels, for the shape at a screen's device pixel ratio
};
struct MainWindowShape : WindowShape {
    // The shape xor g_rcNameEdit, g_rcEventList and g_rcMacroList.
    QRegion advancedRepaint;
};

inline constexpr const char* MAIN_MASK_IMAGE = "main_mask.jpg";

// Main window: from main_mask.jpg and the control placements of the layout (read it
// first). A missing or unreadable mask gives a rectangular window: the size of
// main_normal.jpg, or fallback when that is missing too.
MainWindowShape BuildMainWindowShape(QSize fallback);
// Start-up keeps the shape's size in g_nSkinWidth/g_nSkinHeight and its advanced-page
// region in g_rgnAdvancedRepaint.
void KeepSkinGeometry(const MainWindowShape& shape);

// Warning window: from warning_mask.jpg. A missing mask gives a rectangle of
// warning_normal.jpg's size, or of fallback.
WindowShape BuildWarningShape(QSize fallback);
