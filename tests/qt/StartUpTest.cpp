// SPDX-License-Identifier: GPL-2.0-or-later
// The start-up sequence in process: the order's visible results with a mouse, and the
// plug-in prompt and orderly end without one.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "config/AppPaths.h"
#include "config/IniFile.h"
#include "config/ProfileConfig.h"
#include "device/ApplyConfiguration.h"
#include "device/DeviceHandles.h"
#include "device/Discovery.h"
#include "device/FeatureReports.h"
#include "macros/MacroSlot.h"
#include "RecordingTransport.h"
#include "seams/Seams.h"
#include "TempFolder.h"
#include "TestApplication.h"
#include "TestSkin.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/MouseMessages.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/qt/SkinRegion.h"
#include "WindowSeamsFixture.h"

namespace {

// The worker threads started by the window run for the rest of the test program and
// may sit in a read of this transport: it must outlive them.
RecordingTransport& ProcessMouse()
{
    // The pointer is never deleted, so no destructor runs at program exit while a worker may still
    // be reading. One transport serves all the tests here and its report count keeps growing,
    // which is why they compare with a count taken at their start.
    static RecordingTransport* mouse = new RecordingTransport;
    return *mouse;
}

// The window finds the mouse itself, on the process's transport.
class StartUp : public WindowSeamsFixture {
protected:
    void SetUp() override
    {
        // TearDown removes the variable again, so it does not reach other tests of the program.
        qputenv("ORBAX_UNATTENDED", "1");
        WindowSeamsFixture::SetUp();
        // Each test then chooses with SetInterfaces what the window will find, before it calls
        // OnInitDialog.
        TheSeams().transport = &ProcessMouse();
        SetAppFolder(m_Folder.Path());
        TestSkin::WriteLayoutFiles(m_Folder.Path());
        QImage mask(TestSkin::PAGE_WIDTH, TestSkin::PAGE_HEIGHT, QImage::Format_RGB32);
        // Dark mask pixels belong to the window, so an all-black page gives a full rectangle of
        // the page's size.
        mask.fill(Qt::black);
        ASSERT_TRUE(mask.save(QString::fromStdString((m_Folder / "skins" / "main_mask.jpg").string()), "JPG"));
        // Profile 2 is the current one and the only one with a section, so a value such as
        // FIRE_TIME 80 seen later must come from it.
        TempFolder::Write(m_Folder / "config.ini",
                          "[Init]\nCurConfig=2\nVER_SEL=1\n[Config2]\nK0=1\nK1=2\nK2=3\nK3=5\nK4=4\nK5=6\n"
                          "DPI_SET0=3\nDPI_SET_EN0=1\nLED_STATUS=2\nFIRE_TIME=80\n");
    }
    FakeDevice Device() const override
    {
        FakeDevice device;
        device.featureReportLength = 0;
        // The user's own speed, which the test without a mouse expects to find unchanged.
        device.pointerSpeed = 14;
        return device;
    }
    void TearDown() override
    {
        // Leave the reader nothing to read before the globals go back to the start.
        WindowSeamsFixture::TearDown();
        qunsetenv("ORBAX_UNATTENDED");
    }

    // As a fixture member it is destroyed only after TearDown, so the files stay in place while
    // the window seams are taken down.
    TempFolder m_Folder;
};

} // namespace

TEST_F(StartUp, WithMouse_LoadsTheProfileShapesTheWindowAppliesAndAddsTheIcon)
{
    ProcessMouse().SetInterfaces(RecordingTransport::OrbaxInterfaces());
    const std::size_t before = ProcessMouse().ReportCount();
    CZEK_DUrudaDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // OnInitDialog only prepares the window; the reports and the tray icon are left to
    // FinishStartUp.
    EXPECT_EQ(ProcessMouse().ReportCount(), before) << "the configuration waits for the first frame";
    EXPECT_EQ(dialog.TrayIcon(), nullptr);
    dialog.FinishStartUp();
    dialog.FinishStartUp(); // once only

    EXPECT_EQ(CurConfig.load(), 2);
    EXPECT_EQ(g_Config.FIRE_TIME, 80);
    EXPECT_EQ(dialog.windowTitle(), "ORBAX GAMING MOUSE");
    EXPECT_EQ(dialog.size(), QSize(TestSkin::PAGE_WIDTH, TestSkin::PAGE_HEIGHT));
    EXPECT_EQ(dialog.m_MainAreas[25], TestSkin::MainArea(25, true));
    EXPECT_TRUE(g_bConnected);
    // One complete configuration is 13 reports. The second FinishStartUp would make it 26 if it
    // were not ignored.
    EXPECT_EQ(ProcessMouse().ReportCount() - before, 13u);
    EXPECT_NE(dialog.TrayIcon(), nullptr);
    // The file had no Config6 section, so start-up has written one, with the value of the current
    // profile 2.
    EXPECT_EQ(ReadIniString(m_Folder / "config.ini", "Config6", "FIRE_TIME", 16), "80");
    EXPECT_FALSE(dialog.HasEnded());
}

