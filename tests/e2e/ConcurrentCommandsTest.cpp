// SPDX-License-Identifier: GPL-2.0-or-later
// Many `orbax --app-profile` commands at once, with and without a running utility: every
// command that answers success keeps its rule, a busy utility is waited for, and the
// utility's own saves and an outside writer never lose each other's keys. Odd input:
// ids that are not UTF-8 are refused, listed ids are escaped for the terminal.
#include <gtest/gtest.h>

#include <QLocalSocket>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "OrbaxRun.h"
#include "TempFolder.h"
#include "config/AppPaths.h"
#include "config/IniFile.h"

using namespace std::chrono_literals;

namespace {

// Fifty processes that start at once on two busy cores take a while.
constexpr auto TIMEOUT = 120s;
constexpr auto START_TIMEOUT = 20s;
constexpr std::size_t APPLY_REPORTS = 13;
constexpr int COMMANDS = 50;
constexpr int BUTTON_K5 = 246;

struct Command {
    int code = -1;
    std::string out, err;
};

Command Finish(OrbaxProcess& process)
{
    Command result;
    if (process.WaitForExit(TIMEOUT))
        result = {process.ExitCode(), process.Stdout().toStdString(), process.Stderr().toStdString()};
    return result;
}

Command AppProfile(const OrbaxInstall& install, const QStringList& arguments)
{
    OrbaxProcess process(install, QStringList{"--app-profile"} + arguments);
    return Finish(process);
}

// The same command with raw bytes for an argument, as a shell passes them: Qt's process
// start would re-encode them.
Command AppProfileWithBytes(const OrbaxInstall& install, const std::string& word, const std::string& printfBytes,
                            const QStringList& rest)
{
    const QString script = "program=$0 folder=$1 word=$2; shift 2; exec \"$program\" --app-folder \"$folder\" "
                           "--app-profile \"$word\" \"$(printf '" + QString::fromStdString(printfBytes) + "')\" \"$@\"";
    OrbaxProcess process(QStringLiteral("/bin/sh"),
                         QStringList{"-c", script, QStringLiteral(ORBAX_BINARY_DIR "/orbax"),
                                     QString::fromStdString(install.Folder().string()), QString::fromStdString(word)}
                             + rest,
                         {"XDG_RUNTIME_DIR=" + QString::fromStdString(install.RuntimeDir().string())});
    return Finish(process);
}

// Starts every `set` at once and waits for all of them.
std::vector<Command> SetManyAtOnce(const OrbaxInstall& install)
{
    std::vector<std::unique_ptr<OrbaxProcess>> running;
    for (int i = 0; i < COMMANDS; ++i)
        running.push_back(std::make_unique<OrbaxProcess>(
            install, QStringList{"--app-profile", "set", QStringLiteral("app%1.exe").arg(i),
                                 QString::number(i % 5 + 1)}));
    std::vector<Command> results;
    for (auto& process : running)
        results.push_back(Finish(*process));
    return results;
}

void ExpectAllSucceededAndKept(const OrbaxInstall& install, const std::vector<Command>& results)
{
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].code, 0) << "set " << i << ": " << results[i].err;
        EXPECT_EQ(results[i].err, "") << "set " << i;
    }
    std::set<std::string> kept;
    for (const auto& [key, value] : ReadIniSection(install.ConfigFile(), "AppProfiles")) {
        kept.insert(key);
        const int i = std::stoi(key.substr(3));
        EXPECT_EQ(value, std::to_string(i % 5 + 1)) << key;
    }
    EXPECT_EQ(kept.size(), std::size_t{COMMANDS});
    const Command list = AppProfile(install, {"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), COMMANDS);
}

// A utility running on the install with the simulated mouse, its start-up apply done.
class RunningUtility {
public:
    RunningUtility(const OrbaxInstall& install)
        : process(install, {QString::fromStdString("--simulate-mouse=" + install.SocketPath().string()),
                            "--focus-source=none"}),
          console(install.SocketPath())
    {
    }
    bool Started()
    {
        return console.Connect(START_TIMEOUT)
               && console.WaitFor([](const auto& lines) { return FeaturesAfter(lines, 0).size() >= APPLY_REPORTS; },
                                  START_TIMEOUT);
    }
    OrbaxProcess process;
    SimConsole console;
};

// The lines a request on the instance channel gets back.
std::vector<std::string> AskChannel(const OrbaxInstall& install, const QByteArray& line)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString((install.RuntimeDir() / "orbax" / "CZEK_DUrudaApp").string()));
    std::vector<std::string> lines;
    if (!socket.waitForConnected(5000))
        return lines;
    socket.write(line);
    socket.waitForBytesWritten(5000);
    QByteArray received;
    while (!received.endsWith('\n') && socket.waitForReadyRead(5000))
        received += socket.readAll();
    for (const QByteArray& part : received.split('\n'))
        if (!part.isEmpty())
            lines.push_back(part.toStdString());
    return lines;
}

