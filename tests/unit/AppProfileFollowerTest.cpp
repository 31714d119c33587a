// SPDX-License-Identifier: GPL-2.0-or-later
// Profiles per application from focus news to the mouse, without a window: a focus
// before the start-up's end waits for it, a focus reaches the mouse only once settled, a
// change of the rules is matched against the last focus at once, the applications seen are kept once each, and the window is told only what
// it shows (a switch, a return, a step to take, a line for the log), in its language.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/AppPaths.h"
#include "config/AppProfiles.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "device/ApplyConfiguration.h"
#include "FakeMouseSettings.h"
#include "FakeOneShotTimer.h"
#include "RecordingTransport.h"
#include "seams/Seams.h"
#include "TempFolder.h"
#include "ui/appprofiles/AppProfileFollower.h"
#include "ui/appprofiles/GnomeExtensionTexts.h"
#include "ui/mainwindow/ProgramState.h"

namespace {

// SetUp writes a rule for game.exe alone, so of these three windows this is the one that causes a
// switch until a test adds more rules.
const FocusedWindow GAME{"game.exe", "steam_app_42", ""};
const FocusedWindow EDITOR{"gedit", "Gedit", ""};
const FocusedWindow TERMINAL{"", "", "org.gnome.Terminal"};

// A desktop that reports what the test tells it to.
class FakeFocusSource : public FocusSource {
public:
    // The flag lives outside the source, so a test can ask whether the source is gone without
    // touching a deleted object.
    explicit FakeFocusSource(bool& alive) : m_alive(alive) { m_alive = true; }
    ~FakeFocusSource() override { m_alive = false; }

    bool Start(Listener listener, std::string&) override
    {
        m_listener = std::move(listener);
        return true;
    }
    // Calls the listener directly, so whatever the follower does at once is finished when this
    // returns. Start has to come first: calling an empty std::function throws.
    void Focus(const FocusedWindow& window) { m_listener(window); }
    void News(const FocusSourceNews& news) { Tell(news); }

private:
    bool& m_alive;
    Listener m_listener;
};

// Keeps what the window would be told, in the order told, so that tests can check both the texts
// and the silence where nothing should be said.
class RecordingDisplay : public AppProfileDisplay {
public:
    void ShowAppProfileChange(const AppProfileShown& shown) override { changes.push_back(shown); }
    void OfferGnomeExtension(const std::string& uuid) override { offers.push_back(uuid); }
    void LogAppProfileLine(const std::string& line) override { log.push_back(line); }

    std::vector<AppProfileShown> changes;
    std::vector<std::string> offers;
    std::vector<std::string> log;
};

// The follower runs here on a fake focus source, a timer moved by hand and a transport that
// records reports, with real settings files in a temporary folder. A switch can thus be seen in
// three places: the follower's mark, the count of reports and the display's list.
class AppProfileFollowerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's state is global, so each test has to start from a reset and not from what
        // the test before it left.
        ResetProgramState();
        // Has to come before the first use of ConfigPath(), so that the profiles and rules are
        // saved in the temporary folder.
        SetAppFolder(folder.Path());
        TheSeams().transport = &mouse;
        TheSeams().mouseSettings = &settings;
        mouse.ConnectFeatureCollection(8);
        // Profile 3 differs from the user's own, so a switch to it reaches the mouse.
        SetBuiltInDefaults();
        // SaveProfile takes the values from the global configuration, so the differing value is
        // set there, saved as profile 3 and then taken back by the second call of
        // SetBuiltInDefaults.
        g_Config.FIRE_TIME = 120;
        SaveProfile(ConfigPath(), 3);
        SetBuiltInDefaults();
        CurConfig = 1;
        VER_SEL = 1;
        ApplyConfiguration();
        // Drops the reports of the set-up's own apply, so that the tests can count from 0.
        mouse.ClearReports();
        ASSERT_TRUE(WriteAppProfile(ConfigPath(), "game.exe", 3));
    }
    void TearDown() override { ResetProgramState(); }

    // Follows a fake source; the start-up is still running.
    FakeFocusSource& FollowFake(AppProfileFollower::WindowLister windows = {})
    {
        follower.Follow(
            [this](FocusSource::Listener listener, const FocusSource::NewsListener& news) {
                auto made = std::make_unique<FakeFocusSource>(sourceAlive);
                made->OnNews(news);
                std::string reason;
                made->Start(std::move(listener), reason);
                // Ownership goes to the follower with the return below. This plain pointer is good
                // for as long as the follower keeps the source, which Stop ends.
                source = made.get();
                return StartedFocusSource{std::move(made), Result::Success()};
            },
            std::move(windows));
        // Relies on Follow having called the starter before it returned; otherwise source would
        // still be null here.
        return *source;
    }

    TempFolder folder;
    RecordingTransport mouse;
    FakeMouseSettings settings;
    RecordingDisplay display;
    FakeOneShotTimer settle;
    // Declared after display and settle, which it refers to, so it is built after them and
    // destroyed before them.
    AppProfileFollower follower{display, settle};
    FakeFocusSource* source = nullptr;
    bool sourceAlive = false;
};

