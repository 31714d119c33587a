// SPDX-License-Identifier: GPL-2.0-or-later
#include "OrbaxOnX.h"

#include "TempFolder.h"
#include "config/IniFile.h"

// Brings the program up step by step and reads its reports back. Settings and the macro file are
// written before the process starts, so that they apply to this run. The console must be connected
// and the 13 start-up reports in before the user looks for the window, so tests begin from a
// settled state. A failed assertion here returns only from Start(), not from the test that called
// it.
void OrbaxOnX::Start(const std::string& userMacros, const QStringList& environment)
{
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    const auto config = install.ConfigFile();
    ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
    ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", "1"));
    ASSERT_TRUE(WriteIniString(config, "Config1", "K3", "41"));
    TempFolder::Write(install.Folder() / "Macro_EN.dat", userMacros);
    orbax = std::make_unique<OrbaxProcess>(
        install, QStringList{QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())},
        QStringList{"QT_QPA_PLATFORM=xcb", QString::fromStdString("DISPLAY=" + server.Display())} + environment);
    console = std::make_unique<SimConsole>(install.SocketPath());
    ASSERT_TRUE(console->Connect(START_TIMEOUT));
    ASSERT_TRUE(console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= APPLY_REPORTS; },
                                 START_TIMEOUT));
    user = std::make_unique<XUser>(server.Display());
    ASSERT_TRUE(user->Connected());
    ASSERT_TRUE(user->FindWindow("ORBAX GAMING MOUSE", START_TIMEOUT));
}

std::filesystem::path OrbaxOnX::MainLayout() const { return install.Folder() / "skins" / "INI_EN" / "skin_main_en.ini"; }

std::filesystem::path OrbaxOnX::AdvancedLayout() const
{
    return install.Folder() / "skins" / "INI_EN" / "skin_advance_en.ini";
}

std::vector<FeatureLine> OrbaxOnX::ReportsFrom(std::size_t first, std::size_t count)
{
    // The result is not looked at: after a timeout the caller gets what has come, and more than
    // count when more has come, so it checks the size itself.
    console->WaitFor([&](const auto& lines) { return FeaturesAfter(lines, first).size() >= count; }, START_TIMEOUT);
    return FeaturesAfter(console->Lines(), first);
}

std::string OrbaxOnX::EmptyUserMacroFile()
{
    std::string value = "114"; // 'r'
    value += "101000099000"; // 'e', 'c'
    for (int f = 6; f < 40; ++f)
        value += "000";
    value += "000001000000"; // no repeat, count 1, no events
    for (int e = 0; e < 255 * 4; ++e)
        value += "000";
    // The single macro sits under key 0, where the result of a recording is read back later.
    return "[Macros]\nmacroNum=1\n0=" + value + "\n";
}
