// SPDX-License-Identifier: GPL-2.0-or-later
// Caption texts (function names, macro names, live texts of the advanced and colour
// pages) and caption placement from the font metrics.
#include <QFontMetrics>

#include "config/ProfileConfig.h"
#include "device/ApplyConfiguration.h"
#include "macros/MacroEdit.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "PaintFixture.h"
#include "ui/look/qt/Captions.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/PageState.h"

using namespace PaintColours;

namespace {

// Text is drawn anti-aliased: a pixel counts as ink of a colour when it is much closer
// to that colour than any skin colour of the fixture is.
bool IsInk(QRgb pixel, QRgb colour)
{
    // All three channels must be near. Against white, a blended (190, 190, 190) is 65 away and
    // counts; (180, 180, 180) is 75 away and does not.
    return std::abs(qRed(pixel) - qRed(colour)) < 70 && std::abs(qGreen(pixel) - qGreen(colour)) < 70
           && std::abs(qBlue(pixel) - qBlue(colour)) < 70;
}

// The bounding box of the ink of one colour inside a part of the picture.
QRect InkOf(const QImage& image, QRgb colour, QRect within = QRect(0, 0, 10000, 10000))
{
    // Cuts the search to the picture, as the default rectangle is far larger and pixel() must not
    // be asked for points outside.
    within &= image.rect();
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel. If no ink is
    // found it stays null, which the tests read as "not drawn".
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (IsInk(image.pixel(x, y), colour))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Gives each function code and macro slot a name of its own, so a wrong caption shows which table
// and which index it came from.
class Captions : public PaintFixture {
protected:
    void SetUp() override
    {
        PaintFixture::SetUp();
        for (int code = 1; code < FUNCTION_NAME_COUNT; ++code)
            g_strFunctionName[code] = "F" + std::to_string(code);
        for (int slot = 0; slot < MAX_USER_MACROS; ++slot)
            SetMacroName(slot, u"Macro" + std::u16string(1, char16_t(u'A' + slot)));
    }
};

} // namespace

// Codes 41 to 52 are the macro slots 0 to 11: 41 is MacroA, 45 is slot 4 and so MacroE, 52 is
// MacroL. Their neighbours 40 and 53 take the function name, and codes without a name give an
// empty caption.
TEST_F(Captions, ButtonSlot_UserMacroCodesShowTheMacroName)
{
    struct Case {
        int code;
        const char* text;
    };
    for (Case c : {Case{1, "F1"}, Case{40, "F40"}, Case{41, "MacroA"}, Case{45, "MacroE"}, Case{52, "MacroL"},
                   Case{53, "F53"}, Case{54, "F54"}, Case{0, ""}, Case{55, ""}, Case{-1, ""}}) {
        g_Config.K[3] = c.code;
        EXPECT_EQ(ButtonSlotCaption(3), QString::fromUtf8(c.text)) << "code " << c.code;
    }
}

TEST_F(Captions, ColourPageDpi_AppliedCodeOfTheCurrentLevelAndTwoHundredForUnknownCodes)
{
    // The level picks the entry and the entry's code picks the text: level 1 holds 13 and shows
    // 3200, level 3 holds 15 and shows 4800. Level 9 lies outside the four entries and must not be
    // looked up.
    g_AppliedDpiCode = {1, 13, 8, 15};
    struct Case {
        int level;
        const char* text;
    };
    for (Case c : {Case{0, "200"}, Case{1, "3200"}, Case{2, "200"}, Case{3, "4800"}, Case{9, "200"}}) {
        g_Config.DPI_LEVEL = c.level;
        EXPECT_EQ(AppliedDpiText(), QString::fromLatin1(c.text)) << "level " << c.level;
    }
}

TEST_F(Captions, AdvancedPage_LiveTextsFollowLanguageRecordingAndCounters)
{
    // Area 5 has no live text and gives back its own caption, unlike areas 4, 33, 43 and 44, whose
    // texts are built from the globals.
    m_Tables.m_AdvancedAreas[5].caption = "Set";
    g_Config.FIRE_TIME = 123;
    // Two different counts, so that mixing up the down and up counters would show.
    g_nDownLines = 5;
    g_nUpLines = 4;
    VER_SEL = 1;
    g_bRecording = true;
    EXPECT_EQ(AdvancedCaption(m_Tables.m_AdvancedAreas, 4), "Stop");
    g_bRecording = false;
    EXPECT_EQ(AdvancedCaption(m_Tables.m_AdvancedAreas, 4), "Record");
    VER_SEL = 0;
    EXPECT_EQ(AdvancedCaption(m_Tables.m_AdvancedAreas, 4), QStringLiteral("录制"));
    g_bRecording = true;
    EXPECT_EQ(AdvancedCaption(m_Tables.m_AdvancedAreas, 4), QStringLiteral("停止"));
    EXPECT_EQ(AdvancedCaption(m_Tables.m_AdvancedAreas, 33), "123ms");
    EXPECT_EQ(AdvancedCaption(m_Tables.m_AdvancedAreas, 43), QStringLiteral("[↓]5"));
    EXPECT_EQ(AdvancedCaption(m_Tables.m_AdvancedAreas, 44), QStringLiteral("[↑]4"));
    EXPECT_EQ(AdvancedCaption(m_Tables.m_AdvancedAreas, 5), "Set");
}

TEST_F(Captions, CentredCaption_InkLiesInTheTextBoxCentredByTruncatingDivision)
{
    // A large area in the lower half, clear of everything else that draws white.
    m_Tables.m_MainAreas[50] = {21, 40, 157, 37, "Wide caption"};
    const QImage image = Render();
    // The box is worked out again with the same font. If the text were 100 wide and 14 high, it
    // would start at x = 21 + 57 / 2 = 49 and y = 40 + 23 / 2 = 51.
    const QFontMetrics metrics(LanguageFont());
    const int cx = metrics.horizontalAdvance(QStringLiteral("Wide caption"));
    const int cy = metrics.height();
    const QRect box(21 + (157 - cx) / 2, 40 + (37 - cy) / 2, cx, cy);
    // Searches the whole picture, so white ink drawn anywhere else would widen the box and fail
    // the test.
    const QRect ink = InkOf(image, qRgb(255, 255, 255));
    ASSERT_FALSE(ink.isNull());
    // One pixel of play at each side, since a glyph's edge may reach past its advance width.
    EXPECT_TRUE(box.adjusted(-1, 0, 1, 0).contains(ink)) << "ink " << ink.x() << "," << ink.y() << " "
                                                         << ink.width() << "x" << ink.height();
    // Roughly centred: the ink's margins left and right differ by little.
    EXPECT_LE(std::abs((ink.left() - 21) - (21 + 157 - 1 - ink.right())), 4);
}

TEST_F(Captions, HoveredSlotCaption_IsRedAndLeftAligned)
{
    // Below the DPI bars (whose level 2 is red too).
    m_Tables.m_MainAreas[26] = {30, 60, 150, 20, {}};
    const QRect slot(30, 60, 150, 20);
    // Main area 26 shows button slot 1. Code 42 is the second macro, so the caption is MacroB.
    g_Config.K[1] = 42;
    QImage image = Render();
    QRect white = InkOf(image, qRgb(255, 255, 255), slot);
    EXPECT_FALSE(white.isNull());
    // The text starts about 5 pixels inside the area's left edge at 30; the range up to 37 leaves
    // room for the first glyph's own margin.
    EXPECT_GE(white.left(), 35);
    EXPECT_LE(white.left(), 37);
    EXPECT_TRUE(InkOf(image, qRgb(255, 0, 0), slot).isNull());

    // Only the hover index changes between the two pictures. Checking both colours shows that the
    // caption is recoloured and not drawn twice.
    g_nHoverMain = 26;
    image = Render();
    EXPECT_TRUE(InkOf(image, qRgb(255, 255, 255), slot).isNull());
    EXPECT_FALSE(InkOf(image, qRgb(255, 0, 0), slot).isNull());
}

TEST_F(Captions, OnOtherPages_HoveredStripCaptionStaysWhiteAndAdvancedCaptionTurnsRed)
{
    g_nCurPage = PAGE_ADVANCED;
    m_Tables.m_MainAreas[3] = {0, 0, 90, 10, "Apply"};
    m_Tables.m_AdvancedAreas[2] = {100, 50, 90, 30, "Add"};
    // Both hovers are set at once, so the picture shows which one the advanced page follows: its
    // own area turns red, the strip's does not.
    g_nHoverMain = 3;
    g_nHoverAdvanced = 2;
    const QImage image = Render();
    const QRect strip(0, 0, 90, 10);
    const QRect area(100, 50, 90, 30);
    EXPECT_FALSE(InkOf(image, qRgb(255, 255, 255), strip).isNull());
    EXPECT_TRUE(InkOf(image, qRgb(255, 0, 0), strip).isNull());
    EXPECT_FALSE(InkOf(image, qRgb(255, 0, 0), area).isNull());
    EXPECT_TRUE(InkOf(image, qRgb(255, 255, 255), area).isNull());
}