TEST_F(AppProfileFollowerTest, FocusBeforeTheStartUpEnds_WaitsForItsEnd_AndOnlyTheLastCounts)
{
    FakeFocusSource& desktop = FollowFake();
    desktop.Focus(EDITOR);
    desktop.Focus(GAME);
    EXPECT_EQ(mouse.ReportCount(), 0u) << "the start-up's apply comes first";
    EXPECT_TRUE(display.changes.empty());
    EXPECT_EQ(follower.RuleProfileMark(), 0);

    follower.OnStartUpFinished();
    EXPECT_EQ(mouse.ReportCount(), 1u) << "profile 3 differs in its fire time alone";
    EXPECT_EQ(follower.RuleProfileMark(), 3);
    ASSERT_EQ(display.changes.size(), 1u);
    // The focus held back is acted on as soon as the start-up ends, without a settle time of its
    // own.
    EXPECT_FALSE(settle.IsRunning());

    follower.OnStartUpFinished(); // a second end holds nothing back to send again
    EXPECT_EQ(mouse.ReportCount(), 1u);
    EXPECT_EQ(display.changes.size(), 1u);
}

TEST_F(AppProfileFollowerTest, TheWindowIsToldOfASwitchAndAReturn_NotOfNothingToDo)
{
    struct Step {
        FocusedWindow focus;
        std::optional<AppProfileShown> told; // nothing: the window hears nothing
        int mark;
    };
    // Two steps must stay silent: the game again, whose rule is already in force, and the terminal
    // after the editor, as neither has a rule. The return to the user's own profile is told with
    // an empty tooltip line and a mark of 0.
    const Step steps[] = {
        {EDITOR, std::nullopt, 0},
        {GAME, AppProfileShown{"Profile 3 for game.exe", {"Profile 3", "Application rule: game.exe"}}, 3},
        {GAME, std::nullopt, 3},
        {EDITOR, AppProfileShown{"", {"Profile 1", "Your own profile is back"}}, 0},
        {TERMINAL, std::nullopt, 0},
    };
    FakeFocusSource& desktop = FollowFake();
    follower.OnStartUpFinished();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focus.instance + step.focus.appId);
        // Emptied before each step, so the list holds what this one focus caused.
        display.changes.clear();
        desktop.Focus(step.focus);
        settle.Advance(FOCUS_SETTLE_TIME);
        EXPECT_EQ(follower.RuleProfileMark(), step.mark);
        if (!step.told) {
            EXPECT_TRUE(display.changes.empty());
            continue;
        }
        ASSERT_EQ(display.changes.size(), 1u);
        EXPECT_EQ(display.changes[0].toolTipLine, step.told->toolTipLine);
        EXPECT_EQ(display.changes[0].notification.summary, step.told->notification.summary);
        EXPECT_EQ(display.changes[0].notification.body, step.told->notification.body);
    }

    VER_SEL = 0; // the texts follow the window's language at the time
    display.changes.clear();
    // The loop ended on the terminal with no rule in force, so this focus is a real switch and has
    // a text to show.
    desktop.Focus(GAME);
    settle.Advance(FOCUS_SETTLE_TIME);
    ASSERT_EQ(display.changes.size(), 1u);
    EXPECT_EQ(display.changes[0].toolTipLine, "配置3（game.exe）");
    EXPECT_EQ(display.changes[0].notification.summary, "配置3");
}

