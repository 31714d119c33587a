// SPDX-License-Identifier: GPL-2.0-or-later
// What the mouse's own buttons do once the utility runs: a button carrying a user macro
// plays it as key-state reports, a media key sends one consumer report, and the DPI
// switch's reported level is kept in the current profile. All through the built orbax
// and the simulated mouse's console, as a user's mouse would drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OrbaxRun.h"
#include "TempFolder.h"
#include "config/IniFile.h"

using namespace std::chrono_literals;

namespace {

constexpr auto START_TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;

// Event codes the mouse reports for buttons K3, K4 and K5.
constexpr int BUTTON_K3 = 245;
constexpr int BUTTON_K4 = 244;
constexpr int BUTTON_K5 = 246;

const std::string KEYS_RELEASED = "07 15 00 00 00 00 00 00";
const std::string BUTTONS_RELEASED = "07 16 00 FF 00 00 00 00";

class ButtonPress : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto config = install.ConfigFile();
        ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
        ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", "1"));
        ASSERT_TRUE(WriteIniString(config, "Config1", "K3", "41")); // user macro 1
        ASSERT_TRUE(WriteIniString(config, "Config1", "K4", "24")); // volume up
        ASSERT_TRUE(WriteIniString(config, "Config1", "K5", "6"));  // DPI switch
        ASSERT_TRUE(WriteIniString(config, "Config1", "DPI_LEVEL", "0"));
        TempFolder::Write(install.Folder() / "Macro_EN.dat", OneMacroFileText());

        orbax = std::make_unique<OrbaxProcess>(
            install, QStringList{QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())});
        console = std::make_unique<SimConsole>(install.SocketPath());
        ASSERT_TRUE(console->Connect(START_TIMEOUT));
        ASSERT_TRUE(console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= APPLY_REPORTS; },
                                     START_TIMEOUT));
    }

    // Presses and releases a button, then waits until `count` reports followed the apply.
    std::vector<FeatureLine> Click(int code, const std::string& value, std::size_t count)
    {
        console->Send("press " + std::to_string(code) + (value.empty() ? "" : " " + value));
        console->Send("release " + std::to_string(code));
        console->WaitFor([&](const auto& lines) { return FeaturesAfter(lines, APPLY_REPORTS).size() >= count; },
                         START_TIMEOUT);
        console->Drain(300ms); // nothing more follows
        return FeaturesAfter(console->Lines(), APPLY_REPORTS);
    }

    OrbaxInstall install;
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
};

std::vector<std::string> Bytes(const std::vector<FeatureLine>& features)
{
    std::vector<std::string> bytes;
    for (const FeatureLine& f : features)
        bytes.push_back(f.bytes);
    return bytes;
}

} // namespace

TEST_F(ButtonPress, UserMacroButton_PlaysTheMacroOnceWithTheMinimumGapThenReleasesAll)
{
    const auto played = Click(BUTTON_K3, "", 6);

    ASSERT_EQ(Bytes(played), (std::vector<std::string>{"07 15 04 00 00 00 00 00", KEYS_RELEASED,
                                                       "07 15 05 00 00 00 00 00", KEYS_RELEASED,
                                                       BUTTONS_RELEASED, KEYS_RELEASED}));
    const long delaysUs[] = {0, 0, 30000, 0}; // less than the minimum, then 30 ms
    for (std::size_t e = 0; e < std::size(delaysUs); ++e)
        EXPECT_GE(played[e + 1].micros - played[e].micros, ShortestPlayedGapUs(delaysUs[e])) << "after event " << e;
    EXPECT_TRUE(orbax->IsRunning());
}

TEST_F(ButtonPress, MediaKeyButton_SendsOneConsumerReport)
{
    const auto sent = Click(BUTTON_K4, "", 1);
    EXPECT_EQ(Bytes(sent), std::vector<std::string>{"07 17 00 E9 00 00 00 00"});
}

TEST_F(ButtonPress, DpiSwitch_KeepsTheReportedLevelInTheCurrentProfile)
{
    const auto sent = Click(BUTTON_K5, "2", 0);
    EXPECT_TRUE(sent.empty()) << "the mouse switched by itself; nothing is sent back";
    EXPECT_TRUE(WaitForIniValue(install.ConfigFile(), "Config1", "DPI_LEVEL", "2", START_TIMEOUT));
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Config6", "DPI_LEVEL", 16), "0") << "the applied copy waits";
}
