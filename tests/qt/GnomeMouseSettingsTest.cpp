// SPDX-License-Identifier: GPL-2.0-or-later
// The GNOME backend where GNOME's settings cannot be used: each case runs in a child
// process of its own, because GIO reads its schema folders and backend once per process.
// A get must fail (so nothing is set), and nothing may end the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TempFolder.h"
#include "platform/pointer/GnomeMouseSettings.h"

namespace {

// Exit code 0 when both gets fail and the set is refused, 1 otherwise.
[[noreturn]] void ExitWithGetsFailing()
{
    GnomeMouseSettings gnome;
    int value = 0;
    const bool refused = !gnome.GetPointerSpeed(value) && !gnome.SetPointerSpeed(14) &&
                         !gnome.GetWheelScrollLines(value);
    std::exit(refused ? 0 : 1);
}

// A schema of GNOME's mouse settings as a hand-edited or foreign copy might have it.
void CompileMouseSchema(const std::filesystem::path& folder, const char* speedType)
{
    TempFolder::Write(folder / "org.gnome.desktop.peripherals.gschema.xml",
                      std::string("<schemalist><schema id='org.gnome.desktop.peripherals.mouse' "
                                  "path='/org/gnome/desktop/peripherals/mouse/'><key name='speed' type='") +
                          speedType + "'><default>" + (speedType[0] == 'd' ? "0.0" : "'fast'") +
                          "</default></key></schema></schemalist>");
    const std::string command = "glib-compile-schemas " + folder.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
}

class GnomeMouseSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    TempFolder schemas;
};

} // namespace

TEST_F(GnomeMouseSettingsTest, NoSchema_GetsFail)
{
    EXPECT_EXIT(
        {
            setenv("XDG_DATA_DIRS", schemas.Path().c_str(), 1);
            setenv("GSETTINGS_SCHEMA_DIR", schemas.Path().c_str(), 1);
            setenv("GSETTINGS_BACKEND", "memory", 1);
            ExitWithGetsFailing();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GnomeMouseSettingsTest, SpeedOfAnotherType_GetsFailInsteadOfEndingTheProgram)
{
    CompileMouseSchema(schemas.Path(), "s");
    EXPECT_EXIT(
        {
            setenv("XDG_DATA_DIRS", "/nonexistent", 1);
            setenv("GSETTINGS_SCHEMA_DIR", schemas.Path().c_str(), 1);
            setenv("GSETTINGS_BACKEND", "memory", 1);
            ExitWithGetsFailing();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GnomeMouseSettingsTest, SettingsThatAreNeverStored_GetsFail)
{
    CompileMouseSchema(schemas.Path(), "d");
    EXPECT_EXIT(
        {
            setenv("XDG_DATA_DIRS", "/nonexistent", 1);
            setenv("GSETTINGS_SCHEMA_DIR", schemas.Path().c_str(), 1);
            setenv("GSETTINGS_BACKEND", "memory", 1); // no dconf: writes would go nowhere
            ExitWithGetsFailing();
        },
        ::testing::ExitedWithCode(0), "");
}