TEST_F(AppProfileFollowerTest, AFocusReplacedWithinTheSettleTime_NeverReachesTheMouse_TheLastOneDecides)
{
    using namespace std::chrono_literals;
    // One millisecond short of the settle time: a wait that each focus starts afresh never runs
    // out during a burst, while one left running would end at the second focus.
    constexpr auto SOON = FOCUS_SETTLE_TIME - 1ms;
    struct Case {
        const char* name;
        std::vector<FocusedWindow> burst; // each SOON after the one before
        int mark;                         // the rule's profile on the mouse once settled
        std::size_t reports;
    };
    std::vector<FocusedWindow> storm;
    // Even numbers give the game and odd ones the editor, so the last entry, number 999, is the
    // editor.
    for (int i = 0; i < 1000; ++i)
        storm.push_back(i % 2 == 0 ? GAME : EDITOR);
    const Case cases[] = {
        {"Alt+Tab from the editor to the game, through no window", {FocusedWindow{}, GAME}, 3, 1},
        {"Alt+Tab through the game back to the editor", {GAME, EDITOR}, 0, 0},
        {"1,000 alternations ending on the editor", storm, 0, 0},
        {"and one more, ending on the game", [&] { auto s = storm; s.push_back(GAME); return s; }(), 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own display, timer and follower, so no pending wait or remembered
        // focus reaches the next one. The mouse is shared, which is why its reports are cleared
        // below.
        RecordingDisplay told;
        FakeOneShotTimer timer;
        AppProfileFollower following{told, timer};
        FakeFocusSource* desktop = nullptr;
        following.Follow([&](FocusSource::Listener listener, const FocusSource::NewsListener&) {
            auto made = std::make_unique<FakeFocusSource>(sourceAlive);
            std::string reason;
            made->Start(std::move(listener), reason);
            desktop = made.get();
            return StartedFocusSource{std::move(made), Result::Success()};
        });
        following.OnStartUpFinished();
        // Settles on the editor first, so each burst starts from the same known focus with the
        // user's own profile on the mouse.
        desktop->Focus(EDITOR);
        timer.Advance(FOCUS_SETTLE_TIME);
        mouse.ClearReports();
        for (const FocusedWindow& window : c.burst) {
            desktop->Focus(window);
            timer.Advance(SOON);
            EXPECT_EQ(mouse.ReportCount(), 0u);
        }
        // Holds even where the burst ends on the editor it began with: the wait has to run out
        // before the follower finds that there is nothing to switch.
        EXPECT_TRUE(timer.IsRunning());
        // Completes the settle time for the last focus exactly, so a wait longer than
        // FOCUS_SETTLE_TIME would fail here too.
        timer.Advance(1ms);
        EXPECT_EQ(following.RuleProfileMark(), c.mark);
        EXPECT_EQ(mouse.ReportCount(), c.reports);
        EXPECT_EQ(told.changes.size(), c.reports == 0 ? 0u : 1u);
        EXPECT_FALSE(timer.IsRunning()) << "no wake-ups while the focus stays";
        following.Stop();
        ApplyConfiguration(); // the user's own back on the mouse for the next case
    }
}

TEST_F(AppProfileFollowerTest, TheSameWindowAgain_DoesNotPutTheSwitchOff_AndStopEndsTheWait)
{
    FakeFocusSource& desktop = FollowFake();
    follower.OnStartUpFinished();
    desktop.Focus(GAME);
    settle.Advance(FOCUS_SETTLE_TIME / 2);
    desktop.Focus(GAME); // a desktop that tells the same focus twice
    // The two halves make one full settle time from the first focus. Had the repeated focus
    // started the wait again, half of it would still be left and the mark would be 0.
    settle.Advance(FOCUS_SETTLE_TIME / 2);
    EXPECT_EQ(follower.RuleProfileMark(), 3);
    EXPECT_EQ(settle.starts.size(), 1u);

    // Leaves a switch back to the user's own profile waiting, so that Stop has something to
    // cancel.
    desktop.Focus(EDITOR);
    follower.Stop();
    EXPECT_FALSE(settle.IsRunning());
    EXPECT_EQ(follower.RuleProfileMark(), 3) << "nothing switches after the end";
}

TEST_F(AppProfileFollowerTest, AChangeOfTheRules_IsMatchedAgainstTheLastFocus)
{
    FakeFocusSource& desktop = FollowFake();
    follower.OnStartUpFinished();
    desktop.Focus(EDITOR);
    settle.Advance(FOCUS_SETTLE_TIME);
    ASSERT_EQ(mouse.ReportCount(), 0u);

    // From the command line: a rule for the focused editor switches at once.
    ASSERT_TRUE(follower.CarryOut(SetRuleRequest("Gedit", 3)).result);
    EXPECT_EQ(follower.RuleProfileMark(), 3);
    EXPECT_EQ(mouse.ReportCount(), 1u);

    // Listing changes nothing; removing the rule gives the user's own back.
    const AppProfileAnswer listed = follower.CarryOut(ListRulesRequest());
    ASSERT_TRUE(listed.result);
    // The rule for game.exe from SetUp and the one just added.
    EXPECT_EQ(listed.rules.size(), 2u);
    EXPECT_EQ(display.changes.size(), 1u);
    // Spelled differently from the rule as it was set; removal ignores case just as matching does.
    ASSERT_TRUE(follower.CarryOut(RemoveRuleRequest("gedit")).result);
    EXPECT_EQ(follower.RuleProfileMark(), 0);
    EXPECT_EQ(mouse.ReportCount(), 2u);

    // The dialog's OK writes the file itself and says so.
    ASSERT_TRUE(WriteAppProfile(ConfigPath(), "gedit", 3));
    follower.OnRulesChanged();
    EXPECT_EQ(follower.RuleProfileMark(), 3);

    // A failed request changes nothing and says why.
    const AppProfileAnswer failed = follower.CarryOut(RemoveRuleRequest("nothing"));
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.result.reason, "no rule for 'nothing'");
}

