// SPDX-License-Identifier: GPL-2.0-or-later
// The utility as a screen reader meets it: the built orbax on a private X server with a
// real accessibility bus (at-spi-bus-launcher on a private session bus), its tree read
// and one of its buttons pressed through that bus by a client, as Orca would.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <csignal>
#include <sys/wait.h>

#include "OrbaxOnX.h"
#include "PrivateDbusSession.h"
#include "TiedChild.h"
#include "config/IniFile.h"

namespace {

// Runs the utility against a private accessibility bus and checks what a separate client process
// sees and does there. The fixture starts the bus launcher first, then the utility with
// accessibility forced on. Read() runs the client once per call and returns its lines, which the
// tests match by prefix. Presses made through the bus are then checked by the feature reports on
// the console, by the events heard or by the saved configuration, so each test must call
// StartWithAccessibilityBus() before Read().
constexpr char BUS_LAUNCHER[] = "/usr/libexec/at-spi-bus-launcher";

class AccessibilityE2E : public OrbaxOnX {
protected:
    void TearDown() override
    {
        // Still -1 when the launcher was not started, and kill with -1 would signal every process
        // it may. The wait reaps the child.
        if (m_launcher > 0) {
            ::kill(m_launcher, SIGTERM);
            ::waitpid(m_launcher, nullptr, 0);
        }
    }

    void StartWithAccessibilityBus()
    {
        ASSERT_FALSE(bus.Address().empty()) << bus.Error();
        // The launcher's whole environment: nothing of the caller's session gets in. The strings
        // own the characters envp points to, so they must outlive StartTiedChild, and envp is
        // filled only once the vector is complete.
        std::vector<std::string> variables = {"DBUS_SESSION_BUS_ADDRESS=" + bus.Address(), "DISPLAY=" + server.Display()};
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = BUS_LAUNCHER;
        std::string immediately = "--launch-immediately";
        char* argv[] = {program.data(), immediately.data(), nullptr};
        m_launcher = StartTiedChild(argv, envp.data());
        ASSERT_GT(m_launcher, 0) << "at-spi2-core is not installed";
        // The variables make Qt publish its accessible tree even though no screen reader has
        // announced itself on this bus.
        Start(EmptyUserMacroFile(), {QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.Address()),
                                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1", "QT_ACCESSIBILITY=1"});
    }

    // What the client prints; the arguments after the application's name go to it as given.
    std::vector<std::string> Read(const QStringList& arguments = {})
    {
        QProcess client;
        // Unlike the launcher, the client inherits the test's environment; only the bus and the
        // display are replaced, so that it finds the private ones.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(bus.Address()));
        environment.insert("DISPLAY", QString::fromStdString(server.Display()));
        client.setProcessEnvironment(environment);
        // The system's Python: python3-pyatspi installs into it, whatever else PATH offers.
        client.start("/usr/bin/python3", QStringList{ORBAX_SOURCE_DIR "/tests/e2e/atspi-tree.py", "orbax"} + arguments);
        // Expectations rather than assertions: the function returns a value, and a failed client's
        // output still reaches the caller's message.
        EXPECT_TRUE(client.waitForFinished(30000));
        EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
        std::vector<std::string> lines;
        // Trimming drops any indentation, so that Has() can match from the first character. The
        // final newline leaves an empty last line, which matches no expected prefix.
        for (const QByteArray& line : client.readAllStandardOutput().split('\n'))
            lines.push_back(line.trimmed().toStdString());
        return lines;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& prefix)
    {
        // rfind from position 0 can match only at the start. "push button|APPLY|" thus leaves
        // value and states open, while "radio button|Profile 1||checked" also asks for an empty
        // value and states beginning with checked.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    PrivateDbusSession bus;

private:
    pid_t m_launcher = -1;
};

} // namespace

TEST_F(AccessibilityE2E, TheMainPageReadsAsControlsAndApplyPressedThroughTheBusReachesTheMouse)
{
    StartWithAccessibilityBus();
    const std::vector<std::string> tree = Read();
    std::string all;
    for (const std::string& line : tree)
        all += line + "\n";
    // role|name|value|states, as the client prints them.
    const char* expected[] = {
        "page tab|BUTTONS & DPI||selected",
        "page tab|MACROS & SPEED||focusable",
        "radio button|Profile 1||checked",
        "radio button|Profile 2||focusable",
        "push button|Left button: Left click|",
        "push button|Wheel button: Middle click|",
        "label|● Mouse connected|", // the state line, while it only reports
        "check box|DPI level 1 on|",
        "radio button|DPI level 2|",
        "slider|DPI of level 1|",
        "push button|APPLY|",
        "push button|Minimise|",
    };
    for (const char* line : expected)
        EXPECT_TRUE(Has(tree, line)) << line << "\n" << all;

    // Counted before the press, so that reports sent during start-up are not taken for the answer
    // to it.
    const std::size_t before = console->FeatureReports().size();
    Read({"--do", "push button", "APPLY", "Press"});
    // The client has ended by now, but the reports may still be on their way, so the test waits
    // for them.
    EXPECT_TRUE(console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= before + APPLY_REPORTS; },
                                 START_TIMEOUT));
}

TEST_F(AccessibilityE2E, AChoiceIsAnnouncedForTheChosenAndTheLeftItem)
{
    StartWithAccessibilityBus();
    // One press must give two events, as choosing a radio button also unchecks the one chosen
    // before; a screen reader needs both to stay right.
    const std::vector<std::string> profile = Read({"--do", "radio button", "Profile 2", "Press", "--listen"});
    EXPECT_TRUE(Has(profile, "event|object:state-changed:checked|radio button|Profile 2"));
    EXPECT_TRUE(Has(profile, "event|object:state-changed:checked|radio button|Profile 1")) << "the one left";
}

TEST_F(AccessibilityE2E, TheFunctionMenuReadsAsAPopupMenuOfItems_OnePressedThroughTheBusReachesTheMouse)
{
    StartWithAccessibilityBus();
    user->Click({402 + 90, 420 + 16}); // the slot of K[4] (area 29), which holds Back
    // An assertion, as the client would find no menu item to press without the open menu.
    ASSERT_TRUE(user->WaitForMenuAt({402 + 90, 420 + 32 + 15}, START_TIMEOUT)) << "the slot's menu opens";
    // One client run both reads the tree and presses the item. The list below expects Back still
    // checked, so the tree must show the menu as it was before the press.
    const std::vector<std::string> tree = Read({"--do", "menu item", "Right click", "Press"});
    std::string all;
    for (const std::string& line : tree)
        all += line + "\n";
    const char* expected[] = {
        "popup menu|Functions for button 5|",
        "menu item|Left click||focusable",
        "menu item|Back||checked", // the slot's function now
        "menu item|Media keys||focusable",
    };
    for (const char* line : expected)
        EXPECT_TRUE(Has(tree, line)) << line << "\n" << all;

    // Counted after the menu choice, so that only what APPLY sends is awaited.
    const std::size_t before = console->FeatureReports().size();
    user->Click(AreaCentre(MainLayout(), 3)); // APPLY
    // Waiting for the reports first keeps the configuration from being read before APPLY has had
    // its effect.
    ASSERT_GE(ReportsFrom(before, APPLY_REPORTS).size(), APPLY_REPORTS);
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Config1", "K4", 16), "2") << "K4 carries Right click";
}