TEST_F(StartUp, CurConfigOutOfRange_StartsOnProfileOneAndAddsNoSection)
{
    // Replaces the file from SetUp and must come before OnInitDialog reads it. The number is one
    // below the smallest 32-bit int, so it is out of range both as a profile and as an int.
    TempFolder::Write(m_Folder / "config.ini",
                      "[Init]\nCurConfig=-2147483649\nVER_SEL=1\n[Config1]\nK0=1\nFIRE_TIME=120\n");
    ProcessMouse().SetInterfaces(RecordingTransport::OrbaxInterfaces());
    CZEK_DUrudaDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.FinishStartUp();

    EXPECT_EQ(CurConfig.load(), 1);
    EXPECT_EQ(g_Config.FIRE_TIME, 120);
    const std::string written = TempFolder::Read(m_Folder / "config.ini");
    // A section named after the unchecked negative number would begin this way.
    EXPECT_EQ(written.find("[Config-"), std::string::npos) << written;
    // The corrected profile number is also stored, in place of the bad one.
    EXPECT_EQ(ReadIniString(m_Folder / "config.ini", "Init", "CurConfig", 16), "1");
}

TEST_F(StartUp, ShownWindow_ConfiguresTheMouseOnceItsFirstFrameIsOut)
{
    ProcessMouse().SetInterfaces(RecordingTransport::OrbaxInterfaces());
    const std::size_t before = ProcessMouse().ReportCount();
    CZEK_DUrudaDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.show();
    // FinishStartUp is not called here: the wait runs the event loop, and the shown window has to
    // get there by itself. The icon serves as the sign that start-up is done, so the reports are
    // counted only after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.TrayIcon() != nullptr; }, 5000));
    EXPECT_EQ(ProcessMouse().ReportCount() - before, 13u);
}

TEST_F(StartUp, WithoutMouse_PromptsEndsAndLeavesSettingsAlone)
{
    ProcessMouse().SetInterfaces({});
    // Taken before the window exists, so the comparison at the end covers the whole run of
    // OnInitDialog.
    const std::string written = TempFolder::Read(m_Folder / "config.ini");
    const std::size_t before = ProcessMouse().ReportCount();
    CZEK_DUrudaDlg dialog;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dialog.OnInitDialog());
    // Collected before the checks, so that the capture is over and their own failure output is not
    // swallowed.
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find("Please plug-in【ORBAX】USB Mouse"), std::string::npos) << err;
    EXPECT_TRUE(dialog.HasEnded());
    EXPECT_EQ(dialog.TrayIcon(), nullptr);
    EXPECT_EQ(ProcessMouse().ReportCount(), before);
    EXPECT_EQ(settings.pointerSpeed, 14) << "nothing was changed, so the user's own speed stays";
    // Not even a write of the same value is allowed, which the speed check alone would not notice.
    EXPECT_TRUE(settings.Sets().empty());
    EXPECT_EQ(TempFolder::Read(m_Folder / "config.ini"), written);
}

namespace {

// The mouse's collections under paths whose opens fail, as nodes the user may not open.
std::vector<HidInterfaceInfo> RefusedMouse()
{
    auto interfaces = RecordingTransport::OrbaxInterfaces();
    for (auto& i : interfaces) {
        // The new prefix keeps these paths apart from the usual ones. The transport is shared by
        // the whole process, so a failure registered for a plain path could spoil the tests that
        // open the mouse normally.
        i.path = "refused:" + i.path;
        ProcessMouse().FailOpen(i.path);
    }
    return interfaces;
}

} // namespace

