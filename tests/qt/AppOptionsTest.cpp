// SPDX-License-Identifier: GPL-2.0-or-later
// The command line: the folder and simulated-mouse forms, one-shot commands and their
// values, what is refused, and what is left to Qt.
#include <gtest/gtest.h>

#include <optional>

#include "app/qt/AppOptions.h"
#include "app/qt/OneShotCommands.h"
#include "device/InstanceProtocol.h"

// Argument lists go through ParseAppOptions, which returns either filled-in options or nothing
// plus an error text, and the tests check both outcomes. The same parse covers plain switches,
// one-shot commands, the --app-profile requests and the options Qt handles itself. The last test
// covers ArgumentText and ArgumentBytes, the conversion that lets an --app-profile id be judged by
// its original bytes. The tests share no state, so each can run alone.
TEST(AppOptions, ParsesFolderAndSimulatedMouseForms)
{
    struct Case {
        QStringList args;
        QString folder;
        bool simulate;
        QString socket;
        bool absent;
    };
    // A braced {} in a QString column also matches an empty string, since Qt's == treats null and
    // empty strings as equal. The folder is accepted as a separate argument or after "=", and "/x
    // y" keeps its space.
    const Case cases[] = {
        {{}, {}, false, {}, false},
        {{"--app-folder", "/opt/orbax"}, "/opt/orbax", false, {}, false},
        {{"--app-folder=/x y"}, "/x y", false, {}, false},
        {{"--simulate-mouse"}, {}, true, {}, false},
        {{"--simulate-mouse=/run/m.sock", "--sim-absent"}, {}, true, "/run/m.sock", true},
    };
    for (const Case& c : cases) {
        QString error;
        const auto options = ParseAppOptions(c.args, &error);
        // The assertion leaves the test on a refusal, so the dereferences below never touch an
        // empty result.
        ASSERT_TRUE(options.has_value()) << c.args.join(' ').toStdString() << ": " << error.toStdString();
        EXPECT_EQ(options->appFolder, c.folder);
        EXPECT_EQ(options->simulateMouse, c.simulate);
        EXPECT_EQ(options->simulateSocket, c.socket);
        EXPECT_EQ(options->simulateAbsent, c.absent);
    }
}

TEST(AppOptions, OneShotCommandsAndTheirValues)
{
    QString error;
    auto o = ParseAppOptions({"--apply-profile", "3"}, &error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->applyProfile, 3);
    o = ParseAppOptions({"--apply-profile=5", "--simulate-mouse"}, &error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->applyProfile, 5);
    EXPECT_TRUE(o->simulateMouse);
    o = ParseAppOptions({"--show-profile"}, &error);
    ASSERT_TRUE(o);
    // Zero cannot be mistaken for a chosen profile, because --apply-profile refuses 0 as a number.
    EXPECT_EQ(o->showProfile, 0) << "no number: the current profile";
    // The number is optional, so the parser has to look at the next argument without consuming it;
    // otherwise --app-folder would be lost and "/x" left over.
    o = ParseAppOptions({"--show-profile", "--app-folder", "/x"}, &error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->showProfile, 0) << "the next option is not the number";
    EXPECT_EQ(o->appFolder, "/x");
    o = ParseAppOptions({"--show-profile", "4"}, &error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->showProfile, 4);
    o = ParseAppOptions({"--autostart", "off", "--app-folder", "/x"}, &error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->autostart, false);
    o = ParseAppOptions({"--hidden"}, &error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->hidden);
    EXPECT_FALSE(o->waitForMouse) << "an interactive start needs the mouse";
    o = ParseAppOptions({"--hidden", "--wait-for-mouse"}, &error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->waitForMouse);
    EXPECT_FALSE(IsOneShotCommand(*o)) << "a start with a window";
}