const std::string ODD_RULES = "[AppProfiles]\n\x1B]0;owned\x07=2\nbad\xFF\xFEid=3\ngame.exe=1\nC:\\x1b=4\n";
const std::string ODD_RULES_LISTED = "\\x1b]0;owned\\x07=2\nbad\\xff\\xfeid=3\ngame.exe=1\nC:\\\\x1b=4\n";

} // namespace

TEST(ConcurrentCommandsTest, FiftySetsAtOnceWithoutAUtility_EveryRuleKept)
{
    OrbaxInstall install;
    ExpectAllSucceededAndKept(install, SetManyAtOnce(install));
}

// More clients than the utility serves at once (16): the rest wait their turn.
TEST(ConcurrentCommandsTest, FiftySetsAtOnceThroughTheRunningUtility_AllServedAndKept)
{
    OrbaxInstall install;
    RunningUtility utility(install);
    ASSERT_TRUE(utility.Started()) << utility.process.Stderr().toStdString();
    ExpectAllSucceededAndKept(install, SetManyAtOnce(install));
    EXPECT_TRUE(utility.process.IsRunning());
}

// The utility saves the DPI level the mouse's own button chose while another process
// edits the same file: neither loses the other's change.
TEST(ConcurrentCommandsTest, UtilitySavesAndAnOutsideWriterOnOneFile_NothingLost)
{
    OrbaxInstall install;
    const auto config = install.ConfigFile();
    ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
    ASSERT_TRUE(WriteIniString(config, "Config1", "K5", "6")); // the DPI switch
    ASSERT_TRUE(WriteIniString(config, "Config1", "DPI_LEVEL", "0"));
    RunningUtility utility(install);
    ASSERT_TRUE(utility.Started()) << utility.process.Stderr().toStdString();

    // This process writes as an outside command would: under the settings folder's lock.
    const auto savedSettings = g_strAppFolder;
    const auto savedData = g_strDataFolder;
    SetAppFolder(install.Folder());
    constexpr int WRITES = 60;
    for (int i = 0; i < WRITES; ++i) {
        utility.console.Send("press " + std::to_string(BUTTON_K5) + " " + std::to_string(i % 4 == 1 ? 0 : i % 4));
        utility.console.Send("release " + std::to_string(BUTTON_K5));
        EXPECT_TRUE(WriteIniString(config, "Outside", "k" + std::to_string(i), std::to_string(i)));
    }
    SetAppFolders(savedSettings, savedData);
    // One last press once the burst is over: the utility still saves what the mouse says.
    utility.console.Drain(500ms);
    utility.console.Send("press " + std::to_string(BUTTON_K5) + " 1");
    utility.console.Send("release " + std::to_string(BUTTON_K5));
    EXPECT_TRUE(WaitForIniValue(config, "Config1", "DPI_LEVEL", "1", START_TIMEOUT));
    for (int i = 0; i < WRITES; ++i)
        EXPECT_EQ(ReadIniString(config, "Outside", "k" + std::to_string(i), 8), std::to_string(i)) << i;
}

TEST(ConcurrentCommandsTest, IdsThatAreNotUtf8_RefusedOnTheCommandLineAndTheChannel)
{
    OrbaxInstall install;
    const std::string before = TempFolder::Read(install.ConfigFile());
    for (const char* word : {"set", "remove"}) {
        const Command c = AppProfileWithBytes(install, word, "bad\\377\\376id",
                                              word == std::string("set") ? QStringList{"3"} : QStringList{});
        EXPECT_EQ(c.code, 2) << word << ": " << c.err;
        EXPECT_EQ(std::count(c.err.begin(), c.err.end(), '\n'), 1) << c.err;
        EXPECT_NE(c.err.find("the application id is not valid UTF-8 text"), std::string::npos) << c.err;
    }
    EXPECT_EQ(TempFolder::Read(install.ConfigFile()), before);

    RunningUtility utility(install);
    ASSERT_TRUE(utility.Started()) << utility.process.Stderr().toStdString();
    EXPECT_EQ(AskChannel(install, "set-rule 3 bad\xFF\xFEid\n"),
              std::vector<std::string>{"error the application id is not valid UTF-8 text"});
    // (The utility's start wrote its applied copy; no rule came with it.)
    EXPECT_TRUE(ReadIniSection(install.ConfigFile(), "AppProfiles").empty());
}

// A hand-edited file may hold anything in its ids: the list shows it escaped, whether the
// file is read directly or through the running utility.
TEST(ConcurrentCommandsTest, ListedIds_ControlCharactersAndOddBytesEscaped)
{
    OrbaxInstall install;
    std::string config = TempFolder::Read(install.ConfigFile());
    TempFolder::Write(install.ConfigFile(), config + "\n" + ODD_RULES);
    Command list = AppProfile(install, {"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, ODD_RULES_LISTED);

    RunningUtility utility(install);
    ASSERT_TRUE(utility.Started()) << utility.process.Stderr().toStdString();
    list = AppProfile(install, {"list"});
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out, ODD_RULES_LISTED);
}
