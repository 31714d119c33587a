// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's shutdown routine, notification icon and window commands, in process
// with a recording mouse and fake desktop settings.
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "device/DeviceHandles.h"
#include "device/FeatureReports.h"
#include "device/UserPointerSpeed.h"
#include "seams/Seams.h"
#include "TempFolder.h"
#include "TestApplication.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/MouseMessages.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/menus/MenuResources.h"
#include "WindowSeamsFixture.h"

namespace {

// The mouse is plugged in but not open until a test connects it.
class MainWindowLifecycle : public WindowSeamsFixture {
protected:
    // The base fixture has to be set up first; the application folder is then pointed at this
    // test's own temporary folder, so that what is kept under the application's paths does not mix
    // with another test's files.
    void SetUp() override
    {
        WindowSeamsFixture::SetUp();
        SetAppFolder(m_Folder.Path());
    }
    // With a feature report length of 0 the fake offers no collection to send reports to, so a
    // test that expects reports calls mouse.ConnectFeatureCollection() first.
    FakeDevice Device() const override
    {
        FakeDevice device;
        device.featureReportLength = 0;
        return device;
    }

    TempFolder m_Folder;
};

} // namespace

// Follows one pointer speed through the shutdown: 14 is kept, 4 replaces it, and ExitDriver must
// write 14 back, send a single report and drop the icon.
TEST_F(MainWindowLifecycle, ExitDriver_TellsTheMouseRestoresPointerSpeedAndRemovesTheIcon)
{
    mouse.ConnectFeatureCollection();
    settings.pointerSpeed = 14; // the user's own, kept before an apply set 4
    // This has to run while the fake still reports 14. The 4 set afterwards differs from it, so
    // the check on Sets() can tell the kept value from the current one.
    ASSERT_TRUE(KeepUserPointerSpeed(settings, ConfigPath()));
    settings.pointerSpeed = 4;
    // Sets() is compared as a whole list below, so a write of the wheel lines would fail the test
    // as an extra entry.
    settings.wheelScrollLines = 7;
    CZEK_DUrudaDlg dialog;
    dialog.AddTrayIcon();
    // The icon must exist here, or the null check after ExitDriver would prove nothing.
    ASSERT_NE(dialog.TrayIcon(), nullptr);

    dialog.ExitDriver();
    EXPECT_EQ(dialog.TrayIcon(), nullptr);
    EXPECT_TRUE(dialog.HasEnded());
    const auto reports = mouse.ReportBytes();
    // Fatal on purpose: reports[0] is read next and an empty list has no such element.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::vector<uint8_t>{0x07, CMD_DRIVER_EXIT, 0, 0, 0, 0, 0, 0}));
    // The user's own speed comes back; the wheel lines stay as the last apply left them.
    EXPECT_EQ(settings.Sets(), (std::vector<FakeMouseSettings::Set>{{FakeMouseSettings::Setting::PointerSpeed, 14}}));

    dialog.ExitDriver(); // a second way out changes nothing
    // The count runs on from the first call, so it stays at 1 only if the second call sends no
    // report.
    EXPECT_EQ(mouse.ReportCount(), 1u);
}

// Two failures at once: no usable handle for the exit report, and a pointer speed that cannot be
// read. Nothing was kept beforehand either. The shutdown must still run to its end, leaving mouse
// and settings untouched.
TEST_F(MainWindowLifecycle, ExitDriver_SkipsWhatItCannotReach)
{
    g_hFeatureDevice = INVALID_HANDLE_VALUE; // the feature collection failed to open
    settings.failPointerSpeedGet = true;
    CZEK_DUrudaDlg dialog;
    dialog.ExitDriver();
    EXPECT_EQ(mouse.ReportCount(), 0u);
    EXPECT_TRUE(settings.Sets().empty());
    EXPECT_TRUE(dialog.HasEnded());
}

TEST_F(MainWindowLifecycle, TrayIcon_AtMostOneWithTheTitleOfTheLanguage)
{
    for (int language : {0, 1}) {
        // Set before the dialog is built, as title and tooltip depend on it: 0 gives the Chinese
        // texts, 1 the English ones.
        VER_SEL = language;
        CZEK_DUrudaDlg dialog;
        dialog.AddTrayIcon();
        // Remembered after the first call, so that the comparison below shows the same object
        // surviving a second AddTrayIcon and two closes, not a replacement.
        QSystemTrayIcon* icon = dialog.TrayIcon();
        dialog.AddTrayIcon();
        dialog.OnClose();
        dialog.OnClose();
        EXPECT_EQ(dialog.TrayIcon(), icon);
        // TrayIcon() can show only one icon; counting the dialog's children also finds a second
        // one that was created and lost from view.
        EXPECT_EQ(dialog.findChildren<QSystemTrayIcon*>().size(), 1);
        // The title first (other programs find the window by it), then the mouse's state.
        EXPECT_TRUE(icon->toolTip().startsWith(WindowTitle(language != 0) + '\n')) << icon->toolTip().toStdString();
        EXPECT_TRUE(icon->toolTip().endsWith(
            QString::fromStdString(MouseStateText(CurrentMouseConnection(), language != 0))));
        dialog.DeleteTrayIcon();
        EXPECT_EQ(dialog.TrayIcon(), nullptr);
    }
}

