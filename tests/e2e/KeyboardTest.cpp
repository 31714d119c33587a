// SPDX-License-Identifier: GPL-2.0-or-later
// The utility driven by the keyboard alone, as a user who does not use the pointer: the
// built orbax on a private X server under openbox, keys typed with xdotool, the
// simulated mouse on its console.
#include <gtest/gtest.h>

#include <QProcess>
#include <thread>

#include "OrbaxOnX.h"
#include "TempFolder.h"
#include "XDesktop.h"
#include "config/IniFile.h"
#include "macros/MacroFile.h"

using namespace std::chrono_literals;

namespace {

class KeyboardE2E : public OrbaxOnX {
protected:
    void StartFocused(const std::string& userMacros)
    {
        ASSERT_TRUE(desktop.Started()) << "openbox";
        Start(userMacros);
        // A click where nothing acts gives the window the keyboard, as openbox would on
        // a click anywhere in it.
        user->Click(AreaCentre(MainLayout(), 23));
        std::this_thread::sleep_for(200ms);
    }
    // Keys as xdotool names them ("shift+Tab", "ctrl+Tab", "Return"), one after another.
    void Type(const QStringList& keys)
    {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromStdString(server.Display()));
        xdotool.setProcessEnvironment(environment);
        xdotool.start("xdotool", QStringList{"key", "--delay", "60"} + keys);
        ASSERT_TRUE(xdotool.waitForFinished(10000));
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    }
    bool ReportsReach(std::size_t count)
    {
        return console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= count; }, START_TIMEOUT);
    }

    Openbox desktop{server.Display()};
};

} // namespace

TEST_F(KeyboardE2E, ShiftTabToApplyAndReturn_SendsTheConfiguration)
{
    StartFocused(EmptyUserMacroFile());
    const std::size_t before = console->FeatureReports().size();
    Type({"shift+Tab"}); // going back from nothing: the last stop, APPLY
    Type({"Return"});
    EXPECT_TRUE(ReportsReach(before + APPLY_REPORTS)) << orbax->Stderr().toStdString();
}

TEST_F(KeyboardE2E, TabThroughToApplyAndSpace_SendsTheConfiguration)
{
    StartFocused(EmptyUserMacroFile());
    const std::size_t before = console->FeatureReports().size();
    // Tab goes all the way round the page in reading order and comes back to APPLY.
    Type({"shift+Tab"});
    QStringList round;
    for (int i = 0; i < 60; ++i)
        round << "Tab";
    Type(round);
    console->Drain(300ms);
    EXPECT_EQ(console->FeatureReports().size(), before) << "moving the focus sends nothing";
    Type({"shift+Tab", "Tab", "space"});
    EXPECT_TRUE(ReportsReach(before + APPLY_REPORTS));
}

TEST_F(KeyboardE2E, CtrlTab_ChangesThePage)
{
    StartFocused(EmptyUserMacroFile());
    const Point tab = AreaCentre(MainLayout(), 10);
    const Point corner{tab.x - 20, tab.y - 8};
    const std::vector<unsigned long> before = user->Look(corner, 40, 16);
    Type({"ctrl+Tab"});
    EXPECT_TRUE(user->WaitForChange(corner, 40, 16, before, START_TIMEOUT)) << "the macro page's tab is shown pressed";
    const std::vector<unsigned long> advanced = user->Look(corner, 40, 16);
    Type({"ctrl+shift+Tab"});
    EXPECT_TRUE(user->WaitForChange(corner, 40, 16, advanced, START_TIMEOUT));
}

TEST_F(KeyboardE2E, KeysTypedWhileRecording_AreRecordedNotActedOn)
{
    StartFocused(EmptyUserMacroFile());
    Type({"shift+Tab"}); // the focus on APPLY: a Return that got through would apply
    user->Click(AreaCentre(MainLayout(), 10));
    user->Click(AreaCentre(AdvancedLayout(), 4)); // Record
    std::this_thread::sleep_for(200ms);
    const std::size_t before = console->FeatureReports().size();
    Type({"Return", "Tab", "ctrl+Tab"});
    std::this_thread::sleep_for(300ms);
    user->Click(AreaCentre(AdvancedLayout(), 4)); // Stop
    user->Click(AreaCentre(AdvancedLayout(), 5)); // Set: the file is saved

    const auto macroFile = install.Folder() / "Macro_EN.dat";
    MacroSlot saved{};
    const auto recorded = [&] {
        saved = DecodeMacroSlot(ReadIniString(macroFile, "Macros", "0", MACRO_VALUE_CHARS + 1));
        return saved.nEventCount >= 6;
    };
    for (int i = 0; i < 30 && !recorded(); ++i)
        std::this_thread::sleep_for(100ms);
    // Return, Tab, then Ctrl held round a Tab: every press and release, in order.
    const int expected[][2] = {{0x28, 1}, {0x28, 2}, {0x2B, 1}, {0x2B, 2}};
    ASSERT_GE(saved.nEventCount, 8) << orbax->Stderr().toStdString();
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(saved.Events[e].code, expected[e][0]) << e;
        EXPECT_EQ(saved.Events[e].type, expected[e][1]) << e;
    }
    // Ctrl+Tab changed no page either: the clicks on Stop and Set found the macro page,
    // or nothing would have been saved.
    EXPECT_EQ(console->FeatureReports().size(), before) << "nothing was applied";
}
