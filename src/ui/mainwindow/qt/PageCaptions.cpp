// SPDX-License-Identifier: GPL-2.0-or-later
// Which caption each area of the shown page draws, where and in which colour (see
// PagePainting.h); the texts themselves come from Captions.h.
#include "ui/look/qt/Captions.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/mainwindow/qt/PagePainting.h"
#include "ui/MouseMessages.h"
#include "ui/PageState.h"
#include "ui/skin/AdvancedAreas.h"
#include "ui/skin/ColorAreas.h"
#include "ui/skin/MainAreas.h"

namespace {

constexpr int SLOT_TEXT_INDENT = 5;

const QRgb WHITE = qRgb(255, 255, 255);
const QRgb RED = qRgb(255, 0, 0);
const QRgb STATE_GREY = qRgb(170, 176, 186); // quieter than the captions: it reports, it does not act

// Texts in the language's font, at (x, y) = the top-left corner, no clipping to the area.
class CaptionWriter {
public:
    explicit CaptionWriter(PageCanvas& N) : m_Canvas(N), m_Font(LanguageFont()) {}

    void Centred(const SkinArea& area, const QString& text, QRgb colour)
    {
        m_Canvas.CentredText(m_Font, area, text, colour);
    }

    void LeftAligned(const SkinArea& area, const QString& text, QRgb colour)
    {
        if (text.isEmpty())
            return;
        const QSize extent = m_Canvas.TextExtent(m_Font, text);
        m_Canvas.Text(m_Font, int64_t{area.x} + SLOT_TEXT_INDENT, area.y + (int64_t{area.height} - extent.height()) / 2,
                      text, colour);
    }

private:
    PageCanvas& m_Canvas;
    const QFont& m_Font;
};

} // namespace

namespace {

// Captions 0..n-1 of the page shown, each with its area, text and colour, and whether it
// starts at the area's left (button slots) or is centred.
template <typename Visit>
void ForEachCaption(const SkinTables& tables, int n, Visit&& visit)
{
    const int page = g_nCurPage;
    for (int i = 0; i < n; ++i) {
        if (page == PAGE_MAIN && i == MAIN_MOUSE_STATE) {
            // A skin that gives the line no place shows none.
            if (tables.m_MainAreas[i].width <= 0 || tables.m_MainAreas[i].height <= 0)
                continue;
            // Red under the pointer when a click has something to explain, as buttons do.
            const MouseConnection state = CurrentMouseConnection();
            const bool clickable = g_nHoverMain == i && state != MouseConnection::Connected;
            visit(tables.m_MainAreas[i], QString::fromStdString(MouseStateLine(state, VER_SEL != 0)),
                  clickable ? RED : STATE_GREY, true);
        } else if (page == PAGE_MAIN && i >= MAIN_SLOT_FIRST && i <= MAIN_SLOT_LAST) {
            visit(tables.m_MainAreas[i], ButtonSlotCaption(i - MAIN_SLOT_FIRST), g_nHoverMain == i ? RED : WHITE,
                  true);
        } else if (i < SHARED_STRIP_COUNT || page == PAGE_MAIN) {
            if (const SkinArea* area = AreaAt(tables.m_MainAreas, i))
                visit(*area, FromUtf8(area->caption), WHITE, false);
        } else if (page == PAGE_COLOR) {
            const int k = i - SHARED_STRIP_COUNT;
            if (const SkinArea* area = AreaAt(tables.m_ColorAreas, k))
                visit(*area, k == COLOR_DPI_VALUE ? AppliedDpiText() : FromUtf8(area->caption), WHITE, false);
        } else {
            const int k = i - SHARED_STRIP_COUNT;
            if (const SkinArea* area = AreaAt(tables.m_AdvancedAreas, k))
                visit(*area, AdvancedCaption(tables.m_AdvancedAreas, k), g_nHoverAdvanced == k ? RED : WHITE, false);
        }
    }
}

} // namespace

void DrawCaptions(PageCanvas& N, const SkinTables& tables, int n)
{
    CaptionWriter writer(N);
    ForEachCaption(tables, n, [&](const SkinArea& area, const QString& text, QRgb colour, bool leftAligned) {
        if (leftAligned)
            writer.LeftAligned(area, text, colour);
        else
            writer.Centred(area, text, colour);
    });
}

void LayOutCaptions(PageCanvas& N, const SkinTables& tables, int n)
{
    const QFont& font = LanguageFont();
    ForEachCaption(tables, n, [&](const SkinArea&, const QString& text, QRgb, bool) { N.TextExtent(font, text); });
}
