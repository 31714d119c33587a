// SPDX-License-Identifier: GPL-2.0-or-later
// The two interface fonts (see InterfaceFonts.h).
#include "ui/look/qt/InterfaceFonts.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "config/ProfileConfig.h"

QFont g_fontEnglish;
QFont g_fontChinese;

namespace {

constexpr int CJK_ROW_GAP = 2;

// The skin's captions were laid out for 7-pixel cells; a substitute face with wider
// glyphs is narrowed to the same cell so centred captions land where they were meant.
void MatchCellWidth(QFont& font, int cellWidth)
{
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    if (advance <= 0)
        return;
    const int stretch = static_cast<int>(std::lround(100.0 * cellWidth / advance));
    if (stretch != 100)
        font.setStretch(std::clamp(stretch, 50, 200));
}

// The English face is asked for by its cell height (ascent plus descent), not its em:
// the largest pixel size whose cell is no taller than cellHeight.
void SetCellHeight(QFont& font, int cellHeight)
{
    int size = cellHeight;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    font.setPixelSize(size);
}

} // namespace

void CreateInterfaceFonts()
{
    const QStringList monospace = {QString("DejaVu Sans Mono"), QString("Liberation Mono"),
                                   QString("Noto Mono")};
    const QStringList song = {QString("AR PL UMing CN"), QString("AR PL UMing TW"),
                              QString("Noto Sans CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("Consolas"), monospace);
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);

    g_fontEnglish = QFont(QStringLiteral("Consolas"));
    g_fontEnglish.setWeight(QFont::Normal);
    g_fontEnglish.setFixedPitch(true);
    g_fontEnglish.setStyleHint(QFont::TypeWriter);
    SetCellHeight(g_fontEnglish, 14);
    MatchCellWidth(g_fontEnglish, 7);

    g_fontChinese = QFont(QStringLiteral("宋体"));
    g_fontChinese.setPixelSize(12);
    g_fontChinese.setWeight(QFont::Normal);
    g_fontChinese.setStyleHint(QFont::SansSerif);
}

const QFont& LanguageFont() { return VER_SEL != 0 ? g_fontEnglish : g_fontChinese; }

QFont ChildControlFont()
{
    if (VER_SEL != 0)
        return g_fontEnglish;
    // Lines of names, keys and delays read best in a sans face: the Song face's Latin
    // letters are small serifs and its arrows are cut short. The first sans face with CJK
    // glyphs that is installed, else the interface face.
    QFont font = g_fontChinese;
    QStringList families = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                            QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Droid Sans Fallback")};
    families += g_fontChinese.families();
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

int ChildControlRowHeight(const QFont& font)
{
    // CJK glyphs fill their whole cell: without a gap the rows would touch.
    const int gap = VER_SEL != 0 ? 0 : CJK_ROW_GAP;
    return std::max(QFontMetrics(font).height() + gap, 1);
}

void ResetInterfaceFonts()
{
    g_fontEnglish = QFont();
    g_fontChinese = QFont();
}
