// SPDX-License-Identifier: GPL-2.0-or-later
// Starting the calculator or terminal: a configured command split into arguments, never
// a shell, else the first installed built-in choice.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ProgramLauncher.h"
#include "TempFolder.h"

// Checks how ResolveProgramCommand turns a setting into a program name and an argument list; only
// this split is compared, and no program is started. A blank setting makes the result depend on
// PATH, so the second test points PATH at a folder of its own and adds programs to it one by one.
TEST(ProgramLauncher, ConfiguredCommandIsSplitIntoArgumentsNeverRunByAShell)
{
    struct Case {
        QString configured;
        QString program;
        QStringList arguments;
    };
    // In the last row the quotes join the path into one word and are dropped, while $HOME stays
    // five plain characters, since nothing expands it.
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
    qputenv("PATH", QByteArray::fromStdString(bin.Path().string()));
    // A search of PATH looks for an executable file, so the mode matters as much as the name.
    auto install = [&](const char* name) {
        const auto file = bin / name;
        TempFolder::Write(file, "#!/bin/sh\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    };
    // The folder is still empty here, so there is nothing to choose and the program name comes
    // back empty.
    EXPECT_TRUE(ResolveProgramCommand(HostProgram::Terminal, "").program.isEmpty());
    install("xterm");
    EXPECT_EQ(ResolveProgramCommand(HostProgram::Terminal, "   ").program, "xterm");
    install("konsole");
    EXPECT_EQ(ResolveProgramCommand(HostProgram::Terminal, "").program, "konsole"); // earlier in the list
    // Two terminals are installed by now, yet neither is taken for a calculator.
    EXPECT_TRUE(ResolveProgramCommand(HostProgram::Calculator, "").program.isEmpty());
    install("galculator");
    EXPECT_EQ(ResolveProgramCommand(HostProgram::Calculator, "").program, "galculator");
    // PATH belongs to the whole process, so later tests need the old value back.
    qputenv("PATH", oldPath);
}
