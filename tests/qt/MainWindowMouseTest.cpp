// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <chrono>
#include <thread>

#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "device/LedPreview.h"
#include "RecordingMainWindow.h"
#include "ScratchInstall.h"
#include "TestApplication.h"
#include "TestSkin.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/PageState.h"
#include "ui/skin/SkinLayout.h"

namespace {

// The real main window on the offscreen platform, with the test skin's layout and real
// mouse events; the profile files and the mouse are the scratch installation's.
class MainWindowMouseTest : public ::testing::Test {
protected:
    // The drag and hover tests start here, where a press finds no area to act on and a move leaves
    // none lit.
    static constexpr QPoint kNowhere{100, 65}; // row 6 of the test skin holds no area

    void SetUp() override
    {
        // Fatal, because without the area tables the clicks of the tests would land on nothing.
        ASSERT_TRUE(LoadSkinLayout(window));
        CurConfig = 1;
        // At the size of the skin page, a point in the window is the same point in the layout.
        window.resize(TestSkin::PAGE_WIDTH, TestSkin::PAGE_HEIGHT);
        window.move(300, 200);
        window.show();
        // The export area asks for a file; the scripted answers stand in for a dialog that would
        // wait for a user.
        window.Mouse().SetFileDialogs(&dialogs);
    }

