// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing a button's function as a user does: the built orbax on a private X server,
// clicked with real X pointer events and typed into with real keys (XTest), the
// simulated mouse on its console.
#include <gtest/gtest.h>

#include <QStringList>
#include <X11/keysym.h>

#include "TempFolder.h"
#include "OrbaxOnX.h"
#include "XDesktop.h"
#include "config/FunctionCodes.h"
#include "config/IniFile.h"

using namespace std::chrono_literals;

namespace {


// Places in the default skin's English layout (skin_main_en.ini, BUTTONPOS) and the
// menu images (rows 30 px high, 220 px wide).
struct Area {
    int x, y, width, height;
    Point Centre() const { return {x + width / 2, y + height / 2}; }
};
constexpr Area SLOT_K4{402, 420, 180, 32}; // area 29
constexpr Area SLOT_K5{402, 304, 180, 32}; // area 30
constexpr Area APPLY{844, 594, 140, 36};   // area 3
constexpr int MENU_ROW = 30;
constexpr int MENU_WIDTH = 220;

constexpr int BUTTON_K4 = 244;
constexpr int BUTTON_K5 = 246;

class FunctionMenuE2E : public OrbaxOnX {
protected:
    void SetUp() override { Start(OneMacroFileText()); }

    // Opens the menu of a slot and rests on a row; the submenu opens beside it.
    void RestOnRow(const Area& slot, int row)
    {
        user->Click(slot.Centre());
        const Point onRow{slot.x + MENU_WIDTH / 2, slot.y + slot.height + (row - 1) * MENU_ROW + MENU_ROW / 2};
        ASSERT_TRUE(user->WaitForMenuAt(onRow, START_TIMEOUT)) << "the slot's menu opens";
        user->MoveTo(onRow);
    }
    // Clicks item (1..) of the submenu whose top lies offsetRows rows below the menu's.
    void ChooseItem(const Area& slot, int offsetRows, int item)
    {
        const int top = slot.y + slot.height + offsetRows * MENU_ROW;
        // Straight right from the row first, so the pointer never crosses another row.
        const Point target{slot.x + MENU_WIDTH + 40, top + (item - 1) * MENU_ROW + MENU_ROW / 2};
        ASSERT_TRUE(user->WaitForMenuAt(target, START_TIMEOUT)) << "the submenu opens";
        user->MoveTo(target);
        user->Click(target);
    }
};

std::string ButtonReport(int physical, int32_t code)
{
    char text[32];
    std::snprintf(text, sizeof text, "07 10 %02X %02X", physical, FunctionInfoFor(code).deviceFunction);
    return text;
}

bool HasReportStarting(const std::vector<FeatureLine>& features, const std::string& prefix)
{
    for (const FeatureLine& f : features)
        if (f.bytes.rfind(prefix, 0) == 0)
            return true;
    return false;
}

} // namespace

TEST_F(FunctionMenuE2E, ChosenFunctionsReachTheMouseOnApply_AndItsButtonsDoWhatTheyName)
{
    // K4: media keys (row 8, submenu two rows above the menu) > Volume up (item 4, code 24).
    RestOnRow(SLOT_K4, 8);
    ChooseItem(SLOT_K4, -2, 4);
    // K5: my macros (row 9; one macro, so the submenu sits beside row 9) > "T" (code 41).
    RestOnRow(SLOT_K5, 9);
    ChooseItem(SLOT_K5, 8, 1);
    EXPECT_EQ(FeaturesAfter(console->Lines(), APPLY_REPORTS).size(), 0u) << "a choice sends nothing by itself";

    user->Click(APPLY.Centre());
    ASSERT_TRUE(console->WaitFor(
        [&](const auto& lines) { return FeaturesAfter(lines, APPLY_REPORTS).size() >= APPLY_REPORTS; }, START_TIMEOUT));
    const auto applied = FeaturesAfter(console->Lines(), APPLY_REPORTS);
    EXPECT_TRUE(HasReportStarting(applied, ButtonReport(PhysicalButtonCodes[4], 24))) << "K4 carries volume up";
    EXPECT_TRUE(HasReportStarting(applied, ButtonReport(PhysicalButtonCodes[5], 41))) << "K5 carries user macro 1";

    const std::size_t before = FeaturesAfter(console->Lines(), 0).size();
    console->Send("press " + std::to_string(BUTTON_K4));
    console->Send("release " + std::to_string(BUTTON_K4));
    ASSERT_TRUE(console->WaitFor([&](const auto& lines) { return FeaturesAfter(lines, before).size() >= 1; },
                                 START_TIMEOUT));
    EXPECT_EQ(FeaturesAfter(console->Lines(), before)[0].bytes, "07 17 00 E9 00 00 00 00") << "volume up's usage";

    const std::size_t beforeMacro = FeaturesAfter(console->Lines(), 0).size();
    console->Send("press " + std::to_string(BUTTON_K5));
    console->Send("release " + std::to_string(BUTTON_K5));
    ASSERT_TRUE(console->WaitFor([&](const auto& lines) { return FeaturesAfter(lines, beforeMacro).size() >= 4; },
                                 START_TIMEOUT));
    const auto played = FeaturesAfter(console->Lines(), beforeMacro);
    EXPECT_EQ(played[0].bytes, "07 15 04 00 00 00 00 00") << "the macro's A down";
    EXPECT_EQ(played[2].bytes, "07 15 05 00 00 00 00 00") << "the macro's B down";

    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Config1", "K4", 16), "24") << "APPLY saves the profile";
}

