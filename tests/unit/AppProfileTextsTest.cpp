// SPDX-License-Identifier: GPL-2.0-or-later
// The notification texts of automatic switches and of the mouse's own switches, in
// both languages.
#include <gtest/gtest.h>

#include "device/ApplyConfiguration.h"
#include "ui/appprofiles/AppProfileTexts.h"
#include "SeamsFixture.h"

namespace {

using Kind = AppProfileChange::Kind;

// One expected notification. The text is already built when the row is made, so `english` selects
// nothing here; it is only printed with a failing check to tell which language went wrong.
struct Case {
    bool english;
    NotificationText text;
    std::string summary;
    std::string body;
};

class AppProfileTextsTest : public SeamsFixture {
protected:
    void SetUp() override
    {
        SeamsFixture::SetUp();
        // As the last apply left them: 400, 1600, 3200 and 4800 DPI.
        g_AppliedDpiCode = {2, 7, 13, 15};
    }
};

TEST_F(AppProfileTextsTest, NotificationsNameTheProfileOrTheNewValueInBothLanguages)
{
    const AppProfileChange switched{Kind::Switched, 3, "game.exe"};
    // A restored change carries no application id: its body says that the user's own profile is
    // back and names no rule.
    const AppProfileChange restored{Kind::Restored, 1, {}};
    // The fields are kind, value and profile. The value counts from 0 and the text from 1, so
    // value 2 reads "level 3", and its DPI comes from the third applied code, 13, which is 3200.
    const MouseSwitch dpi{MouseSwitch::Kind::DpiLevel, 2, 4};
    const MouseSwitch rate{MouseSwitch::Kind::UsbSpeed, 3, 1};
    // Among the rows is a report rate value of 9, past the last step: it reads as step 4 of 4, the
    // highest, whereas a DPI level out of range falls back to level 0 (see the next test).
    const Case cases[] = {
        {true, AppProfileNotification(true, switched), "Profile 3", "Application rule: game.exe"},
        {false, AppProfileNotification(false, switched), "配置3", "应用程序规则：game.exe"},
        {true, AppProfileNotification(true, restored), "Profile 1", "Your own profile is back"},
        {false, AppProfileNotification(false, restored), "配置1", "已恢复您自己的配置"},
        {true, MouseSwitchNotification(true, dpi), "DPI 3200", "Profile 4, DPI level 3"},
        {false, MouseSwitchNotification(false, dpi), "DPI 3200", "配置4，DPI档位3"},
        {true, MouseSwitchNotification(true, rate), "Report rate step 4 of 4", "Profile 1"},
        {false, MouseSwitchNotification(false, rate), "回报率 第4档（共4档）", "配置1"},
        {true, MouseSwitchNotification(true, {MouseSwitch::Kind::UsbSpeed, 0, 2}), "Report rate step 1 of 4", "Profile 2"},
        {true, MouseSwitchNotification(true, {MouseSwitch::Kind::UsbSpeed, 9, 2}), "Report rate step 4 of 4", "Profile 2"},
        {true, MouseSwitchNotification(true, {MouseSwitch::Kind::DpiLevel, 0, 2}), "DPI 400", "Profile 2, DPI level 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text.summary, c.summary) << c.english;
        EXPECT_EQ(c.text.body, c.body) << c.english;
    }
}

TEST_F(AppProfileTextsTest, NothingChanged_NoNotificationAndALevelOutOfRangeReadsNoTable)
{
    // A default-constructed change has nothing to tell, and the empty summary is how a caller sees
    // that.
    EXPECT_TRUE(AppProfileNotification(true, {}).summary.empty());
    // Not produced by the player (it brings the level into range), but never read past
    // the table: level 0's DPI.
    EXPECT_EQ(MouseSwitchNotification(true, {MouseSwitch::Kind::DpiLevel, 9, 1}).summary, "DPI 400");
}

} // namespace
