// SPDX-License-Identifier: GPL-2.0-or-later
// The product data shipped beside the program: config.ini and the macro files, read with
// the program's own loaders.
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/DeviceSettings.h"
#include "config/FunctionCodes.h"
#include "config/IniFile.h"
#include "config/ProfileConfig.h"
#include "macros/MacroFile.h"
#include "macros/MacroSlot.h"
#include "SeamsFixture.h"

namespace {

// Reads the copies in the source tree, so a bad edit to the data fails here before it is
// installed. Profiles load into the global g_Config and macros into global tables, so each check
// has to follow its own load. Where two sources must agree, such as profile 1 and the built-in
// defaults, or a stored macro and the encoder's output, the tests compare them with each other.
const std::filesystem::path SOURCE = ORBAX_SOURCE_DIR;
// Built from SOURCE, so it must stay below it: constants in one file are initialised in the order
// they are written.
const std::filesystem::path CONFIG = SOURCE / "data" / "config.ini";

class ShippedDataTest : public SeamsFixture {};

// Stricter than what an import accepts. Shipped profiles may not use code 0 or 7 to 10, whereas an
// imported record only has to stay between 0 and FUNCTION_CODE_MAX.
void ExpectInRange(const ProfileConfig& c, const std::string& section)
{
    SCOPED_TRACE(section);
    for (int32_t k : c.K) {
        EXPECT_TRUE(k >= 1 && k <= 52 && !(k >= 7 && k <= 10)) << k;
    }
    bool primary = false;
    // The comparison is evaluated before the |=, so one matching button is enough and later ones
    // cannot undo it.
    for (int32_t k : c.K)
        primary |= k == FUNC_BUTTON1;
    EXPECT_TRUE(primary) << "no button left on the primary click";
    EXPECT_TRUE(c.DPI_LEVEL >= 0 && c.DPI_LEVEL < 4);
    EXPECT_EQ(c.DPI_SET_EN[c.DPI_LEVEL], 1) << "the current level is enabled";
    for (int j = 0; j < 4; ++j)
        EXPECT_LE(c.DPI_SET[j], 11);
    EXPECT_LE(c.LED_STATUS, 3);
    EXPECT_LE(c.DPI_SPEED, 9);
    EXPECT_LE(c.WHEEL_SPEED, 9);
    EXPECT_LE(c.USB_SPEED, 3);
    EXPECT_TRUE(c.FIRE_TIME >= 0 && c.FIRE_TIME <= 300);
}

TEST_F(ShippedDataTest, ConfigIni_StartsOnProfileOneInEnglishWithTheMouseIds)
{
    EXPECT_EQ(ReadCurConfig(CONFIG), 1);
    EXPECT_EQ(ReadLanguage(CONFIG), 1);
    EXPECT_EQ(ReadDeviceVendorId(CONFIG), 0x18F8);
    EXPECT_EQ(ReadDeviceProductId(CONFIG), 0x1286);
    EXPECT_EQ(ReadSetting(CONFIG, kWebSiteUrlKey), "");
    EXPECT_EQ(ReadSetting(CONFIG, kCalculatorCommandKey), "");
    EXPECT_EQ(ReadSetting(CONFIG, kTerminalCommandKey), "");
}

TEST_F(ShippedDataTest, ConfigIni_ProfilesAndPresetsAreCompleteAndInRange)
{
    SetBuiltInDefaults();
    // Copied before LoadProfile overwrites the global. MACRO_MODE2 is then set by hand, so the
    // comparison does not depend on what g_Config held earlier.
    ProfileConfig defaults = g_Config;
    defaults.MACRO_MODE2 = 0;
    LoadProfile(CONFIG, 1, false);
    EXPECT_EQ(g_Config, defaults) << "profile 1 ships as the built-in defaults";

    for (int number = 1; number <= 5; ++number) {
        for (int fromReset : {0, 1}) {
            if (number == 1 && fromReset)
                continue; // no preset for profile 1
            for (int english : {0, 1}) {
                // Set before the section name is worked out, because the preset for profile 5 has
                // a separate English section.
                VER_SEL = english;
                const std::string section = ProfileSectionName(number, fromReset);
                // Every key present: a missing key would read as 0 and pass the range check.
                for (const char* key : {"K0", "K5", "DPI_LEVEL", "WHEEL_STATUS", "MACRO_MODE2", "DPI_SET3",
                                        "DPI_SET_EN3", "LED_STATUS", "DPI_SPEED", "WHEEL_SPEED", "USB_SPEED",
                                        "FIRE_TIME"})
                    EXPECT_FALSE(ReadIniString(CONFIG, section, key, 16).empty()) << section << " " << key;
                LoadProfile(CONFIG, number, fromReset);
                ExpectInRange(g_Config, section);
                if (!fromReset) { // a fresh install: each profile starts as its preset
                    // A copy is needed, since loading the preset overwrites g_Config.
                    const ProfileConfig profile = g_Config;
                    if (number > 1) {
                        LoadProfile(CONFIG, number, true);
                        EXPECT_EQ(profile, g_Config) << section;
                    }
                }
            }
        }
    }
}

// The count and the first name together show that the right file was read into the right table.
struct MacroFileCase {
    const char* path;
    MacroTable table;
    int count;
    const char16_t* firstName;
};

TEST_F(ShippedDataTest, MacroFiles_LoadWithTheProgramsLoaderAndWriteBackUnchanged)
{
    const MacroFileCase files[] = {
        {"data/constMacro.dat", MacroTable::Const, 8, u"Copy"},
        {"data/Macro_EN.dat", MacroTable::User, 5, u"Skill combo QWER"},
        {"data/Macro_CN.dat", MacroTable::User, 5, u"技能连招 QWER"},
        {"skins/INI_EN/defMacro.dat", MacroTable::User, 5, u"Skill combo QWER"},
        {"skins/INI_CN/defMacro.dat", MacroTable::User, 5, u"技能连招 QWER"},
    };
    for (const MacroFileCase& f : files) {
        SCOPED_TRACE(f.path);
        // Without this, macros left by the previous file could satisfy the checks for a file that
        // failed to load.
        ResetMacroTables();
        const auto path = SOURCE / f.path;
        LoadMacroFile(path, f.table);
        const bool user = f.table == MacroTable::User;
        // Must hold before the loop below, which walks f.count slots.
        ASSERT_EQ(user ? g_nMacroCount : g_nConstMacroCount, f.count);
        const MacroSlot* slots = user ? g_UserMacros : g_ConstMacros;
        EXPECT_EQ(std::u16string(slots[0].szName), f.firstName);
        for (int i = 0; i < f.count; ++i) {
            const MacroSlot& m = slots[i];
            SCOPED_TRACE(i);
            EXPECT_NE(m.szName[0], u'\0');
            EXPECT_GT(m.nEventCount, 0);
            int held = 0; // every press is released again, so nothing stays down
            for (int e = 0; e < m.nEventCount; ++e) {
                // The sum below treats whatever is not a press as a release, so other event types
                // have to be ruled out first.
                ASSERT_TRUE(m.Events[e].type == MACRO_EVENT_DOWN || m.Events[e].type == MACRO_EVENT_UP);
                EXPECT_GE(m.Delay(e), 10);
                // Press, press, release, release runs 1, 2, 1, 0. A value below 0 would mean a
                // release with no press before it. The count is a total over all keys.
                held += m.Events[e].type == MACRO_EVENT_DOWN ? 1 : -1;
                EXPECT_GE(held, 0);
            }
            EXPECT_EQ(held, 0);
            // The stored value is exactly what the program's writer makes of the slot.
            EXPECT_EQ(EncodeMacroSlot(m), ReadIniString(path, "Macros", std::to_string(i), MACRO_VALUE_CHARS + 1));
        }
    }
    // The loader reports a missing file through the host, so an empty list shows that none of the
    // loads complained.
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