TEST_F(FunctionMenuE2E, AChoiceShowsOnTheSlotAtOnce_WithThePointerLeftWhereItChose)
{
    const auto slotPicture = [&](const Area& slot) { return user->Look({slot.x, slot.y}, slot.width, slot.height); };
    // No input follows the choice, so a slot that waited for the next event to repaint
    // would never change here, however long the wait (a busy machine needs one).
    const auto repaints = [&](const Area& slot, const std::vector<unsigned long>& before) {
        return user->WaitForChange({slot.x, slot.y}, slot.width, slot.height, before, START_TIMEOUT);
    };
    // Row 3 of K4's menu.
    RestOnRow(SLOT_K4, 3);
    const auto before = slotPicture(SLOT_K4);
    user->Click({SLOT_K4.x + MENU_WIDTH / 2, SLOT_K4.y + SLOT_K4.height + 2 * MENU_ROW + MENU_ROW / 2});
    EXPECT_TRUE(repaints(SLOT_K4, before)) << "the slot still shows its old function";

    // Item 4 of K5's media-key submenu.
    RestOnRow(SLOT_K5, 8);
    const auto beforeSubmenu = slotPicture(SLOT_K5);
    ChooseItem(SLOT_K5, -2, 4);
    EXPECT_TRUE(repaints(SLOT_K5, beforeSubmenu)) << "the slot still shows its old function";
}

TEST_F(FunctionMenuE2E, ReleaseOverARow_ChoosesItWhicheverWindowHadThePress)
{
    // Pressed on K4's slot, released on row 3 of the menu the press opened.
    const Point row3{SLOT_K4.x + MENU_WIDTH / 2, SLOT_K4.y + SLOT_K4.height + 2 * MENU_ROW + MENU_ROW / 2};
    user->Press(SLOT_K4.Centre());
    ASSERT_TRUE(user->WaitForMenuAt(row3, START_TIMEOUT));
    user->MoveTo({row3.x, row3.y - MENU_ROW});
    user->Release(row3);
    // Pressed on row 8 of K5's menu, dragged into its submenu (two rows above the menu)
    // and released on item 4, volume up.
    user->Click(SLOT_K5.Centre());
    const Point row8{SLOT_K5.x + MENU_WIDTH / 2, SLOT_K5.y + SLOT_K5.height + 7 * MENU_ROW + MENU_ROW / 2};
    ASSERT_TRUE(user->WaitForMenuAt(row8, START_TIMEOUT));
    user->MoveTo(row8);
    user->Press(row8);
    const int submenuTop = SLOT_K5.y + SLOT_K5.height - 2 * MENU_ROW;
    const Point item4{SLOT_K5.x + MENU_WIDTH + 40, submenuTop + 3 * MENU_ROW + MENU_ROW / 2};
    ASSERT_TRUE(user->WaitForMenuAt(item4, START_TIMEOUT));
    user->MoveTo({item4.x - 30, row8.y}); // straight right first, onto the submenu's last rows
    user->MoveTo(item4);
    user->Release(item4);

    user->Click(APPLY.Centre());
    ASSERT_TRUE(console->WaitFor(
        [&](const auto& lines) { return FeaturesAfter(lines, APPLY_REPORTS).size() >= APPLY_REPORTS; }, START_TIMEOUT));
    const auto applied = FeaturesAfter(console->Lines(), APPLY_REPORTS);
    EXPECT_TRUE(HasReportStarting(applied, ButtonReport(PhysicalButtonCodes[4], 3))) << "K4 carries row 3's code";
    EXPECT_TRUE(HasReportStarting(applied, ButtonReport(PhysicalButtonCodes[5], 24))) << "K5 carries volume up";
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Config1", "K4", 16), "3");
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Config1", "K5", 16), "24");
}