TEST_F(AppProfileFollowerTest, ARulesChangeBeforeAnyFocus_OrBeforeTheStartUpEnds_SendsNothing)
{
    FakeFocusSource& desktop = FollowFake();
    // With no focus reported so far there is nothing to match, and this must not be taken for a
    // window without a rule.
    follower.OnRulesChanged();
    desktop.Focus(EDITOR);
    // Requests are accepted while the start-up runs: the rule is stored now, and only the switch
    // waits.
    ASSERT_TRUE(follower.CarryOut(SetRuleRequest("gedit", 3)).result);
    EXPECT_EQ(mouse.ReportCount(), 0u);
    follower.OnStartUpFinished();
    EXPECT_EQ(follower.RuleProfileMark(), 3) << "the waiting focus meets the new rule";
}

TEST_F(AppProfileFollowerTest, TheApplicationsSeen_OnceEach_MostRecentFirst_WithoutTheEmptyWindow_OfferedWithTheListedOnes)
{
    FakeFocusSource& desktop = FollowFake([] { return std::vector<FocusedWindow>{{"xterm", "XTerm", ""}}; });
    // The start-up is still running here, so applications are noted when their focus arrives, not
    // when it is acted on. The second EDITOR moves that entry ahead of TERMINAL instead of adding
    // another.
    for (const FocusedWindow& window : {EDITOR, FocusedWindow{}, TERMINAL, EDITOR, GAME, FocusedWindow{}})
        desktop.Focus(window);
    EXPECT_EQ(follower.RecentApps(), (std::vector<FocusedWindow>{GAME, EDITOR, TERMINAL}));
    // The dialog offers the desktop's listed windows and those seen, each id once.
    EXPECT_EQ(follower.OfferedAppIds(),
              (std::vector<std::string>{"game.exe", "gedit", "org.gnome.Terminal", "steam_app_42", "xterm"}));
}

