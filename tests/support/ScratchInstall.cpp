// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScratchInstall.h"

#include <sstream>

#include "TestSkin.h"

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "device/ApplyConfiguration.h"
#include "device/LedPreview.h"
#include "macros/MacroEdit.h"
#include "macros/MacroFile.h"
#include "macros/MacroSlot.h"
#include "ui/mainwindow/ProgramState.h"
#include "ui/PageState.h"
#include "ui/skin/SkinLayout.h"

namespace {

// Builds a temporary installation on disk together with the values tests expect to find in it.
// Preset() makes the profile values and SectionText() turns them into ini text, so config.ini and
// a test's expectations share one source. The macro files are made through the global macro
// tables, which are therefore reset before and after each one. The constructor resets the program
// state and sets the app folder before it writes any file, and installs the fakes last.
void WriteDefaultMacros(const std::filesystem::path& file, const std::u16string& name)
{
    ResetMacroTables();
    SetMacroName(0, name);
    g_UserMacros[0].SetRepeatCount(1);
    g_nMacroCount = 1;
    std::filesystem::create_directories(file.parent_path());
    SaveMacroFile(file);
    ResetMacroTables();
}

} // namespace

// Most values derive from n to keep the presets apart: profile 2 gets K[5] = 22 and FIRE_TIME =
// 120. English changes only K[5], DPI_SPEED and FIRE_TIME: for n = 5 they are 41, 8 and 157
// instead of 25, 5 and 150.
ProfileConfig ScratchInstall::Preset(int n, bool english)
{
    ProfileConfig c{};
    const int32_t k[BUTTON_COUNT] = {1, 2, 3, 5, 4, english ? 41 : 20 + n};
    std::copy(std::begin(k), std::end(k), c.K);
    c.DPI_LEVEL = n % DPI_LEVEL_COUNT;
    c.WHEEL_STATUS = n % 2;
    c.MACRO_MODE2 = 0;
    for (int i = 0; i < DPI_LEVEL_COUNT; ++i) {
        // Neighbouring levels lie two steps apart; the modulo keeps the value below
        // DPI_STEP_COUNT.
        c.DPI_SET[i] = static_cast<uint8_t>((n + 2 * i) % DPI_STEP_COUNT);
        c.DPI_SET_EN[i] = 1;
    }
    c.LED_STATUS = static_cast<uint8_t>(n % 4);
    c.DPI_SPEED = static_cast<uint8_t>(n + (english ? 3 : 0));
    c.WHEEL_SPEED = static_cast<uint8_t>(n);
    c.USB_SPEED = static_cast<uint8_t>(n % 4);
    c.FIRE_TIME = 100 + 10 * n + (english ? 7 : 0);
    return c;
}

std::u16string ScratchInstall::DefaultMacroName(bool english) { return english ? u"Reload" : u"换弹"; }

std::string ScratchInstall::SectionText(std::string_view section, const ProfileConfig& c)
{
    std::ostringstream out;
    out << "[" << section << "]\n";
    for (int i = 0; i < BUTTON_COUNT; ++i)
        out << "K" << i << "=" << c.K[i] << "\n";
    out << "DPI_LEVEL=" << c.DPI_LEVEL << "\nWHEEL_STATUS=" << c.WHEEL_STATUS << "\nMACRO_MODE2=" << c.MACRO_MODE2
        << "\n";
    // Widened to int because a stream writes a uint8_t as a character, not as a number.
    for (int i = 0; i < DPI_LEVEL_COUNT; ++i)
        out << "DPI_SET" << i << "=" << int{c.DPI_SET[i]} << "\nDPI_SET_EN" << i << "=" << int{c.DPI_SET_EN[i]} << "\n";
    out << "LED_STATUS=" << int{c.LED_STATUS} << "\nDPI_SPEED=" << int{c.DPI_SPEED}
        << "\nWHEEL_SPEED=" << int{c.WHEEL_SPEED} << "\nUSB_SPEED=" << int{c.USB_SPEED}
        << "\nFIRE_TIME=" << c.FIRE_TIME << "\n";
    return out.str();
}

ProfileConfig ScratchInstall::ReadSection(const std::filesystem::path& file, int number)
{
    // LoadProfile() delivers its result in g_Config, so the current value is set aside and put
    // back. No other thread may use g_Config during the call.
    const ProfileConfig saved = g_Config;
    LoadProfile(file, number, false);
    const ProfileConfig read = g_Config;
    g_Config = saved;
    return read;
}

ScratchInstall::ScratchInstall()
{
    ResetProgramState();
    SetAppFolder(Folder());

    std::string ini = "[Init]\nCurConfig=1\nVER_SEL=0\n";
    // Starts at 2: no reset section is written for profile 1.
    for (int n = 2; n <= PROFILE_COUNT; ++n)
        ini += SectionText("CfgReset" + std::to_string(n), Preset(n));
    ini += SectionText("CfgReset_EN5", Preset(5, true));
    TempFolder::Write(ConfigFile(), ini);

    TestSkin::WriteLayoutFiles(Folder());
    WriteDefaultMacros(g_strSkinDir / "INI_CN" / "defMacro.dat", DefaultMacroName(false));
    WriteDefaultMacros(g_strSkinDir / "INI_EN" / "defMacro.dat", DefaultMacroName(true));

    Install(FakeDevice{});
}

ScratchInstall::~ScratchInstall()
{
    // Runs before the members and the base are destroyed, so the folder and the fakes still exist
    // during the reset.
    ResetProgramState();
}

std::filesystem::path ScratchInstall::ConfigFile() const { return Folder() / "config.ini"; }
