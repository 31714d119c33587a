// SPDX-License-Identifier: GPL-2.0-or-later
// The utility as installed and scripted: an installed copy keeps each user's settings in
// their own config folder, and the one-shot commands (--apply-profile, --show-profile,
// --autostart) do their work or fail with one line and nothing written; a start without a
// display says so in one line, and Qt's own options reach Qt.
#include <gtest/gtest.h>

#include <QProcess>

#include "config/IniFile.h"
#include "OrbaxRun.h"
#include "TempFolder.h"
#include "XvfbServer.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr auto START_TIMEOUT = 10s;
// Feature reports that one apply sends. The start-up apply brings 13, and a second apply makes 26
// in all.
constexpr std::size_t APPLY_REPORTS = 13;
// Also the path the autostart entry is expected to name.
const QString BUILT = QStringLiteral(ORBAX_BINARY_DIR "/orbax");

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// Runs a one-shot command of the built program to its end.
struct Command {
    // Stays -1 when the process did not end in time, which no expected exit code equals.
    int code = -1;
    std::string out, err;
};
// Blocks until the command ends. On a timeout the result keeps code -1 and empty texts, so checks
// on the output fail too.
Command RunCommand(const QStringList& arguments, const QStringList& environment = {}, const QString& program = BUILT)
{
    OrbaxProcess process(program, arguments, environment);
    Command result;
    if (!process.WaitForExit(START_TIMEOUT))
        return result;
    result.code = process.ExitCode();
    result.out = process.Stdout().toStdString();
    result.err = process.Stderr().toStdString();
    return result;
}

// True once at least `count` reports are in. Extra ones do not fail it, so a test that needs an
// exact number drains the console and compares the size itself.
bool WaitForReports(SimConsole& console, std::size_t count)
{
    return console.WaitFor([&](const auto&) { return console.FeatureReports().size() >= count; }, START_TIMEOUT);
}

} // namespace

TEST(InstalledCopy, SettingsGoToEachUsersConfigFolder_NotIntoThePrefix)
{
    TempFolder prefix, alice, bob, runtime;
    QProcess install;
    // Installs the build into a temporary prefix, so the program tested below is the installed
    // copy and not the one in the build folder.
    install.start("cmake", {"--install", ORBAX_BINARY_DIR, "--prefix", Q(prefix.Path())});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QString program = Q(prefix.Path() / "bin" / "orbax");
    ASSERT_TRUE(fs::exists(prefix.Path() / "share" / "orbax" / "skins" / "main_normal.jpg"));
    ASSERT_TRUE(fs::exists(prefix.Path() / "lib" / "udev" / "rules.d" / "60-orbax-mouse.rules"));
    ASSERT_TRUE(fs::exists(prefix.Path() / "share" / "applications" / "org.orbax.orbax.desktop"));

    for (const TempFolder* user : {&alice, &bob}) {
        // Both sockets lie in the same folder, so each user needs a different file name.
        const fs::path socket = runtime.Path() / (user == &alice ? "a.sock" : "b.sock");
        OrbaxProcess orbax(program, {Q("--simulate-mouse=") + Q(socket)},
                           {"XDG_CONFIG_HOME=" + Q(user->Path()), "XDG_RUNTIME_DIR=" + Q(user->Path())});
        SimConsole console(socket);
        ASSERT_TRUE(console.Connect(START_TIMEOUT)) << orbax.Stderr().toStdString();
        // The start-up apply has to be over before the files are looked for; otherwise the checks
        // could run ahead of the start.
        ASSERT_TRUE(WaitForReports(console, APPLY_REPORTS));
        EXPECT_TRUE(fs::exists(user->Path() / "orbax" / "config.ini"));
        EXPECT_TRUE(fs::exists(user->Path() / "orbax" / "Macro_EN.dat"));
        // The utility ends before the test edits alice's file below, so it cannot write to that
        // file at the same time.
        orbax.Terminate();
        EXPECT_TRUE(orbax.WaitForExit(START_TIMEOUT));
    }
    // Alice's changes stay hers; the shipped file is left as it was.
    ASSERT_TRUE(WriteIniString(alice.Path() / "orbax" / "config.ini", "Init", "CurConfig", "4"));
    // Both still hold the shipped value 1 while alice's file says 4, so neither is linked to hers.
    EXPECT_EQ(ReadIniString(bob.Path() / "orbax" / "config.ini", "Init", "CurConfig", 8), "1");
    EXPECT_EQ(ReadIniString(prefix.Path() / "share" / "orbax" / "config.ini", "Init", "CurConfig", 8), "1");
    EXPECT_FALSE(fs::exists(prefix.Path() / "bin" / "config.ini"));

    // A later start seeds nothing over what the user has.
    const Command shown = RunCommand({"--show-profile"}, {"XDG_CONFIG_HOME=" + Q(alice.Path())}, program);
    EXPECT_EQ(shown.code, 0) << shown.err;
    // rfind with position 0 can match only at the very start, so this is a prefix test. Had the
    // start seeded the file again, the profile would be 1 and not 4.
    EXPECT_EQ(shown.out.rfind("Profile 4\n", 0), 0u) << shown.out;
}