TEST_F(AppProfileFollowerTest, AFloodOfDistinctIds_KeepsTheMostRecentOnly_AndRulesStillMatch)
{
    FakeFocusSource& desktop = FollowFake();
    follower.OnStartUpFinished();
    // Far more than SeenApps::MAX_APPS, so the list has to drop its oldest entries again and again
    // while the focus news comes in.
    constexpr int FLOOD = 200000;
    for (int i = 0; i < FLOOD; ++i)
        desktop.Focus({"", "", "app." + std::to_string(i)});
    const std::vector<FocusedWindow> seen = follower.RecentApps();
    ASSERT_EQ(seen.size(), SeenApps::MAX_APPS);
    EXPECT_EQ(seen.front().appId, "app." + std::to_string(FLOOD - 1));
    // The numbers FLOOD - MAX_APPS up to FLOOD - 1 are exactly MAX_APPS entries, so the oldest one
    // kept is the first of that range.
    EXPECT_EQ(seen.back().appId, "app." + std::to_string(FLOOD - SeenApps::MAX_APPS));
    // One seen again comes first, and pushes out none.
    desktop.Focus(seen.back());
    EXPECT_EQ(follower.RecentApps().front(), seen.back());
    EXPECT_EQ(follower.RecentApps().size(), SeenApps::MAX_APPS);

    desktop.Focus(GAME);
    settle.Advance(FOCUS_SETTLE_TIME);
    EXPECT_EQ(follower.RuleProfileMark(), 3);
    EXPECT_EQ(mouse.ReportCount(), 1u) << "the flood of windows without a rule sent nothing; profile 3 differs in its fire time alone";
}

TEST_F(AppProfileFollowerTest, ANameLongerThanARulesId_IsDropped_TheOtherNamesStillCount)
{
    FakeFocusSource& desktop = FollowFake();
    follower.OnStartUpFinished();
    const std::string huge(10 * 1024 * 1024, 'x');
    const std::string longest(APP_ID_MAX_LENGTH, 'y');
    // The class is far too long for a rule, but the instance still matches game.exe, so one
    // oversized name does not cost the window its rule.
    desktop.Focus({"game.exe", huge, ""});
    settle.Advance(FOCUS_SETTLE_TIME);
    EXPECT_EQ(follower.RuleProfileMark(), 3);
    desktop.Focus({"", "", huge});
    settle.Advance(FOCUS_SETTLE_TIME);
    // With its one name dropped, the window counts as one without a rule, and the user's own
    // profile comes back.
    EXPECT_EQ(follower.RuleProfileMark(), 0) << "an application without a name the rules can hold";
    // Exactly APP_ID_MAX_LENGTH characters are still allowed; the limit itself is inside the
    // range.
    desktop.Focus({longest, "", ""});
    // The game is kept with its class blanked, and the window that had nothing but the huge name
    // is missing altogether, so no oversized text stays in memory.
    EXPECT_EQ(follower.RecentApps(),
              (std::vector<FocusedWindow>{{longest, "", ""}, {"game.exe", "", ""}}));
}

TEST_F(AppProfileFollowerTest, TwentyThousandRules_TheFocusMatchesItsOwn_OutsideAndOwnEditsAreSeen)
{
    std::string rules;
    // Even numbers get profile 1 and odd ones profile 2, so app.19998 expects 1 and app.12345
    // expects 2.
    for (int i = 0; i < 20000; ++i)
        rules += "app." + std::to_string(i) + "=" + std::to_string(1 + i % 2) + "\n";
    std::string text = TempFolder::Read(ConfigPath());
    // Finds the end of the [AppProfiles] heading line and inserts right behind it, so the new
    // rules stand in that section, ahead of the one from SetUp.
    text.insert(text.find('\n', text.find("[AppProfiles]")) + 1, rules);
    TempFolder::Write(ConfigPath(), text);

    FakeFocusSource& desktop = FollowFake();
    follower.OnStartUpFinished();
    desktop.Focus({"", "", "app.19998"});
    settle.Advance(FOCUS_SETTLE_TIME);
    // The rule names the profile the user has chosen anyway. The mark is still 1 and not 0,
    // because a rule is in force.
    EXPECT_EQ(follower.RuleProfileMark(), 1);
    desktop.Focus(GAME);
    settle.Advance(FOCUS_SETTLE_TIME);
    EXPECT_EQ(follower.RuleProfileMark(), 3);
    desktop.Focus({"", "", "app.12345"});
    settle.Advance(FOCUS_SETTLE_TIME);
    EXPECT_EQ(follower.RuleProfileMark(), 2);

    // An edit from outside of the focused application's rule: the watcher's news switches.
    text = TempFolder::Read(ConfigPath());
    // The text replaced is 11 characters long, the length of app.12345=2.
    text.replace(text.find("app.12345=2"), 11, "app.12345=3");
    TempFolder::Write(ConfigPath(), text);
    // No new focus is needed: the rules read again are matched against app.12345, which still has
    // it.
    follower.OnSettingsFileChanged();
    EXPECT_EQ(follower.RuleProfileMark(), 3);
    // A save that leaves the rules as they were switches nothing.
    const std::size_t reports = mouse.ReportCount();
    // Changes the file but not a rule, and in profile 4, which is not the one in force.
    ASSERT_TRUE(WriteIniString(ConfigPath(), "Config4", "FIRE_TIME", "50"));
    follower.OnSettingsFileChanged();
    EXPECT_EQ(mouse.ReportCount(), reports);

    // Our own edit from the command line.
    ASSERT_TRUE(follower.CarryOut(SetRuleRequest("app.12345", 1)).result);
    EXPECT_EQ(follower.RuleProfileMark(), 1);
    desktop.Focus({"", "", "APP.7"});
    settle.Advance(FOCUS_SETTLE_TIME);
    EXPECT_EQ(follower.RuleProfileMark(), 2);
}