TEST(AppOptions, RejectsUnknownOptionsAndMissingValues)
{
    // The numbers 0 and 6 sit just outside the accepted profiles, and "2x" shows that the whole
    // value must be numeric. --sim-absent is refused without --simulate-mouse, two commands cannot
    // be combined, and -platform and -display need a value even though Qt uses them.
    for (const QStringList& args :
         {QStringList{"--bogus"}, QStringList{"--app-folder"}, QStringList{"--sim-absent"},
          QStringList{"--apply-profile"}, QStringList{"--apply-profile", "0"}, QStringList{"--apply-profile", "6"},
          QStringList{"--apply-profile", "2x"}, QStringList{"--show-profile", "9"}, QStringList{"--autostart", "yes"},
          QStringList{"--version", "--help"}, QStringList{"--apply-profile", "1", "--show-profile"},
          QStringList{"-platform"}, QStringList{"--hidden", "-display"}, QStringList{"-bogus"}}) {
        // A fresh string for each case, so a non-empty error must come from this parse and not
        // from the one before.
        QString error;
        EXPECT_FALSE(ParseAppOptions(args, &error).has_value()) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(AppOptions, QtsOwnOptionsAreLeftToQt_PlatformAndDisplayRecorded)
{
    QString error;
    // The program's own --hidden and -h sit among Qt's options to show that parsing goes on past
    // them. The list mixes an option without a value (-reverse), one with "=", and ones whose
    // value is the next argument, so a wrong count would swallow or misread a neighbour.
    const auto o = ParseAppOptions({"-platform", "offscreen", "--hidden", "-display", ":7", "-reverse", "-style=fusion",
                                    "--style", "fusion", "-qwindowtitle", "T", "-h"},
                                   &error);
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_EQ(o->qtPlatform, "offscreen");
    EXPECT_EQ(o->qtDisplay, ":7");
    EXPECT_TRUE(o->hidden);
    EXPECT_TRUE(o->help) << "-h is --help";
}

TEST(AppOptions, UsageSaysWhatTheProgramIsAndNamesEachOptionOneWay)
{
    const QString usage = AppUsage();
    EXPECT_TRUE(usage.startsWith("orbax: the settings and macros utility of the ORBAX USB gaming mouse"));
    EXPECT_TRUE(usage.contains("-h, --help"));
    EXPECT_TRUE(usage.contains("--simulate-mouse[=SOCKET]"));
    // "SOCKET]" does not contain "SOCK]", so this fails only on the shortened spelling.
    EXPECT_FALSE(usage.contains("SOCK]")) << "the socket is SOCKET everywhere";
    EXPECT_TRUE(usage.contains("-platform NAME"));
}

TEST(AppProfileOption, TakesListSetAndRemove_RefusesBadIdsAndProfiles)
{
    using Kind = InstanceRequest::Kind;
    struct Case {
        QStringList args;
        Kind kind; // Invalid: refused
    };
    // Refusals cover missing, surplus and out-of-range arguments, empty ids and ids with "=" or
    // brackets. FF and FE never occur in UTF-8, and C0 AF is an overlong form of "/", so both ids
    // are refused, while the well-formed C3 A4 is accepted.
    const Case cases[] = {
        {{"--app-profile", "list"}, Kind::ListRules},
        {{"--app-profile=list"}, Kind::ListRules},
        {{"--app-profile", "set", "game.exe", "3"}, Kind::SetRule},
        {{"--app-profile", "remove", "Steam App"}, Kind::RemoveRule},
        {{"--app-profile"}, Kind::Invalid},
        {{"--app-profile", "add", "x", "1"}, Kind::Invalid},
        {{"--app-profile", "set", "game.exe"}, Kind::Invalid},
        {{"--app-profile", "set", "game.exe", "6"}, Kind::Invalid},
        {{"--app-profile", "set", "game.exe", "x"}, Kind::Invalid},
        {{"--app-profile", "set", "a=b", "1"}, Kind::Invalid},
        {{"--app-profile", "set", "", "1"}, Kind::Invalid},
        {{"--app-profile", "remove"}, Kind::Invalid},
        {{"--app-profile", "remove", "[x]"}, Kind::Invalid},
        {{"--app-profile", "set", "game.exe", "3", "extra"}, Kind::Invalid},
        {{"--app-profile", "list", "--apply-profile", "1"}, Kind::Invalid},
        {{"--app-profile", "set", ArgumentText("bad\xFF\xFEid"), "3"}, Kind::Invalid},
        {{"--app-profile", "remove", ArgumentText("\xC0\xAF")}, Kind::Invalid},
        {{"--app-profile", "set", ArgumentText("spiel\xC3\xA4"), "3"}, Kind::SetRule},
    };
    for (const Case& c : cases) {
        QString error;
        const auto options = ParseAppOptions(c.args, &error);
        const std::string name = c.args.join(' ').toStdString();
        // Invalid only marks a row that must be refused; there are no options to inspect, so the
        // loop moves on after checking for a one-line error.
        if (c.kind == Kind::Invalid) {
            EXPECT_FALSE(options) << name;
            EXPECT_FALSE(error.isEmpty()) << name;
            EXPECT_FALSE(error.contains('\n')) << name;
            continue;
        }
        ASSERT_TRUE(options) << name << ": " << error.toStdString();
        ASSERT_TRUE(options->appProfile) << name;
        EXPECT_EQ(options->appProfile->kind, c.kind) << name;
    }
    QString error;
    // The table compares only the kind, so the id and profile number are checked here.
    const auto set = ParseAppOptions({"--app-profile", "set", "game.exe", "3"}, &error);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->appProfile->appId, "game.exe");
    EXPECT_EQ(set->appProfile->profile, 3);
    const auto bad = ParseAppOptions({"--app-profile", "set", ArgumentText("bad\xFF\xFEid"), "3"}, &error);
    EXPECT_FALSE(bad);
    // Pins the reason for the refusal, which the table leaves open.
    EXPECT_TRUE(error.contains(QLatin1String("not valid UTF-8"))) << error.toStdString();
}

// An argument's bytes survive the trip through Qt's text whatever they are, so an id is
// checked as the user gave it (not with U+FFFD for its odd bytes).
TEST(AppOptions, ArgumentText_KeepsTheBytesOfAnyArgument)
{
    // C3 alone is a cut-off sequence, and ED B2 80 spells the surrogate U+DC80, which UTF-8
    // forbids. EF BF BD is a genuine U+FFFD and must come back as itself, not as a sign of damage.
    for (const char* bytes : {"game.exe", "", "spiel\xC3\xA4 \xF0\x9F\x8E\xAE", "bad\xFF\xFEid", "\xC3",
                              "\xED\xB2\x80", "\xEF\xBF\xBD"}) {
        EXPECT_EQ(ArgumentBytes(ArgumentText(bytes)), bytes) << bytes;
    }
    // A round trip alone would also pass for a mapping of each byte to its own character; this
    // requires C3 A4 to become the single character U+00E4.
    EXPECT_EQ(ArgumentText("spiel\xC3\xA4"), QStringLiteral("spiel\u00E4"));
}
