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

void ResetInterfaceFonts()
{
    g_fontEnglish = QFont();
    g_fontChinese = QFont();
}