TEST_F(StartUp, MouseItMayNotOpen_TellsWhatToDoInsteadOfThePromptAndEnds)
{
    ProcessMouse().SetInterfaces(RefusedMouse());
    const std::size_t before = ProcessMouse().ReportCount();
    CZEK_DUrudaDlg dialog;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dialog.OnInitDialog());
    const std::string err = testing::internal::GetCapturedStderr();

    // The mouse is listed but cannot be opened, so the text must speak of permission and name the
    // rules file instead of asking for the mouse to be plugged in.
    EXPECT_NE(err.find("may not open it"), std::string::npos) << err;
    EXPECT_NE(err.find("60-orbax-mouse.rules"), std::string::npos) << err;
    EXPECT_EQ(err.find("Please plug-in"), std::string::npos) << err;
    EXPECT_FALSE(g_bConnected);
    EXPECT_TRUE(dialog.HasEnded());
    EXPECT_EQ(ProcessMouse().ReportCount(), before);
}

TEST_F(StartUp, WaitingForTheMouse_RunsWithoutIt_AppliesOnArrival_KeepsRunningWhenItGoes)
{
    ProcessMouse().SetInterfaces({});
    const std::size_t before = ProcessMouse().ReportCount();
    CZEK_DUrudaDlg dialog;
    // Has to be set before OnInitDialog, which otherwise returns false and ends the window when
    // there is no mouse.
    dialog.SetWaitForMouse(true);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.FinishStartUp();
    const std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet.find("orbax: message"), std::string::npos) << "no prompt: " << quiet;
    EXPECT_EQ(ProcessMouse().ReportCount(), before);
    // An assertion, because the tool tip is read through this pointer below.
    ASSERT_NE(dialog.TrayIcon(), nullptr);
    const QString absent = "ORBAX GAMING MOUSE\n" + QString::fromStdString(MouseStateText(MouseConnection::NotConnected, true));
    EXPECT_EQ(dialog.TrayIcon()->toolTip(), absent);
    dialog.OnResume();
    EXPECT_EQ(ProcessMouse().ReportCount(), before) << "a resume without the mouse sends nothing";

    // The list changes before the window is told, since the window looks at the transport when the
    // notice arrives.
    ProcessMouse().SetInterfaces(RecordingTransport::OrbaxInterfaces());
    dialog.OnDeviceChanged(true, "fake:mouse");
    EXPECT_TRUE(g_bConnected);
    EXPECT_EQ(ProcessMouse().ReportCount() - before, 13u);
    EXPECT_EQ(dialog.TrayIcon()->toolTip(), "ORBAX GAMING MOUSE\nMouse connected");
    dialog.OnResume();
    // Still counted from the start of the test: 13 for the arrival and 13 for the resume.
    EXPECT_EQ(ProcessMouse().ReportCount() - before, 26u) << "after a resume the profile goes again";

    ProcessMouse().SetInterfaces({});
    dialog.OnDeviceChanged(false, "fake:feature");
    // The counterpart of the start without waiting: here a missing mouse changes the state and the
    // tool tip, but the window stays.
    EXPECT_FALSE(dialog.HasEnded());
    EXPECT_FALSE(g_bConnected);
    EXPECT_EQ(dialog.TrayIcon()->toolTip(), absent);

    testing::internal::CaptureStderr();
    ProcessMouse().SetInterfaces(RefusedMouse());
    dialog.OnDeviceChanged(true, "refused:fake:mouse");
    // One mouse announces itself with several nodes, and the second notice must not repeat the
    // message.
    dialog.OnDeviceChanged(true, "refused:fake:input");
    const std::string err = testing::internal::GetCapturedStderr();
    // First and last occurrence are the same when the text appears once, but also when it does not
    // appear at all, so the next check is needed to rule that out.
    EXPECT_EQ(err.find("may not open it"), err.rfind("may not open it")) << "once per arrival: " << err;
    EXPECT_NE(err.find("may not open it"), std::string::npos) << err;
    EXPECT_FALSE(g_bConnected);
    EXPECT_FALSE(dialog.HasEnded());
}
