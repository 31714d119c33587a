// SPDX-License-Identifier: GPL-2.0-or-later
// Where a start keeps its files: one folder for a build or --app-folder, the user's
// config folder for an installed copy, seeded once and never overwritten.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "TempFolder.h"
#include "config/AppPaths.h"
#include "config/ConfigStore.h"
#include "config/DesktopLanguage.h"
#include "config/TextEncoding.h"

namespace fs = std::filesystem;

// The expected results show an order of precedence: the option, then a skins folder beside the
// program, then share/orbax next to the program's bin folder. The first two use one folder for
// settings and data; the installed layout splits them.
TEST(AppFolders, BuildFolderOptionOrInstalledLayout)
{
    TempFolder root;
    const fs::path build = root.Path() / "build", bin = root.Path() / "usr" / "bin";
    // The skins folders tell the layouts apart. bin gets none, so a start from there has to find
    // usr/share/orbax/skins instead.
    fs::create_directories(build / "skins");
    fs::create_directories(bin);
    fs::create_directories(root.Path() / "usr" / "share" / "orbax" / "skins");
    const fs::path data = root.Path() / "usr" / "share" / "orbax";

    const struct {
        const char* name;
        fs::path exe, option;
        const char *xdg, *home;
        // Empty means that no usable pair of folders exists: either no data was found, or an
        // installed copy has neither an absolute XDG_CONFIG_HOME nor a home to keep settings in.
        std::optional<AppFolders> expected;
    } cases[] = {
        {"--app-folder wins", bin, "/opt/o", "/x", "/h", AppFolders{"/opt/o", "/opt/o", false}},
        {"skin beside the program", build, {}, "/x", "/h", AppFolders{build, build, false}},
        {"installed, XDG_CONFIG_HOME", bin, {}, "/x", "/h", AppFolders{"/x/orbax", data, true}},
        {"installed, no XDG_CONFIG_HOME", bin, {}, nullptr, "/h", AppFolders{"/h/.config/orbax", data, true}},
        {"installed, relative XDG_CONFIG_HOME ignored", bin, {}, "rel", "/h", AppFolders{"/h/.config/orbax", data, true}},
        {"installed, no home at all", bin, {}, "", nullptr, std::nullopt},
        {"no data anywhere", root.Path(), {}, "/x", "/h", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two environment values are passed in as arguments, so the cases do not depend on the
        // session the tests run in.
        const auto got = ChooseAppFolders(c.exe, c.option, c.xdg, c.home);
        // Stops the test on a mismatch, because the lines below dereference c.expected whenever
        // got holds a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->settings, c.expected->settings);
            EXPECT_EQ(got->data, c.expected->data);
            EXPECT_EQ(got->installed, c.expected->installed);
        }
    }
}

TEST(AppFolders, SeedingCopiesMissingUserFilesOnly)
{
    TempFolder data, config;
    // The shipped file has no VER_SEL line, so the one expected after seeding can only come from
    // the language argument.
    TempFolder::Write(data / "config.ini", "[Init]\nCurConfig=1\n");
    TempFolder::Write(data / "Macro_EN.dat", "shipped");
    TempFolder::Write(data / "constMacro.dat", "constant");
    const AppFolders folders{config.Path() / "orbax", data.Path(), true};
    fs::create_directories(folders.settings);
    // The user's file is there before the first seeding, as it would be if an earlier start had
    // been cut short. An existing settings folder must not count as proof that seeding is done.
    TempFolder::Write(folders.settings / "Macro_EN.dat", "the user's own");

    ASSERT_TRUE(SeedUserSettings(folders, true));

    EXPECT_EQ(TempFolder::Read(folders.settings / "config.ini"), "[Init]\nCurConfig=1\nVER_SEL=1\n");
    EXPECT_EQ(TempFolder::Read(folders.settings / "Macro_EN.dat"), "the user's own");
    EXPECT_FALSE(fs::exists(folders.settings / "Macro_CN.dat")) << "nothing shipped, nothing made up";
    EXPECT_FALSE(fs::exists(folders.settings / "constMacro.dat")) << "product data stays shared";

    TempFolder::Write(folders.settings / "config.ini", "changed");
    // The other language is passed on purpose: had the existing config.ini been opened for the
    // language step, a VER_SEL=0 would turn up in it.
    ASSERT_TRUE(SeedUserSettings(folders, false));
    EXPECT_EQ(TempFolder::Read(folders.settings / "config.ini"), "changed");

    // A file where the folder should be: no settings folder can be made.
    TempFolder::Write(config / "blocked", "");
    EXPECT_FALSE(SeedUserSettings({config.Path() / "blocked", data.Path(), true}, true));
}