TEST_F(AppProfileFollowerTest, SourceNews_GoesToTheLog_AndTheExtensionToEnableIsOfferedByTheWindow)
{
    FakeFocusSource& desktop = FollowFake();
    desktop.News({FocusSourceNews::Kind::Trouble, "sway: sway closed its socket"});
    // FocusSourceTroubleText builds the expected line, so the test fixes where the news goes and
    // not its wording.
    EXPECT_EQ(display.log, (std::vector<std::string>{FocusSourceTroubleText("sway: sway closed its socket")}));
    EXPECT_TRUE(display.offers.empty());

    display.log.clear();
    // This kind of news takes two ways: a line in the log and an offer that carries the bare id,
    // so that the window can act on it.
    desktop.News({FocusSourceNews::Kind::ExtensionNotEnabled, "focus@orbax.org"});
    EXPECT_EQ(display.log, (std::vector<std::string>{GnomeExtensionNeededLine("focus@orbax.org")}));
    EXPECT_EQ(display.offers, (std::vector<std::string>{"focus@orbax.org"}));
    EXPECT_TRUE(display.changes.empty()) << "news never switches";
}

TEST_F(AppProfileFollowerTest, ASourceThatCannotStart_SaysWhyOnce_AndNothingWhenThereWasNothingToTry)
{
    for (const std::string reason : {"x11: cannot open display", ""}) {
        RecordingDisplay told;
        AppProfileFollower failing{told, settle};
        failing.Follow([&](FocusSource::Listener, const FocusSource::NewsListener&) {
            // Both cases come without a source. A success with a null source means there was
            // nothing to try and stays silent, while a failure brings its reason to the log.
            return StartedFocusSource{nullptr, reason.empty() ? Result::Success() : Result::Failure(reason)};
        });
        // Must work without a source too, as the start-up ends whether or not a desktop could be
        // followed.
        failing.OnStartUpFinished();
        if (reason.empty())
            EXPECT_TRUE(told.log.empty());
        else
            EXPECT_EQ(told.log, (std::vector<std::string>{FocusSourceFailedText(reason)}));
        EXPECT_EQ(failing.RuleProfileMark(), 0);
    }
}

TEST_F(AppProfileFollowerTest, AfterStop_TheSourceIsGone_NothingSwitches_AndRequestsAreRefused)
{
    FakeFocusSource& desktop = FollowFake();
    desktop.Focus(GAME); // waiting for the start-up, which the end overtakes
    follower.Stop();
    // Read through the flag, because Stop has deleted the object that desktop and source refer to.
    EXPECT_FALSE(sourceAlive) << "KWin unloads our script only when the source goes";
    // Late calls must do nothing: the focus on the game was still waiting for this very signal and
    // would otherwise switch now.
    follower.OnStartUpFinished();
    follower.OnRulesChanged();
    EXPECT_EQ(mouse.ReportCount(), 0u);
    EXPECT_TRUE(display.changes.empty());

    const AppProfileAnswer refused = follower.CarryOut(SetRuleRequest("gedit", 2));
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.result.reason, "the utility is ending");
    // The one rule left is that for game.exe from SetUp, so the refusal came before the file was
    // touched.
    EXPECT_EQ(ReadAppProfiles(ConfigPath()).size(), 1u) << "nothing written";
}

} // namespace
