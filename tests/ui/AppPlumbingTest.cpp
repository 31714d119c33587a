// The application's plumbing: command line, one instance per user, and starting the
// calculator or terminal without a shell.
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "TestApplication.h"
#include "app/qt/AppOptions.h"
#include "app/qt/OneShotCommands.h"
#include "app/qt/SingleInstance.h"
#include "platform/ProgramLauncher.h"

// Checks start-up behaviour from the outside: option lists go through the parser, claims of the
// single instance run against each other in one process, and configured commands are resolved
// without being started. Tests that depend on the environment point it at a temporary folder, so
// neither a running copy of the application nor the programs installed on the machine can affect
// the result. This first table covers both ways to give a value, as the next argument or after an
// equals sign.
TEST(AppOptions, ParsesFolderAndSimulatedMouseForms)
{
    struct Case {
        QStringList args;
        QString folder;
        bool simulate;
        QString socket;
        bool absent;
    };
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
        ASSERT_TRUE(options.has_value()) << c.args.join(' ').toStdString() << ": " << error.toStdString();
        EXPECT_EQ(options->appFolder, c.folder);
        EXPECT_EQ(options->simulateMouse, c.simulate);
        EXPECT_EQ(options->simulateSocket, c.socket);
        EXPECT_EQ(options->simulateAbsent, c.absent);
    }
}

// Each step parses a fresh argument list into the same variable. ASSERT_TRUE comes before the
// fields are read, because an empty result must not be dereferenced.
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
    // The number is optional here, unlike for --apply-profile, and 0 stands for its absence. That
    // is unambiguous because --apply-profile shows 0 is no valid profile number.
    o = ParseAppOptions({"--show-profile"}, &error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->showProfile, 0) << "no number: the current profile";
    o = ParseAppOptions({"--show-profile", "--app-folder", "/x"}, &error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->showProfile, 0) << "the next option is not the number";
    EXPECT_EQ(o->appFolder, "/x");
    o = ParseAppOptions({"--show-profile", "4"}, &error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->showProfile, 4);
    // The value word is consumed by its option, so the --app-folder after it must still parse.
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
    // Besides unknown names and missing values, the list holds numbers just outside the range (0
    // and 6, where 5 is accepted above), a number with trailing text ("2x" must not be read as 2),
    // --sim-absent without a simulated mouse, and two commands in one call.
    for (const QStringList& args :
         {QStringList{"--bogus"}, QStringList{"--app-folder"}, QStringList{"--sim-absent"},
          QStringList{"--apply-profile"}, QStringList{"--apply-profile", "0"}, QStringList{"--apply-profile", "6"},
          QStringList{"--apply-profile", "2x"}, QStringList{"--show-profile", "9"}, QStringList{"--autostart", "yes"},
          QStringList{"--version", "--help"}, QStringList{"--apply-profile", "1", "--show-profile"}}) {
        // Declared inside the loop, so a message left by an earlier case cannot satisfy the check
        // for a later one.
        QString error;
        EXPECT_FALSE(ParseAppOptions(args, &error).has_value()) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

namespace {

// Gives each test a runtime folder of its own. The socket is created there, so a claim cannot meet
// an instance the user is really running.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_OldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(m_Folder.Path().string()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_OldRuntime); }

    TempFolder m_Folder;
    QByteArray m_OldRuntime;
};

} // namespace

TEST_F(SingleInstanceTest, SecondClaimAsksTheFirstToShow)
{
    SingleInstance first;
    ASSERT_TRUE(first.Claim());
    // Counts the requests that reach the first instance. Each refused claim must add exactly one:
    // the second instance brings it to 1, the temporary one below to 2.
    int shows = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shows; });

    SingleInstance second;
    EXPECT_FALSE(second.Claim());
    // The request travels over a socket and arrives later than Claim() returns, so the count is
    // awaited rather than read at once.
    EXPECT_TRUE(SpinUntil([&] { return shows == 1; }));
    EXPECT_FALSE(SingleInstance().Claim());
    EXPECT_TRUE(SpinUntil([&] { return shows == 2; }));
}

TEST_F(SingleInstanceTest, SocketLivesInTheUsersRuntimeFolderOnlyForTheUser)
{
    SingleInstance first;
    ASSERT_TRUE(first.Claim());
    const QString name = SingleInstance::ServerName();
    EXPECT_EQ(name.toStdString(), (m_Folder.Path() / "CZEK_DUrudaApp").string());
    // Read while the first instance still holds its claim, since the permissions belong to the
    // live socket file.
    const auto perms = QFile::permissions(name);
    EXPECT_FALSE(perms & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
}

// Only the splitting is examined, nothing is run. Shell characters must come through as plain
// text: "calc;" keeps its semicolon as part of the program name, and $HOME stays unexpanded.
TEST(ProgramLauncher, ConfiguredCommandIsSplitIntoArgumentsNeverRunByAShell)
{
    struct Case {
        QString configured;
        QString program;
        QStringList arguments;
    };
    const Case cases[] = {
        {"kcalc", "kcalc", {}},
        {"  xterm -e \"htop -d 5\"  ", "xterm", {"-e", "htop -d 5"}}, // double quotes group words
        {"calc; rm -rf ~", "calc;", {"rm", "-rf", "~"}}, // the ; is just a character
        {"\"/opt/My Calc/calc\" $HOME", "/opt/My Calc/calc", {"$HOME"}},
    };
    for (const Case& c : cases) {
        const ProgramCommand command = ResolveProgramCommand(HostProgram::Calculator, c.configured);
        EXPECT_EQ(command.program, c.program) << c.configured.toStdString();
        EXPECT_EQ(command.arguments, c.arguments) << c.configured.toStdString();
    }
}

TEST(ProgramLauncher, WithoutSettingTheFirstInstalledBuiltInChoiceWins)
{
    TempFolder bin;
    const QByteArray oldPath = qgetenv("PATH");
    // PATH now names only an empty folder, so what counts as installed is decided by the install
    // calls below.
    qputenv("PATH", QByteArray::fromStdString(bin.Path().string()));
    auto install = [&](const char* name) {
        const auto file = bin / name;
        TempFolder::Write(file, "#!/bin/sh\n");
        // The execute permission makes the script count as a program in a PATH search.
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    };
    EXPECT_TRUE(ResolveProgramCommand(HostProgram::Terminal, "").program.isEmpty());
    // The order matters: xterm is added first and found alone, then konsole takes over although it
    // came later. This shows that the built-in list decides, not the time of installation.
    install("xterm");
    EXPECT_EQ(ResolveProgramCommand(HostProgram::Terminal, "   ").program, "xterm");
    install("konsole");
    EXPECT_EQ(ResolveProgramCommand(HostProgram::Terminal, "").program, "konsole"); // earlier in the list
    // Two terminals are installed by now, yet no calculator is found, so the choices for the two
    // programs are separate.
    EXPECT_TRUE(ResolveProgramCommand(HostProgram::Calculator, "").program.isEmpty());
    install("galculator");
    EXPECT_EQ(ResolveProgramCommand(HostProgram::Calculator, "").program, "galculator");
    // The checks above are EXPECTs, which do not leave the test when they fail, so PATH is put
    // back for later tests in either case.
    qputenv("PATH", oldPath);
}