// Each test begins with the utility running and its start-up apply received, so anything beyond
// the first 13 reports comes from the test's own commands.
class RunningUtility : public ::testing::Test {
protected:
    void SetUp() override
    {
        orbax = std::make_unique<OrbaxProcess>(install, QStringList{Q("--simulate-mouse=") + Q(install.SocketPath())});
        console = std::make_unique<SimConsole>(install.SocketPath());
        ASSERT_TRUE(console->Connect(START_TIMEOUT));
        ASSERT_TRUE(WaitForReports(*console, APPLY_REPORTS));
    }
    Command Apply(const QString& profile)
    {
        // The same app folder and runtime folder as the running utility: the command must find
        // that utility's channel and work on the same settings.
        return RunCommand({"--app-folder", Q(install.Folder()), "--apply-profile", profile},
                   {"XDG_RUNTIME_DIR=" + Q(install.RuntimeDir())});
    }

    // Declared first and so destroyed last: the console and the process are gone before the folder
    // they use.
    OrbaxInstall install;
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
};

TEST_F(RunningUtility, ApplyProfile_TheRunningUtilitySendsItOnce)
{
    const Command apply = Apply("3");
    EXPECT_EQ(apply.code, 0) << apply.err;
    ASSERT_TRUE(WaitForReports(*console, 2 * APPLY_REPORTS));
    // Gives a repeated apply time to show up; without the wait, the exact count below could pass
    // too early.
    console->Drain(300ms);
    const auto reports = console->FeatureReports();
    EXPECT_EQ(reports.size(), 2 * APPLY_REPORTS) << "profile 3's reports, once";
    // Reports 0 to 12 are the start-up apply of profile 1, and 13 to 25 the command's apply of
    // profile 3.
    EXPECT_NE(std::vector(reports.begin(), reports.begin() + APPLY_REPORTS),
              std::vector(reports.begin() + APPLY_REPORTS, reports.end()))
        << "profile 3 differs from profile 1";
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Init", "CurConfig", 8), "3");
    EXPECT_TRUE(orbax->IsRunning());
}

TEST_F(RunningUtility, WrongCommands_OneLineNonZeroNothingSentOrWritten)
{
    const std::string before = TempFolder::Read(install.ConfigFile());
    // Covers numbers out of range, a value that is no number, a missing value, an unknown word and
    // an unknown option.
    const QStringList wrong[] = {{"--apply-profile", "9"}, {"--apply-profile", "x"}, {"--apply-profile"},
                                 {"--show-profile", "0"}, {"--autostart", "maybe"}, {"--bogus"}};
    for (const QStringList& args : wrong) {
        const Command c = RunCommand(QStringList{"--app-folder", Q(install.Folder())} + args,
                              {"XDG_RUNTIME_DIR=" + Q(install.RuntimeDir())});
        EXPECT_NE(c.code, 0) << args.join(' ').toStdString();
        // Also catches a command that hung: its code -1 would pass the check above, but its empty
        // error text has no newline.
        EXPECT_EQ(std::count(c.err.begin(), c.err.end(), '\n'), 1) << c.err;
    }
    // A report sent late by one of the commands would still be counted after this wait.
    console->Drain(300ms);
    EXPECT_EQ(console->FeatureReports().size(), APPLY_REPORTS);
    EXPECT_EQ(TempFolder::Read(install.ConfigFile()), before);
}

TEST(CommandLine, ApplyProfileWithoutAMouse_FailsAndWritesNothing)
{
    OrbaxInstall install;
    const std::string before = TempFolder::Read(install.ConfigFile());
    const Command c = RunCommand({"--app-folder", Q(install.Folder()), "--simulate-mouse", "--sim-absent", "--apply-profile", "2"},
                          {"XDG_RUNTIME_DIR=" + Q(install.RuntimeDir())});
    EXPECT_EQ(c.code, 1);
    EXPECT_NE(c.err.find("no ORBAX mouse"), std::string::npos) << c.err;
    // The file is compared as a whole, so a failed apply may not even move CurConfig to 2.
    EXPECT_EQ(TempFolder::Read(install.ConfigFile()), before);
}

