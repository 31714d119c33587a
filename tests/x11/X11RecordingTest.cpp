// SPDX-License-Identifier: GPL-2.0-or-later
// Recording on a real X server: the window on a private Xvfb grabs the keyboard, keys
// typed through XTest (as another program's user would type) are recorded, and no grab
// is left behind. A client that already holds the keyboard leaves the recording empty.
#include "MacroPageFixture.h"
#include "XvfbServer.h"
#include "platform/X11KeyboardCapture.h"

#include <QTest>
#include <chrono>
#include <memory>

// Last: Xlib defines None, which gtest uses as a name.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace std::chrono_literals;

namespace {

XvfbServer* g_pServer = nullptr;

// Starts the server before the first test, so the one Qt application of this program
// talks to it.
class XServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_pServer = new XvfbServer;
        if (g_pServer->Display().empty())
            return;
        qputenv("DISPLAY", g_pServer->Display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        EnsureApplication();
    }
    void TearDown() override
    {
        delete g_pServer;
        g_pServer = nullptr;
    }
};
const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new XServerEnvironment);

// Another client of the same server.
class XClient {
public:
    XClient() : m_pDisplay(XOpenDisplay(g_pServer->Display().c_str())) {}
    ~XClient()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool CanGrabKeyboard()
    {
        const int status = XGrabKeyboard(m_pDisplay, DefaultRootWindow(m_pDisplay), False, GrabModeAsync,
                                         GrabModeAsync, CurrentTime);
        if (status == GrabSuccess)
            Ungrab();
        return status == GrabSuccess;
    }
    void Grab()
    {
        XGrabKeyboard(m_pDisplay, DefaultRootWindow(m_pDisplay), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        XSync(m_pDisplay, False);
    }
    void Ungrab()
    {
        XUngrabKeyboard(m_pDisplay, CurrentTime);
        XSync(m_pDisplay, False);
    }
    void Key(KeySym symbol, bool press)
    {
        XTestFakeKeyEvent(m_pDisplay, XKeysymToKeycode(m_pDisplay, symbol), press ? True : False, CurrentTime);
        XSync(m_pDisplay, False);
    }
    ::Display* Handle() const { return m_pDisplay; }

private:
    ::Display* m_pDisplay;
};

class X11Recording : public MacroPageFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_pServer && !g_pServer->Display().empty()) << (g_pServer ? g_pServer->Error() : "no server");
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        MacroPageFixture::SetUp();
        window.MacroPage().SetKeyboardCapture(std::make_unique<X11KeyboardCapture>(window));
        window.move(0, 0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(other.Handle());
        SetMacros({{u"typed", {{5, 1, 10}}}});
        EnterAdvancedPage();
        ASSERT_TRUE(g_pMacroList && g_pMacroList->count() == 1);
    }
    void TearDown() override { window.MacroPage().ReleaseKeyboard(); }

    XClient other;
};

TEST_F(X11Recording, KeyTypedThroughXTest_IsRecordedWithItsHoldTimeAndTheGrabGoesAfterwards)
{
    ClickAdvanced(ADVANCED_RECORD);
    ASSERT_TRUE(g_bRecording);
    ASSERT_TRUE(window.MacroPage().Capture().IsActive());
    EXPECT_FALSE(other.CanGrabKeyboard()) << "while recording, the keyboard is ours";

    other.Key(XK_a, true);
    QTest::qWait(100);
    other.Key(XK_a, false);
    QTest::qWait(50);
    ClickAdvanced(ADVANCED_RECORD);
    ASSERT_FALSE(g_bRecording);

    ASSERT_EQ(Events(0), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}}));
    EXPECT_NEAR(g_UserMacros[0].Delay(0), 100, 25);
    EXPECT_EQ(g_UserMacros[0].Delay(1), DEFAULT_EVENT_DELAY);
    const auto lines = Lines(g_pEventList);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[↓]A");
    EXPECT_EQ(lines[1], "    " + std::to_string(g_UserMacros[0].Delay(0)) + "ms");
    EXPECT_EQ(lines[2], "[↑]A");
    EXPECT_TRUE(other.CanGrabKeyboard()) << "the grab ended with the recording";
}

TEST_F(X11Recording, ShiftedKey_RecordsTheKeyAndTheShift)
{
    ClickAdvanced(ADVANCED_RECORD);
    other.Key(XK_Shift_L, true);
    other.Key(XK_1, true);
    other.Key(XK_1, false);
    other.Key(XK_Shift_L, false);
    QTest::qWait(50);
    ClickAdvanced(ADVANCED_RECORD);
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{225, 1}, {30, 1}, {30, 2}, {225, 2}}));
}

TEST_F(X11Recording, KeyboardHeldByAnotherClient_RecordingStaysEmpty)
{
    other.Grab();
    testing::internal::CaptureStderr();
    ClickAdvanced(ADVANCED_RECORD);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("another client holds the keyboard"), std::string::npos) << err;
    other.Key(XK_a, true);
    other.Key(XK_a, false);
    QTest::qWait(50);
    ClickAdvanced(ADVANCED_RECORD);
    EXPECT_EQ(g_UserMacros[0].nEventCount, 0);
    other.Ungrab();
}

TEST_F(X11Recording, ExitDriver_GivesTheKeyboardBack)
{
    ClickAdvanced(ADVANCED_RECORD);
    ASSERT_FALSE(other.CanGrabKeyboard());
    window.ExitDriver();
    QTest::qWait(20);
    EXPECT_TRUE(other.CanGrabKeyboard());
}

} // namespace
