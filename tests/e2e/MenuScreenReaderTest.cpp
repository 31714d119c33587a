// SPDX-License-Identifier: GPL-2.0-or-later
// The function menu as a screen reader meets it: the built orbax on a private X server
// with a session bus and an accessibility bus of the test's own, the menu read over
// AT-SPI and one of its rows pressed there, the choice reaching the simulated mouse.
#include "AtSpiReader.h"
#include "OrbaxOnX.h"
#include "PrivateDbusSession.h"
#include "config/FunctionCodes.h"
#include "config/IniFile.h"

namespace {

constexpr Point SLOT_K4_CENTRE{402 + 90, 420 + 16}; // area 29: the slot of K[4]
constexpr int MAIN_APPLY = 3;

class MenuScreenReaderE2E : public OrbaxOnX {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(session.Address().empty()) << session.Error();
        ASSERT_FALSE(a11y.Address().isEmpty()) << "at-spi-bus-launcher did not answer";
        Start(OneMacroFileText(), {QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + session.Address()),
                                   "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
    }

    PrivateDbusSession session;
    AtSpiBus a11y{session.Address()};
};

} // namespace

TEST_F(MenuScreenReaderE2E, MenuReadsAsAPopupMenuOfItems_PressingOneReachesTheMouse)
{
    user->Click(SLOT_K4_CENTRE);
    AtSpiReader reader(a11y.Address());
    const auto menu = reader.WaitFor("popup menu", "Functions for button 5", START_TIMEOUT);
    ASSERT_TRUE(menu) << "no popup menu named for the slot: " << orbax->Stderr().toStdString();
    const std::vector<AtSpiObject> rows = reader.Children(*menu);
    ASSERT_EQ(rows.size(), 10u);
    for (const AtSpiObject& row : rows)
        EXPECT_EQ(reader.RoleName(row), "menu item");
    EXPECT_EQ(reader.Name(rows[1]), "Right click");
    EXPECT_EQ(reader.Name(rows[7]), "Media keys");

    ASSERT_TRUE(reader.DoAction(rows[1], "press"));
    const std::size_t before = console->FeatureReports().size();
    user->Click(AreaCentre(MainLayout(), MAIN_APPLY));
    ASSERT_GE(ReportsFrom(before, APPLY_REPORTS).size(), APPLY_REPORTS);
    EXPECT_EQ(ReadIniString(install.ConfigFile(), "Config1", "K4", 16), "2") << "K4 carries row 2's code";
    EXPECT_TRUE(orbax->IsRunning());
}
