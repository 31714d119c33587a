// SPDX-License-Identifier: GPL-2.0-or-later
// The utility's life as a user meets it: start with the simulated mouse (one apply),
// start without a mouse (the plug-in prompt, then the end), the orderly end, a second
// start, and the mouse going away.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "config/IniFile.h"
#include "OrbaxRun.h"
#include "TempFolder.h"

using namespace std::chrono_literals;

namespace {

// Runs the program as a separate process in an installation of the test's own and judges it from
// outside: by the lines on the simulated mouse's console, the exit code, stderr and config.ini.
// Tests that need a running program connect the console and wait for the start-up apply first, so
// that later counts start from a known 13 reports. Those about a failed start have no console and
// wait for the process to end by itself. After an exit the console is drained before its last
// lines are checked, because they may still be on their way.
constexpr auto START_TIMEOUT = 10s;
// 6 buttons, 1 wheel, 4 DPI levels, 1 lighting and 1 fire time: 6 + 1 + 4 + 1 + 1 = 13.
constexpr int APPLY_REPORTS = 13;

QStringList Simulated(const OrbaxInstall& install, const std::string& socket = "mouse.sock")
{
    return {QString::fromStdString("--simulate-mouse=" + install.SocketPath(socket).string())};
}

bool HasLine(const std::vector<std::string>& lines, const std::string& wanted)
{
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// rfind with position 0 can match only at the start, so a prefix found later in a report does not
// count.
std::size_t CountCommand(const std::vector<std::string>& reports, const std::string& prefix)
{
    return static_cast<std::size_t>(std::count_if(reports.begin(), reports.end(),
                                                  [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
}

// Waits until the start-up apply has gone out: 13 reports and both system settings.
bool WaitForApply(SimConsole& console)
{
    return console.WaitFor(
        [&](const std::vector<std::string>&) {
            // The report count alone is not enough: the wheel setting is a console line but no
            // feature report, and a test that went on without it could still see it arrive later.
            return console.FeatureReports().size() >= APPLY_REPORTS && HasLine(console.Lines(), "wheel-lines 3");
        },
        START_TIMEOUT);
}

// VER_SEL picks the language before the program starts: 1 gives the English texts in the tests
// below, 0 the Chinese.
void SetLanguage(const OrbaxInstall& install, int language)
{
    ASSERT_TRUE(WriteIniString(install.ConfigFile(), "Init", "VER_SEL", std::to_string(language)));
}

// A socket file that nobody listens on, as a crashed instance leaves it.
void LeaveStaleSocket(const std::filesystem::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds; the structure was zeroed, so the path
    // stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // bind creates the file, and closing the descriptor does not remove it. Without listen, a
    // later connect to the path is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(std::filesystem::exists(path));
}

} // namespace

TEST(Lifecycle, Start_AppliesTheCurrentProfileOnceAndRecordsIt)
{
    OrbaxInstall install;
    OrbaxProcess orbax(install, Simulated(install));
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(WaitForApply(console));
    console.Drain(500ms); // nothing more follows on its own

    const auto reports = console.FeatureReports();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(APPLY_REPORTS));
    EXPECT_EQ(CountCommand(reports, "07 10 "), 6u); // the six buttons
    EXPECT_EQ(CountCommand(reports, "07 11 "), 1u); // wheel
    EXPECT_EQ(CountCommand(reports, "07 09 "), 4u); // DPI levels
    EXPECT_EQ(CountCommand(reports, "07 13 "), 1u); // lighting
    EXPECT_EQ(CountCommand(reports, "07 12 "), 1u); // fire time
    EXPECT_TRUE(orbax.IsRunning());

    // The apply recorded the profile and its applied copy.
    const auto config = install.ConfigFile();
    EXPECT_EQ(ReadIniString(config, "Init", "CurConfig", 16), "1");
    for (const char* key : {"K0", "K5", "DPI_SET3", "LED_STATUS", "FIRE_TIME"})
        EXPECT_EQ(ReadIniString(config, "Config6", key, 64), ReadIniString(config, "Config1", key, 64)) << key;
    // Two missing keys would compare equal in the loop above; this rules that out for K0.
    EXPECT_FALSE(ReadIniString(config, "Config6", "K0", 64).empty());
}

TEST(Lifecycle, StartWithoutMouse_ShowsThePromptOfTheLanguageAndEndsWithoutWriting)
{
    struct Case {
        int language;
        const char* prompt;
    };
    for (Case c : {Case{1, "Please plug-in【ORBAX】USB Mouse"}, Case{0, "请插入【ORBAX】USB鼠标"}}) {
        OrbaxInstall install;
        SetLanguage(install, c.language);
        // Taken after SetLanguage, so the comparison at the end sees only what the program wrote.
        const std::string before = TempFolder::Read(install.ConfigFile());
        OrbaxProcess orbax(install, Simulated(install) << "--sim-absent");
        ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
        EXPECT_EQ(orbax.ExitCode(), 0);
        const QString err = orbax.Stderr();
        EXPECT_TRUE(err.contains(QStringLiteral("message [orbax]: ") + QString::fromUtf8(c.prompt)))
            << err.toStdString();
        EXPECT_EQ(TempFolder::Read(install.ConfigFile()), before) << "config.ini was written";
    }
}

TEST(Lifecycle, TerminationSignal_EndsThroughExitDriver)
{
    OrbaxInstall install;
    OrbaxProcess orbax(install, Simulated(install));
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(WaitForApply(console));

    orbax.Terminate();
    ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
    EXPECT_EQ(orbax.ExitCode(), 0);
    console.Drain(300ms);
    const auto reports = console.FeatureReports();
    // The apply's 13 and one more for the exit: 14, with no other report sent on the way out.
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(APPLY_REPORTS + 1));
    EXPECT_EQ(reports.back(), "07 20 00 00 00 00 00 00"); // driver exit
    // The last line of all, settings included, so the pointer speed is put back after the exit
    // report.
    EXPECT_EQ(console.Lines().back(), "pointer-speed 10");
}

TEST(Lifecycle, SecondStart_LeavesTheFirstRunningAndEndsBeforeTouchingAnything)
{
    OrbaxInstall install;
    OrbaxProcess first(install, Simulated(install));
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(WaitForApply(console));

    // Same installation, so the same runtime folder as the first, but another socket name: were
    // that file to appear, it could only come from this process.
    OrbaxProcess second(install, Simulated(install, "second.sock"));
    ASSERT_TRUE(second.WaitForExit(START_TIMEOUT));
    EXPECT_EQ(second.ExitCode(), 0);
    // It never got as far as its mouse, let alone a window or an apply.
    EXPECT_FALSE(std::filesystem::exists(install.SocketPath("second.sock")));
    console.Drain(300ms);
    EXPECT_EQ(console.FeatureReports().size(), static_cast<std::size_t>(APPLY_REPORTS));
    EXPECT_TRUE(first.IsRunning());
}

TEST(Lifecycle, StaleInstanceSocket_DoesNotBlockAStart)
{
    OrbaxInstall install;
    // bind does not create folders, so the runtime folder has to be there before the stale socket
    // is placed in it.
    std::filesystem::create_directories(install.RuntimeDir() / "orbax");
    LeaveStaleSocket(install.RuntimeDir() / "orbax" / "CZEK_DUrudaApp");
    OrbaxProcess orbax(install, Simulated(install));
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    EXPECT_TRUE(WaitForApply(console));
    EXPECT_TRUE(orbax.IsRunning());
}

TEST(Lifecycle, Unplug_EndsTheProgram)
{
    OrbaxInstall install;
    OrbaxProcess orbax(install, Simulated(install));
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(WaitForApply(console));

    // No signal is sent here: the end has to come from the mouse's removal alone.
    console.Send("unplug");
    ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
    EXPECT_EQ(orbax.ExitCode(), 0);
    // ExitDriver ran: the pointer speed went back to what the simulated desktop had.
    console.Drain(300ms);
    EXPECT_EQ(console.Lines().back(), "pointer-speed 10");
}

TEST(Lifecycle, MissingLayoutFile_ShowsTheMessageOfTheLanguageAndEndsBeforeTheMouse)
{
    struct Case {
        int language;
        const char* layout;
        const char* message;
    };
    // Each case removes the layout of the language it selects: 1 goes with INI_EN, 0 with INI_CN.
    for (Case c : {Case{1, "INI_EN/skin_color_en.ini", "Configuration file not found"},
                   Case{0, "INI_CN/skin_color.ini", "找不到配置文件"}}) {
        OrbaxInstall install;
        SetLanguage(install, c.language);
        std::filesystem::remove(install.Folder() / "skins" / c.layout);
        OrbaxProcess orbax(install, Simulated(install));
        ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
        EXPECT_EQ(orbax.ExitCode(), 0);
        const QString err = orbax.Stderr();
        EXPECT_TRUE(err.contains(QStringLiteral("message [orbax]: ") + QString::fromUtf8(c.message)))
            << err.toStdString();
    }
}

TEST(Lifecycle, SimulatedMouseSocketThatCannotBeMade_SaysWhyAndEndsWithAFailure)
{
    struct Case {
        const char* what;
        std::string socket;
    };
    // One installation serves both cases; config.ini is read afresh in each round for the
    // comparison.
    OrbaxInstall install;
    // bind does not replace an existing file, so an ordinary one at the path stands in the
    // socket's way.
    TempFolder::Write(install.SocketPath("in-the-way"), "not a socket");
    for (const Case& c : {Case{"folder missing", "no-such-folder/mouse.sock"}, Case{"a file in the way", "in-the-way"}}) {
        const std::string before = TempFolder::Read(install.ConfigFile());
        OrbaxProcess orbax(install, Simulated(install, c.socket));
        ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT)) << c.what;
        // A socket that cannot be made counts as a failure, unlike a missing mouse or layout,
        // which end with 0.
        EXPECT_NE(orbax.ExitCode(), 0) << c.what;
        const QString err = orbax.Stderr();
        EXPECT_TRUE(err.contains(QStringLiteral("orbax: simulated mouse: "))) << c.what << ": " << err.toStdString();
        EXPECT_EQ(TempFolder::Read(install.ConfigFile()), before) << c.what << ": config.ini was written";
    }
}