// A full disk at the first start (here: a file size limit, which binds root too): each
// file is seeded whole or not at all, the failure is said, and a later start with room
// seeds what is still missing.
TEST(AppFolders, SeedingThatFailsLeavesNoPartFileAndALaterStartCompletesIt)
{
    TempFolder data, config;
    // VER_SEL=1 is already in place, so seeding for English gives back the same 29 bytes, which
    // fit under the limit set below.
    const std::string small = "[Init]\nCurConfig=1\nVER_SEL=1\n";
    // 16236 bytes is more than the 12288 allowed below, so writing either macro file starts well
    // and breaks off in the middle.
    const std::string big(16236, 'm');
    TempFolder::Write(data / "config.ini", small);
    TempFolder::Write(data / "Macro_CN.dat", big);
    TempFolder::Write(data / "Macro_EN.dat", big);
    const AppFolders folders{config.Path() / "orbax", data.Path(), true};

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, the write that crosses the limit
    // returns an error that the seeding can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Lowering just the soft limit lets an ordinary user raise it again afterwards; a lowered hard
    // limit could not be undone without privileges.
    limit.rlim_cur = 12288;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string failed;
    // The result is kept and checked later: an ASSERT here would leave the test with the limit and
    // the ignored signal still in force for the tests that follow.
    const bool made = SeedUserSettings(folders, true, &failed);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // True although two files failed: the return value does not stand for each copy. The files
    // that could not be seeded are named in the string.
    ASSERT_TRUE(made);
    EXPECT_EQ(TempFolder::Read(folders.settings / "config.ini"), small);
    EXPECT_FALSE(fs::exists(folders.settings / "Macro_CN.dat"));
    EXPECT_FALSE(fs::exists(folders.settings / "Macro_EN.dat"));
    EXPECT_NE(failed.find("Macro_CN.dat"), std::string::npos) << failed;
    EXPECT_NE(failed.find("Macro_EN.dat"), std::string::npos) << failed;
    // Counting the entries finds a leftover under whatever name; config.ini is the one that may be
    // there.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folders.settings))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporaries left";

    // The string still holds the two names from the failed start, so this call has to empty it as
    // well as copy the files.
    ASSERT_TRUE(SeedUserSettings(folders, true, &failed));
    EXPECT_TRUE(failed.empty()) << failed;
    EXPECT_EQ(TempFolder::Read(folders.settings / "Macro_CN.dat"), big);
    EXPECT_EQ(TempFolder::Read(folders.settings / "Macro_EN.dat"), big);
}

// The first start speaks the desktop's language; the user's later choice is never undone.
TEST(AppFolders, SeededSettingsTakeTheDesktopsLanguage_KeptOnesStay)
{
    TempFolder data, config;
    // CRLF line ends, a comment and a second section are there to show that changing one value
    // leaves the bytes around it alone.
    TempFolder::Write(data / "config.ini", "; shipped\r\n[Init]\r\nCurConfig=1\r\nVER_SEL=1\r\n[Settings]\r\nA=b\r\n");
    const AppFolders folders{config.Path() / "orbax", data.Path(), true};

    ASSERT_TRUE(SeedUserSettings(folders, false));
    EXPECT_EQ(TempFolder::Read(folders.settings / "config.ini"),
              "; shipped\r\n[Init]\r\nCurConfig=1\r\nVER_SEL=0\r\n[Settings]\r\nA=b\r\n")
        << "only the language changes";

    ASSERT_TRUE(SeedUserSettings(folders, true)); // a later start in an English session
    EXPECT_EQ(ReadLanguage(folders.settings / "config.ini"), 0);
}

TEST(AppFolders, SeededLanguageKeepsAUtf16File)
{
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop: 2 bytes of byte order mark and 7 characters of 2 bytes each make 16.
    const std::string shipped = std::string("\xFF\xFE[\0I\0n\0i\0t\0]\0\n\0", 16);
    const std::string seeded = WithLanguage(shipped, false);
    EXPECT_EQ(seeded.substr(0, 2), "\xFF\xFE");
    // Decoding the whole result proves that the added line is UTF-16 too. Single-byte text
    // appended to the file would not decode to these characters.
    EXPECT_EQ(DecodeFileBytes(seeded).text, "[Init]\nVER_SEL=0\n");
}

// The variables are asked in the order LC_ALL, LC_MESSAGES, LANG, and the first that is neither
// null nor empty settles the answer, even when a later one names Chinese. With LC_ALL "C" and LANG
// "zh_CN.UTF-8" the desktop wants English.
TEST(DesktopLanguage, ChineseForZhLocalesOnly_FirstSetVariableDecides)
{
    const struct {
        const char *all, *messages, *lang;
        bool english;
    } cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", false},
        {nullptr, nullptr, "zh_TW.UTF-8", false},
        {nullptr, nullptr, "zh", false},
        {nullptr, nullptr, "en_US.UTF-8", true},
        {nullptr, nullptr, "zu_ZA.UTF-8", true},   // Zulu, not Chinese
        {nullptr, nullptr, "zhx", true},           // no such locale: not "zh"
        {nullptr, nullptr, nullptr, true},         // nothing set: the C locale
        {nullptr, nullptr, "C.UTF-8", true},
        {"", "", "zh_CN.UTF-8", false},            // empty counts as unset
        {"en_GB.UTF-8", nullptr, "zh_CN.UTF-8", true},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", false},
        {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", true}, // LC_ALL overrides everything
        {nullptr, nullptr, "zh_SG@pinyin", false},
    };
    for (const auto& c : cases) {
        // A null pointer must not be added to a std::string, so an unset variable is shown as "-",
        // which also keeps it apart from an empty one in the trace.
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " / " + (c.messages ? c.messages : "-") + " / "
                     + (c.lang ? c.lang : "-"));
        EXPECT_EQ(DesktopWantsEnglish(c.all, c.messages, c.lang), c.english);
    }
}