TEST_F(MainWindowLifecycle, AppIcon_IsTheShippedImageOnWindowAndTray)
{
    // The search paths belong to the whole process, so they are saved here and put back at the end
    // for the tests that follow.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({}); // no installed copy of the icon
    CZEK_DUrudaDlg dialog;
    const QImage icon = dialog.AppIcon().pixmap(64, 64).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);    // transparent corner
    EXPECT_EQ(qAlpha(icon.pixel(32, 40)), 255); // the mouse's body
    dialog.AddTrayIcon();
    // Copies of a QIcon share one cache key, so equal keys mean the tray holds the window's own
    // icon and not merely a similar picture.
    EXPECT_EQ(dialog.TrayIcon()->icon().cacheKey(), dialog.AppIcon().cacheKey());
    QIcon::setThemeSearchPaths(searchPaths);
}

TEST_F(MainWindowLifecycle, TrayIcon_CarriesTheThemedNameWhereTheIconIsInstalled)
{
    // The hicolor theme as the package installs it.
    TempFolder icons;
    // The folder below hicolor must match the Directories entry of index.theme, and the file name
    // without its extension, orbax, is the name the lookup uses.
    std::filesystem::create_directories(icons.Path() / "hicolor" / "48x48" / "apps");
    TempFolder::Write(icons.Path() / "hicolor" / "index.theme",
                      "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\n"
                      "Context=Applications\nType=Fixed\n");
    std::filesystem::copy_file(std::filesystem::path(ORBAX_SOURCE_DIR) / "packaging" / "icons" / "orbax-48.png",
                               icons.Path() / "hicolor" / "48x48" / "apps" / "orbax.png");
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    // Replacing the whole list, not adding to it, keeps an icon installed on the machine from
    // answering the lookup.
    QIcon::setThemeSearchPaths({QString::fromStdString(icons.Path().string())});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    CZEK_DUrudaDlg dialog;
    dialog.AddTrayIcon();
    EXPECT_EQ(dialog.TrayIcon()->icon().name(), QStringLiteral("orbax"));
    // A name alone does not show that an image was found, so the picture is asked for as well.
    EXPECT_FALSE(dialog.TrayIcon()->icon().pixmap(48, 48).isNull());

    dialog.DeleteTrayIcon();
    QIcon::setThemeName(themeName);
    QIcon::setThemeSearchPaths(searchPaths);
}

TEST_F(MainWindowLifecycle, WindowTexts_TitlesPromptAndTrayMenuOfEachLanguage)
{
    EXPECT_EQ(WindowTitle(true), "ORBAX GAMING MOUSE");
    EXPECT_EQ(WindowTitle(false), QStringLiteral("ORBAX宏编程电竞游戏鼠标驱动"));
    EXPECT_EQ(PlugInPromptText(true), QStringLiteral("Please plug-in【ORBAX】USB Mouse"));
    EXPECT_EQ(PlugInPromptText(false), QStringLiteral("请插入【ORBAX】USB鼠标"));

    // Each language has its own command numbers: show is 32801 or 32837, exit is 32800 or 32838.
    // The next test passes these same four to OnCommand.
    const MenuResourceItem& english = TrayMenuResource(true);
    EXPECT_EQ(english.text, "Menu_Tray");
    ASSERT_EQ(english.items.size(), 2u);
    EXPECT_EQ(english.items[0].command, 32801);
    EXPECT_EQ(english.items[0].text, "Show Window");
    EXPECT_EQ(english.items[1].command, 32800);
    EXPECT_EQ(english.items[1].text, "Exit Driver");
    const MenuResourceItem& chinese = TrayMenuResource(false);
    EXPECT_EQ(chinese.text, "托盘菜单");
    ASSERT_EQ(chinese.items.size(), 2u);
    EXPECT_EQ(chinese.items[0].command, 32837);
    // The three trailing spaces are part of the text and count in the comparison.
    EXPECT_EQ(chinese.items[0].text, "显示窗口   ");
    EXPECT_EQ(chinese.items[1].command, 32838);
    EXPECT_EQ(chinese.items[1].text, "关闭驱动");
}

TEST_F(MainWindowLifecycle, Commands_ShowRestoresAndExitEnds)
{
    for (auto [show, exit] : {std::pair{32801, 32800}, std::pair{32837, 32838}}) {
        // A new dialog for each pair, because an ended one no longer reacts to the show command.
        CZEK_DUrudaDlg dialog;
        dialog.showMinimized();
        // Minimised and hidden together, so the show command has to undo both states.
        dialog.hide();
        dialog.OnCommand(show);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.isMinimized());
        dialog.OnCommand(exit);
        EXPECT_TRUE(dialog.HasEnded());
        EXPECT_FALSE(dialog.isVisible());
        dialog.OnCommand(show); // an ended utility does not come back
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(MainWindowLifecycle, Close_HidesOrMinimisesButNeverEnds)
{
    CZEK_DUrudaDlg dialog;
    dialog.show();
    dialog.close();
    EXPECT_FALSE(dialog.HasEnded());
    // The two sides must differ, which means the icon exists exactly when a tray is available:
    // with a tray this compares true with false, without one false with true.
    EXPECT_NE(dialog.TrayIcon() != nullptr, !QSystemTrayIcon::isSystemTrayAvailable());
    if (QSystemTrayIcon::isSystemTrayAvailable())
        EXPECT_FALSE(dialog.isVisible());
    else
        EXPECT_TRUE(dialog.isMinimized()); // nowhere to come back from: stay on the task bar
    dialog.ShowAndRestore();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isMinimized());
}
