// Editing a macro event by event as a user does: the built orbax on a private X server,
// the event list's menu opened with a real right click and walked with the keyboard,
// the macro saved with Set, applied, and played from the simulated mouse's button.
#include <gtest/gtest.h>

#include <QStringList>
#include <thread>

#include "OrbaxRun.h"
#include "TempFolder.h"
#include "XUser.h"
#include "XvfbServer.h"
#include "config/IniFile.h"

#include <X11/keysym.h>

using namespace std::chrono_literals;

namespace {

constexpr auto START_TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;
constexpr int BUTTON_K3 = 245;
// The first line of the default skin's event list (MACRODISPLAY 2: 436, 104).
constexpr Point FIRST_EVENT_LINE{446, 110};

} // namespace

TEST(EventMenuE2E, MouseButtonEventsInsertedFromTheMenu_PlayBetweenTheKeys)
{
    XvfbServer server{1280, 800};
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    OrbaxInstall install;
    const auto config = install.ConfigFile();
    ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
    ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", "1"));
    ASSERT_TRUE(WriteIniString(config, "Config1", "K3", "41")); // user macro 1
    TempFolder::Write(install.Folder() / "Macro_EN.dat", OneMacroFileText()); // A down, A up, B down, B up

    OrbaxProcess orbax(install, {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())},
                       {"QT_QPA_PLATFORM=xcb", QString::fromStdString("DISPLAY=" + server.Display())});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(console.WaitFor([&](const auto&) { return console.FeatureReports().size() >= APPLY_REPORTS; },
                                START_TIMEOUT));
    XUser user(server.Display());
    ASSERT_TRUE(user.Connected());
    ASSERT_TRUE(user.FindWindow("ORBAX GAMING MOUSE", START_TIMEOUT));
    const auto layouts = install.Folder() / "skins" / "INI_EN";
    user.Click(AreaCentre(layouts / "skin_main_en.ini", 10)); // the macro page

    // On event 0 (A down): Add Backward › Left Button › Up, then › Down, so that the
    // macro reads A down, left down, left up, A up, B down, B up.
    for (const bool press : {false, true}) {
        user.Click(FIRST_EVENT_LINE, 3);
        for (const unsigned long key : {XK_Down, XK_Down, XK_Right, XK_Right})
            user.Tap(key); // Add Backward, its Left Button, that one's Down
        if (!press)
            user.Tap(XK_Down); // Up
        user.Tap(XK_Return);
    }
    user.Click(AreaCentre(layouts / "skin_advance_en.ini", 5)); // Set: the macro file is saved
    const std::size_t before = console.FeatureReports().size();
    user.Click(AreaCentre(layouts / "skin_main_en.ini", 3)); // APPLY
    ASSERT_TRUE(console.WaitFor([&](const auto&) { return console.FeatureReports().size() >= before + APPLY_REPORTS; },
                                START_TIMEOUT));
    console.Drain(200ms);
    const std::size_t applied = FeaturesAfter(console.Lines(), 0).size();

    console.Send("press " + std::to_string(BUTTON_K3));
    console.Send("release " + std::to_string(BUTTON_K3));
    ASSERT_TRUE(console.WaitFor([&](const auto& lines) { return FeaturesAfter(lines, applied).size() >= 6; },
                                START_TIMEOUT))
        << orbax.Stderr().toStdString();
    const auto played = FeaturesAfter(console.Lines(), applied);
    ASSERT_GE(played.size(), 6u);
    EXPECT_EQ(played[0].bytes, "07 15 04 00 00 00 00 00") << "A down";
    EXPECT_EQ(played[1].bytes.substr(0, 5), "07 16") << "the left button";
    EXPECT_EQ(played[1].bytes.substr(9, 2), "FE") << "left down (active low)";
    EXPECT_EQ(played[2].bytes.substr(9, 2), "FF") << "left up";
    EXPECT_EQ(played[3].bytes, "07 15 00 00 00 00 00 00") << "A up";
    EXPECT_EQ(played[4].bytes, "07 15 05 00 00 00 00 00") << "B down";
    // An inserted event waits its default 30 ms before the next one.
    EXPECT_GE(played[2].micros - played[1].micros, 29000);
    EXPECT_GE(played[3].micros - played[2].micros, 29000);
    EXPECT_TRUE(orbax.IsRunning());
}
