// SPDX-License-Identifier: GPL-2.0-or-later
// The steps of a main-window paint. Each page's picture is composed in the canvas N,
// which starts as the page's normal image, from areas of the over (O) and down (D)
// images; then the shared strip and the captions are added. All images are opaque RGB32
// of the skin's size.
#pragma once

#include <QImage>

#include "ui/look/qt/PageCanvas.h"

#include "ui/skin/SkinLayout.h"

// The page's own state: hovered or pressed area, then every setting the page shows.
void ComposeMainPage(PageCanvas& N, const QImage& O, const QImage& D, const SkinTables& tables);
void ComposeAdvancedPage(PageCanvas& N, const QImage& O, const QImage& D, const SkinTables& tables);
void ComposeColorPage(PageCanvas& N, const QImage& O, const QImage& D, const SkinTables& tables);

// The common first step of every page: area hover of table from D while the button is
// held, else from O. pressable false leaves a held area without its pressed look.
void ComposeHoveredArea(PageCanvas& N, const QImage& O, const QImage& D, const SkinArea* area,
                        bool pressable = true);

// Main areas 0..19 on every page: current profile, hovered strip area, the page's tab,
// the language buttons; and the profile an application's rule put on the mouse (1..5,
// 0 for none), lit and marked.
void DrawSharedStrip(PageCanvas& N, const QImage& O, const QImage& D, const MainAreaTable& areas, int tabIndex,
                     int ruledProfile = 0);

// Captions 0..n-1 of the shown page, in the language's font.
void DrawCaptions(PageCanvas& N, const SkinTables& tables, int n);
// Lays out the same texts without drawing them: the shaping, and the loading of any
// fallback face a text needs, are then done before a paint needs them.
void LayOutCaptions(PageCanvas& N, const SkinTables& tables, int n);

// The area of a table at index, or null when the index is outside the table.
template <class Table>
const SkinArea* AreaAt(const Table& table, int index)
{
    return index >= 0 && index < static_cast<int>(table.size()) ? &table[index] : nullptr;
}

// Area index of table from source onto N; an index outside the table draws nothing.
template <class Table>
void CopyArea(PageCanvas& N, const QImage& source, const Table& table, int index)
{
    if (const SkinArea* area = AreaAt(table, index))
        N.Copy(source, *area);
}