TEST(CommandLine, ShowProfile_MatchesTheGoldenText)
{
    OrbaxInstall install;
    const Command c = RunCommand({"--app-folder", Q(install.Folder()), "--show-profile"});
    EXPECT_EQ(c.code, 0) << c.err;
    // Compared byte for byte, so a change to the wording or the layout needs the golden file
    // changed with it.
    EXPECT_EQ(c.out, TempFolder::Read(fs::path(ORBAX_SOURCE_DIR) / "tests" / "e2e" / "golden" / "show-profile.txt"));
}

TEST(CommandLine, AutostartOnThenOff_LeavesNothingBehind)
{
    TempFolder config;
    // Points the command at a temporary config folder, so the autostart folder of whoever runs the
    // tests is not touched.
    const QStringList env{"XDG_CONFIG_HOME=" + Q(config.Path())};
    const fs::path entry = config.Path() / "autostart" / "orbax.desktop";

    EXPECT_EQ(RunCommand({"--autostart", "on"}, env).code, 0);
    ASSERT_TRUE(fs::exists(entry));
    const std::string text = TempFolder::Read(entry);
    // The TryExec line contains "Exec=" and the path as well, but ends right after them, so only a
    // real Exec line with both options can match.
    EXPECT_NE(text.find("Exec=" + BUILT.toStdString() + " --hidden --wait-for-mouse\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nTryExec=" + BUILT.toStdString() + "\n"), std::string::npos) << text;

    EXPECT_EQ(RunCommand({"--autostart", "off"}, env).code, 0);
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_EQ(RunCommand({"--autostart", "off"}, env).code, 0) << "already off is fine";
}

TEST(CommandLine, HelpListsEveryOption_VersionPrintsIt)
{
    const Command help = RunCommand({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--version", "--apply-profile", "--show-profile", "--hidden", "--autostart",
                               "--app-folder", "--simulate-mouse"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const Command version = RunCommand({"--version"});
    EXPECT_EQ(version.code, 0);
    // The whole output is compared, so a new version number has to be entered here too.
    EXPECT_EQ(version.out, "orbax 1.0.0\n");
}

TEST(CommandLine, WithoutADisplay_OneLineSaysWhatToDoAndExits1)
{
    OrbaxInstall install;
    const QStringList noDisplay{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                "XDG_RUNTIME_DIR=" + Q(install.RuntimeDir())};
    const std::string advice = "; run it inside a desktop session, or use a one-shot command";
    // The second case adds DISPLAY=:987 behind the bare DISPLAY name and relies on the later entry
    // to count. Its reason differs: a display is named but cannot be opened.
    const struct {
        QStringList environment;
        std::string reason;
    } cases[] = {
        {noDisplay, "no display: DISPLAY is not set"},
        {noDisplay + QStringList{"DISPLAY=:987"}, "no display: cannot open the X display :987"},
    };
    for (const auto& c : cases) {
        const Command run = RunCommand({"--app-folder", Q(install.Folder()), "--simulate-mouse"}, c.environment);
        EXPECT_EQ(run.code, 1) << run.err;
        // A prefix test again; the newline count below then makes sure that no second line
        // follows.
        EXPECT_EQ(run.err.rfind("orbax: " + c.reason + advice, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // The one-shot commands need none.
    EXPECT_EQ(RunCommand({"--app-folder", Q(install.Folder()), "--show-profile"}, noDisplay).code, 0);
}

TEST(CommandLine, QtsPlatformAndDisplayOptionsWork)
{
    OrbaxInstall install;
    // The -display option needs a server that answers, so a private one is started and its error
    // checked first.
    XvfbServer x;
    ASSERT_TRUE(x.Error().empty()) << x.Error();
    const QStringList noDisplay{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                "XDG_RUNTIME_DIR=" + Q(install.RuntimeDir())};
    // The environment names no display, so a successful start can come only from these options.
    const QStringList qtOptions[] = {{"-platform", "offscreen"}, {"-display", QString::fromStdString(x.Display())}};
    for (const QStringList& options : qtOptions) {
        // Without the mouse the window says so and ends: proof that Qt started on that platform.
        const Command run = RunCommand(
            options + QStringList{"--app-folder", Q(install.Folder()), "--simulate-mouse", "--sim-absent"}, noDisplay);
        // A missing mouse ends the window with 0, whereas the one-shot --apply-profile answers 1
        // for it.
        EXPECT_EQ(run.code, 0) << options.join(' ').toStdString() << ": " << run.err;
        EXPECT_NE(run.err.find("Please plug-in"), std::string::npos) << run.err;
    }
}