    static QPoint MainAreaCentre(int index)
    {
        const SkinArea a = TestSkin::MainArea(index, false);
        return {a.x + a.width / 2, a.y + a.height / 2};
    }
    // Delivers one event synchronously, so a test can check the result straight after the call. As
    // Qt defines it, a move names no changed button, and held is the state after the event: left
    // for a press, none for a release. The screen position is worked out from where the window is
    // at that moment, which matters once a drag has moved it.
    void Send(QEvent::Type type, QPoint local, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(local), QPointF(window.mapToGlobal(local)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    void Move(QPoint p, Qt::MouseButtons held = Qt::NoButton) { Send(QEvent::MouseMove, p, held); }
    // The pointer arrives before the button goes down, as with a real mouse, so the hover is
    // already up to date when the press comes.
    void Press(QPoint p)
    {
        Move(p);
        Send(QEvent::MouseButtonPress, p, Qt::LeftButton);
    }
    // Moves with the button still held, so going from one area to another passes through the same
    // move handling as a real drag.
    void Release(QPoint p)
    {
        Move(p, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
    void Click(QPoint p)
    {
        Press(p);
        Release(p);
    }

    // Members are built in the order of declaration, and Qt needs its application object before
    // the first widget. The same order makes the window go first at the end, while the
    // installation and the dialogs it points to still exist.
    struct ApplicationFirst {
        ApplicationFirst() { EnsureApplication(); }
    } application; // before the window
    ScratchInstall install;
    ScriptedFileDialogs dialogs;
    CZEK_DUrudaDlg window;
};

// The area under the release decides, not the one under the press: areas 4 and 5 belong to
// profiles 1 and 2, so profile 2 is loaded from its section. Selecting alone sends the mouse
// nothing.
TEST_F(MainWindowMouseTest, PressOnOneProfileAndReleaseOnAnother_SelectsTheSecond)
{
    TempFolder::Write(install.ConfigFile(), ScratchInstall::SectionText("Config2", ScratchInstall::Preset(2)));

    Press(MainAreaCentre(4));
    EXPECT_TRUE(g_bLButtonDown);
    Release(MainAreaCentre(5));

    EXPECT_FALSE(g_bLButtonDown);
    EXPECT_EQ(CurConfig, 2);
    EXPECT_EQ(g_Config, ScratchInstall::Preset(2));
    EXPECT_EQ(install.mouse.ReportCount(), 0u);
}

TEST_F(MainWindowMouseTest, SettingsClicksChangeTheRecordAndApplySendsIt)
{
    SetBuiltInDefaults();
    Click(MainAreaCentre(42));       // wheel setting 1
    // The step areas start at 66 with twelve to a level, so 66 + 12 + 5 = 83 sets DPI_SET[1] to 5.
    Click(MainAreaCentre(66 + 12 + 5)); // level 1, step 5
    EXPECT_EQ(g_Config.WHEEL_STATUS, 1);
    EXPECT_EQ(g_Config.DPI_SET[1], 5);
    EXPECT_EQ(install.mouse.ReportCount(), 0u);

    // Area 3 applies: until this click the changes exist only in g_Config; now they go out as 13
    // reports and into the applied section of the file.
    Click(MainAreaCentre(3));

    EXPECT_EQ(install.mouse.ReportCount(), 13u);
    EXPECT_EQ(ScratchInstall::ReadSection(install.ConfigFile(), PROFILE_APPLIED), g_Config);
}

TEST_F(MainWindowMouseTest, TabsSwitchPagesAndTheStripActsOnEveryPage)
{
    Click(MainAreaCentre(10));
    EXPECT_EQ(g_nCurPage, PAGE_ADVANCED);

    // The speed areas begin at 8 in the advanced table, so 8 + 7 = 15 stands for speed 7.
    const SkinArea speed = TestSkin::AdvancedArea(8 + 7, false);
    Click({speed.x + 2, speed.y + 2});
    EXPECT_EQ(g_Config.DPI_SPEED, 7);

    // Area 9 comes from the main table but is clicked on the advanced page, which shows that the
    // tabs answer there too.
    Click(MainAreaCentre(9));
    EXPECT_EQ(g_nCurPage, PAGE_MAIN);
}

TEST_F(MainWindowMouseTest, PressOnNoArea_DragsTheWindowUntilTheRelease)
{
    const QPoint start = window.pos();

    Press(kNowhere);
    Move(kNowhere + QPoint(30, 20), Qt::LeftButton);
    // Sent directly and not through Release(), which moves first: the window has already shifted
    // by 30, 20, so the same local point now lies that much farther on the screen and would drag
    // it again.
    Send(QEvent::MouseButtonRelease, kNowhere + QPoint(30, 20), Qt::NoButton);

    EXPECT_EQ(window.pos(), start + QPoint(30, 20));
    EXPECT_FALSE(g_bLButtonDown);

    Click(MainAreaCentre(41)); // after the drag the window answers clicks again
    EXPECT_EQ(g_Config.WHEEL_STATUS, 0);
}

TEST_F(MainWindowMouseTest, ExportAreaWritesTheChosenFile)
{
    const auto target = install.Folder() / "exported.ini";
    dialogs.answers = {target};
    SetBuiltInDefaults(); // a record as the window always holds one: with a left click
    // A value set apart from the defaults, so that the file must hold the current record.
    g_Config.FIRE_TIME = 99;

    Click(MainAreaCentre(15));

    EXPECT_EQ(ScratchInstall::ReadSection(target, PROFILE_EXCHANGE), g_Config);
}

TEST_F(MainWindowMouseTest, CloseArea_ResetsTheHoverAndTakesTheWindowAway)
{
    Click(MainAreaCentre(13));

    EXPECT_EQ(g_nHoverMain, NO_AREA);
    // Either result counts, since closing hides the window where a tray exists and minimises it
    // where none does.
    EXPECT_TRUE(window.isHidden() || window.isMinimized());
}

TEST_F(MainWindowMouseTest, LanguageAreasReloadTheLayoutAndRetitleTheWindow)
{
    Click(MainAreaCentre(18));

    EXPECT_EQ(VER_SEL, 1);
    EXPECT_EQ(window.m_MainAreas[17].caption, TestSkin::MainArea(17, true).caption);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ORBAX GAMING MOUSE"));

    Click(MainAreaCentre(17));

    EXPECT_EQ(VER_SEL, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ORBAX宏编程电竞游戏鼠标驱动"));
}

TEST_F(MainWindowMouseTest, ColourPage_StartsTheLedPreviewWhichEndsWhenThePageIsLeft)
{
    Click(MainAreaCentre(11));
    ASSERT_EQ(g_nCurPage, PAGE_COLOR);
    EXPECT_TRUE(g_bLedPreviewRunning);

    const SkinArea mode = TestSkin::ColorArea(2, false);
    Click({mode.x + 2, mode.y + 2});
    EXPECT_EQ(g_Config.LED_STATUS, 2);

    Click(MainAreaCentre(9));
    ASSERT_EQ(g_nCurPage, PAGE_MAIN);
    // The thread notices at its next step; wait for it so nothing outlives the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline keeps a thread that never stops from hanging the run; the check after the loop
    // then reports it.
    while (g_bLedPreviewRunning && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(g_bLedPreviewRunning);
}

// Counts the paints the window receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        // False lets the event go on to the window, so counting does not change what is painted.
        return false;
    }
};

TEST_F(MainWindowMouseTest, Hover_PaintsAtOnceOnACrossingAndNotWithinAnArea)
{
    Move(kNowhere);
    // Paints still waiting from showing the window are worked off before the counter starts.
    QApplication::processEvents();
    PaintCounter counter;
    window.installEventFilter(&counter);
    // Main areas 80 and 81 lie clear of the other two tables: one table changes per crossing.
    const SkinArea a = TestSkin::MainArea(80, false);

    Move({a.x + 1, a.y + 1});
    // No events are processed between the move and this check, so a paint that was only queued
    // would not be counted.
    EXPECT_EQ(counter.paints, 1) << "painted before the move returns";
    Move({a.x + 8, a.y + 8});
    EXPECT_EQ(counter.paints, 1);
    Move(MainAreaCentre(81));
    // Going straight from area 80 to 81 clears one and lights the other in a single paint.
    EXPECT_EQ(counter.paints, 2);

    window.removeEventFilter(&counter);
}

TEST_F(MainWindowMouseTest, LeavingTheWindow_ClearsTheHoverAndRepaints)
{
    Move(MainAreaCentre(10)); // the advanced tab, which lights up when hovered
    ASSERT_EQ(g_nHoverMain, 10);
    QApplication::processEvents();
    PaintCounter counter;
    window.installEventFilter(&counter);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window, &leave);

    EXPECT_EQ(g_nHoverMain, NO_AREA) << "no area stays lit once the pointer is gone";
    EXPECT_EQ(g_nHoverColor, NO_AREA);
    EXPECT_EQ(g_nHoverAdvanced, NO_AREA);
    EXPECT_EQ(counter.paints, 1);
    window.removeEventFilter(&counter);
}

TEST_F(MainWindowMouseTest, RestoringAMinimisedWindow_PaintsThePageAgain)
{
    // Without a window manager a minimised window stays mapped showing the icon, and no
    // expose follows its restoring: the state change alone must bring the page back.
    QApplication::processEvents();
    PaintCounter counter;
    window.installEventFilter(&counter);

    // The event carries the old state. The window itself is not minimised, so old and new together
    // read as a restore.
    QWindowStateChangeEvent restored(Qt::WindowMinimized);
    QApplication::sendEvent(&window, &restored);
    QApplication::processEvents();

    EXPECT_EQ(counter.paints, 1) << "the minimised icon would stay on screen";
    window.removeEventFilter(&counter);
}

} // namespace
