// The texts of the main window's pages (see Captions.h and PagePainting.h).
#include "ui/qt/Captions.h"

#include "config/FunctionCodes.h"
#include "config/ProfileConfig.h"
#include "config/SharedField.h"
#include "device/ApplyConfiguration.h"
#include "macros/MacroEdit.h"
#include "macros/RecordingState.h"
#include "ui/AdvancedAreas.h"
#include "ui/ColorAreas.h"
#include "ui/MainAreas.h"
#include "ui/PageState.h"
#include "ui/qt/InterfaceFonts.h"
#include "ui/qt/PagePainting.h"

namespace {

// Pixels between an area's left edge and a left-aligned text.
constexpr int SLOT_TEXT_INDENT = 5;

const QRgb WHITE = qRgb(255, 255, 255);
const QRgb RED = qRgb(255, 0, 0);

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Texts in the language's font, at (x, y) = the top-left corner, no clipping to the area.
class CaptionWriter {
public:
    // The font is kept as a reference, not a copy, so a writer is meant for one drawing pass;
    // DrawCaptions makes a new one each time.
    explicit CaptionWriter(PageCanvas& N) : m_Canvas(N), m_Font(LanguageFont()) {}

    void Centred(const SkinArea& area, const QString& text, QRgb colour)
    {
        m_Canvas.CentredText(m_Font, area, text, colour);
    }

    void LeftAligned(const SkinArea& area, const QString& text, QRgb colour)
    {
        if (text.isEmpty())
            return;
        // The height is needed to centre the text vertically: in an area 20 high, a text 12 high
        // starts (20 - 12) / 2 = 4 pixels below the top. A text taller than the area gets a
        // negative offset and sticks out above and below. The 64-bit sums cannot overflow on
        // extreme layout values.
        const QSize extent = m_Canvas.TextExtent(m_Font, text);
        m_Canvas.Text(m_Font, int64_t{area.x} + SLOT_TEXT_INDENT, area.y + (int64_t{area.height} - extent.height()) / 2,
                      text, colour);
    }

private:
    PageCanvas& m_Canvas;
    const QFont& m_Font;
};

} // namespace

QString ButtonSlotCaption(int slot)
{
    // A slot outside the table gives an empty text, which LeftAligned skips without measuring or
    // drawing.
    if (slot < 0 || slot >= BUTTON_COUNT)
        return {};
    return FunctionCodeText(ReadShared(g_Config.K[slot]));
}

QString FunctionCodeText(int32_t code)
{
    // Macro codes are sorted out first, since their names come from the macro table and not from
    // g_strFunctionName.
    if (code >= FUNC_USER_MACRO_FIRST && code <= FUNC_USER_MACRO_LAST)
        return QString::fromStdU16String(MacroName(code - FUNC_USER_MACRO_FIRST));
    // Code 0 passes this test, so it shows whatever name the table holds at index 0.
    if (code < 0 || code >= FUNCTION_NAME_COUNT)
        return {};
    return FromUtf8(g_strFunctionName[code]);
}

QString AppliedDpiText()
{
    const int32_t level = ReadShared(g_Config.DPI_LEVEL);
    // The value comes from the applied codes, not from g_Config.DPI_SET, so an edited step does
    // not show here by itself. A level out of range falls back to code 0 instead of reading past
    // the table.
    const int code = level >= 0 && level < DPI_LEVEL_COUNT ? g_AppliedDpiCode[level] : 0;
    return QString::number(DpiForCode(code));
}

QString AdvancedCaption(const AdvancedAreaTable& areas, int k)
{
    const bool english = VER_SEL != 0;
    // These cases depend on the program's state and are built anew on each call; the other areas
    // show the caption from the layout.
    switch (k) {
    case ADVANCED_RECORD:
        if (g_bRecording)
            return english ? QStringLiteral("Stop") : QStringLiteral("停止");
        return english ? QStringLiteral("Record") : QStringLiteral("录制");
    case ADVANCED_FIRE_TIME_TEXT:
        // A FIRE_TIME of 50 reads "50ms".
        return QStringLiteral("%1ms").arg(g_Config.FIRE_TIME);
    case ADVANCED_KEY_DOWNS:
        return QStringLiteral("[↓]%1").arg(g_nDownLines);
    case ADVANCED_KEY_UPS:
        return QStringLiteral("[↑]%1").arg(g_nUpLines);
    default:
        // k is not checked here. ForEachCaption calls only after AreaAt has returned an area for
        // k; another caller must also pass an index inside the table.
        return FromUtf8(areas[k].caption);
    }
}

namespace {

// Captions 0..n-1 of the page shown, each with its area, text and colour, and whether it
// starts at the area's left (button slots) or is centred.
template <typename Visit>
void ForEachCaption(const SkinTables& tables, int n, Visit&& visit)
{
    // The page is read once, so every caption of a pass belongs to the same page even if
    // g_nCurPage changes meanwhile.
    const int page = g_nCurPage;
    for (int i = 0; i < n; ++i) {
        // Button slots come before the general main-page case, because their text is the assigned
        // function and not the layout's caption.
        if (page == PAGE_MAIN && i >= MAIN_SLOT_FIRST && i <= MAIN_SLOT_LAST) {
            visit(tables.m_MainAreas[i], ButtonSlotCaption(i - MAIN_SLOT_FIRST), g_nHoverMain == i ? RED : WHITE,
                  true);
        } else if (i < SHARED_STRIP_COUNT || page == PAGE_MAIN) {
            if (const SkinArea* area = AreaAt(tables.m_MainAreas, i))
                visit(*area, FromUtf8(area->caption), WHITE, false);
        } else if (page == PAGE_COLOR) {
            // Numbers below SHARED_STRIP_COUNT are main areas on every page; above that the page's
            // own table starts again at 0. With a strip of 20, caption 23 is area 3 of the colour
            // page.
            const int k = i - SHARED_STRIP_COUNT;
            if (const SkinArea* area = AreaAt(tables.m_ColorAreas, k))
                visit(*area, k == COLOR_DPI_VALUE ? AppliedDpiText() : FromUtf8(area->caption), WHITE, false);
        } else {
            // Any page that is neither main nor colour is handled as the advanced page.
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
    // Sharing ForEachCaption with DrawCaptions keeps texts and font the same in both passes. Here
    // they are only measured, empty ones included, and the sizes are dropped.
    ForEachCaption(tables, n, [&](const SkinArea&, const QString& text, QRgb, bool) { N.TextExtent(font, text); });
}
