// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's side of the rules: the "Application profiles" dialog opens modal to
// the window only (the event loop, and so the tray and the mouse, keep running), once at
// a time, and the requests of `orbax --app-profile` are carried out on its settings.
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "TempFolder.h"
#include "WindowSeamsFixture.h"
#include "ui/appprofiles/qt/AppProfilesDlg.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"

namespace {

class AppProfilesWindow : public WindowSeamsFixture {
protected:
    void SetUp() override
    {
        WindowSeamsFixture::SetUp();
        SetAppFolder(m_Folder.Path());
        TempFolder::Write(m_Folder / "config.ini", "[Init]\nCurConfig=1\nVER_SEL=1\n[AppProfiles]\ngame.exe=3\n");
    }
    TempFolder m_Folder;
};

TEST_F(AppProfilesWindow, TheDialogIsModalToTheWindowOnly_OneAtATime_AndReturnsAtOnce)
{
    CZEK_DUrudaDlg window;
    window.show();
    window.ShowAppProfilesDialog(); // returns: no nested event loop holds the program
    window.ShowAppProfilesDialog();
    const auto dialogs = window.findChildren<CAppProfilesDlg*>();
    ASSERT_EQ(dialogs.size(), 1);
    CAppProfilesDlg* dialog = dialogs.front();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);

    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_TRUE(SpinUntil([&] { return ran; })) << "the event loop keeps running while it is open";

    dialog->reject();
    EXPECT_TRUE(SpinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChildren<CAppProfilesDlg*>().isEmpty();
    }))
        << "closed, it is gone, and the next opens afresh";
}

TEST_F(AppProfilesWindow, RequestsOfTheCommandLine_AreCarriedOutOnTheWindowsSettings)
{
    CZEK_DUrudaDlg window;
    EXPECT_TRUE(window.OnAppProfileRequest(SetRuleRequest("notes", 2)).result);
    const AppProfileAnswer listed = window.OnAppProfileRequest(ListRulesRequest());
    ASSERT_TRUE(listed.result);
    ASSERT_EQ(listed.rules.size(), 2u);
    EXPECT_EQ(listed.rules[1].appId, "notes");
    EXPECT_EQ(window.OnAppProfileRequest(RemoveRuleRequest("nothing")).result.reason, "no rule for 'nothing'");
    EXPECT_EQ(mouse.ReportCount(), 0u) << "before the start-up's apply, nothing goes to the mouse";
    window.ExitDriver();
    EXPECT_FALSE(window.OnAppProfileRequest(ListRulesRequest()).result) << "an ending utility refuses";
}

} // namespace
