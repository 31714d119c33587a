// SPDX-License-Identifier: GPL-2.0-or-later
// Recording on a real X server: the window on a private Xvfb grabs the keyboard, keys
// typed through XTest (as another program's user would type) are recorded, held keys
// once however long the server repeats them, and no grab is left behind. A client that
// already holds the keyboard keeps the recording from starting.
#include "MacroPageFixture.h"
#include "XvfbServer.h"
#include "platform/keyboard/X11KeyboardCapture.h"
#include "TestSkin.h"
#include "ui/macropage/qt/RecordingRefusalText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>

// Last: Xlib defines None, which gtest uses as a name.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace std::chrono_literals;

namespace {

// Records macros from real key events on a private X server. The environment starts the server and
// creates the Qt application on it before the tests run; the fixture then gives the macro page a
// real X11 keyboard capture and opens a second connection, other, which types keys and probes the
// grab. A typical test clicks the record area, types through other, lets Qt's event loop run with
// qWait, clicks again and compares the events of macro 0. Without that wait the window would not
// yet have handled the keys when recording stops.
XvfbServer* g_pServer = nullptr;

// Starts the server before the first test, so the one Qt application of this program
// talks to it.
class XServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_pServer = new XvfbServer;
        // Without a server no application is created here; the fixture's SetUp then fails with the
        // server's own error text.
        if (g_pServer->Display().empty())
            return;
        // Both variables must be set before the application exists, because Qt picks its platform
        // and display when it is constructed.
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
// Initialising this variable registers the environment before the tests are run. GoogleTest takes
// ownership of the object and deletes it.
const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new XServerEnvironment);

// Another client of the same server.
class XClient {
public:
    // XOpenDisplay gives null on failure, which the fixture checks through Handle(). The global
    // server must already exist, since the fixture builds this member before its own SetUp runs.
    XClient() : m_pDisplay(XOpenDisplay(g_pServer->Display().c_str())) {}
    ~XClient()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    // A copy would close the same connection twice.
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // Tries the grab and undoes a successful one at once, so asking leaves the keyboard as it was.
    // While another client holds it, the server answers with a status other than GrabSuccess.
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
        // XSync sends the buffered request and waits until the server has handled it, so the next
        // step can count on the grab.
        XSync(m_pDisplay, False);
    }
    void Ungrab()
    {
        XUngrabKeyboard(m_pDisplay, CurrentTime);
        XSync(m_pDisplay, False);
    }
    void Key(KeySym symbol, bool press)
    {
        // The symbol only selects a physical key: XK_1 presses the 1 key and adds no Shift. The
        // last argument is a delay in milliseconds, and CurrentTime is 0, so the event is sent at
        // once.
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
        // X refuses a keyboard grab for a window that is not viewable, so the window has to be on
        // screen before any recording.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(other.Handle());
        // One known event, code 5 pressed, to start with. It shows whether a recording replaced
        // the macro or left it alone.
        SetMacros({{u"typed", {{5, 1, 10}}}});
        EnterAdvancedPage();
        ASSERT_TRUE(g_pMacroList && g_pMacroList->count() == 1);
    }
    // Runs after a failed assertion too, so a test that stops in mid-recording does not keep the
    // keyboard from the next one.
    void TearDown() override { window.MacroPage().ReleaseKeyboard(); }

    // The detectable auto-repeat of the window's own connection to the server.
    static bool DetectableAutoRepeat()
    {
        // The setting belongs to a connection, so it has to be read through Qt's own display;
        // asking through other would tell nothing about the window.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        Bool supported = False;
        return x11 && XkbGetDetectableAutoRepeat(x11->display(), &supported) == True;
    }

    XClient other;
};

TEST_F(X11Recording, KeyTypedThroughXTest_IsRecordedWithItsHoldTimeAndTheGrabGoesAfterwards)
{
    ClickAdvanced(ADVANCED_RECORD);
    ASSERT_TRUE(g_bRecording);
    ASSERT_TRUE(window.MacroPage().Capture().IsActive());
    EXPECT_FALSE(other.CanGrabKeyboard()) << "while recording, the keyboard is ours";

    QElapsedTimer held;
    other.Key(XK_a, true);
    // Key() returns after its XSync, so the clock starts once the server has the press and is read
    // once it has the release.
    held.start();
    QTest::qWait(100);
    other.Key(XK_a, false);
    const qint64 heldMs = held.elapsed();
    QTest::qWait(50);
    ClickAdvanced(ADVANCED_RECORD);
    ASSERT_FALSE(g_bRecording);

    // Each pair is a key code and 1 for a press or 2 for a release; A is 4.
    ASSERT_EQ(Events(0), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}}));
    // The server's time stamps measure the hold, however late the window got to the keys.
    EXPECT_NEAR(g_UserMacros[0].Delay(0), heldMs, 10);
    // No event follows the release, so there is nothing to measure and it gets the default delay.
    // The 50 ms before the second click are not counted.
    EXPECT_EQ(g_UserMacros[0].Delay(1), DEFAULT_EVENT_DELAY);
    const auto lines = Lines(g_pEventList);
    // Two events give three lines: the delay after the last event is not listed.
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
    // Left Shift is 225 and the 1 key is 30. The shifted character is not what is recorded, and
    // each key keeps its own press and release.
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{225, 1}, {30, 1}, {30, 2}, {225, 2}}));
}

TEST_F(X11Recording, KeyboardHeldByAnotherClient_TheRecordingDoesNotStartAndTheWindowSaysWhy)
{
    // The grab comes first, so the window's own attempt finds the keyboard taken.
    other.Grab();
    testing::internal::CaptureStderr();
    ClickAdvanced(ADVANCED_RECORD);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("another client holds the keyboard"), std::string::npos) << err;
    EXPECT_FALSE(g_bRecording);
    ASSERT_EQ(install.host.messages.size(), 1u);
    EXPECT_EQ(install.host.messages[0].text, RecordingRefusalText(CaptureRefusal::KeyboardHeld, true));
    // These keys go to the client with the grab, so the macro must still hold only the event from
    // SetUp.
    other.Key(XK_a, true);
    other.Key(XK_a, false);
    QTest::qWait(50);
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{5, 1}})) << "the macro is as it was";
    other.Ungrab();
}

TEST_F(X11Recording, KeysHeldWhileTheServerRepeatsThem_RecordOnePressEachInTheirOrder)
{
    ClickAdvanced(ADVANCED_RECORD);
    EXPECT_TRUE(DetectableAutoRepeat()) << "a held key repeats as presses alone while recording";
    // B alone, long enough to repeat; then B and C overlapping, each repeating, and C
    // repeating on after B's release.
    other.Key(XK_b, true);
    QTest::qWait(1500);
    other.Key(XK_b, false);
    QTest::qWait(50);
    other.Key(XK_b, true);
    QTest::qWait(800);
    other.Key(XK_c, true);
    QTest::qWait(800);
    other.Key(XK_b, false);
    QTest::qWait(800);
    other.Key(XK_c, false);
    QTest::qWait(50);
    ClickAdvanced(ADVANCED_RECORD);
    // B is 5 and C is 6. The first pair is B alone, then B down, C down, B up, C up; a repeat let
    // through would show as an extra 1 entry.
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{5, 1}, {5, 2}, {5, 1}, {6, 1}, {5, 2}, {6, 2}}));
    // The delay runs from the first press to the release, not from the last repeat.
    EXPECT_NEAR(g_UserMacros[0].Delay(0), 1500, 150);
    EXPECT_FALSE(DetectableAutoRepeat()) << "the setting the connection had comes back";
}

TEST_F(X11Recording, TabWhileRecording_IsRecordedAndMovesNoFocus)
{
    ClickAdvanced(ADVANCED_RECORD);
    // Tab and Shift+Tab normally move the focus forward and back in Qt, so both directions are
    // typed and the same widget must still have it.
    QWidget* focus = window.focusWidget();
    ASSERT_EQ(focus, g_pEventList.data()) << "the record area puts the focus on the event list";
    other.Key(XK_Tab, true);
    other.Key(XK_Tab, false);
    other.Key(XK_Shift_L, true);
    other.Key(XK_Tab, true);
    other.Key(XK_Tab, false);
    other.Key(XK_Shift_L, false);
    QTest::qWait(100);
    EXPECT_EQ(window.focusWidget(), focus);
    ClickAdvanced(ADVANCED_RECORD);
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{43, 1}, {43, 2}, {225, 1}, {43, 1}, {43, 2}, {225, 2}}));
}

TEST_F(X11Recording, HidingTheWindow_EndsTheRecordingWithTheKeysSoFarAndFreesTheKeyboard)
{
    ClickAdvanced(ADVANCED_RECORD);
    other.Key(XK_a, true);
    other.Key(XK_a, false);
    QTest::qWait(100);
    // There is no second click on the record area: hiding alone has to stop the recording, keep
    // A's press and release, and drop the grab.
    window.hide();
    QTest::qWait(100);
    EXPECT_FALSE(g_bRecording);
    EXPECT_TRUE(other.CanGrabKeyboard());
    EXPECT_EQ(Events(0), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}}));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(g_bRecording) << "showing the window again starts nothing";
}

TEST_F(X11Recording, RightClickOnTheMacroList_SelectsNothingAndOpensNoMenu)
{
    SetMacros({{u"first", {{4, 1, 10}}}, {u"second", {{5, 1, 10}}}});
    g_nCurMacro = 0;
    window.MacroPage().RefreshMacroList();
    window.resize(TestSkin::PAGE_WIDTH, 200);
    g_pMacroList->setGeometry(0, 90, 120, 100);
    QTest::qWait(100);
    ASSERT_EQ(g_pMacroList->currentRow(), 0);
    // The second line is the target while the first is current, so a right click that selected
    // would change the row from 0 to 1.
    const QPoint line = g_pMacroList->viewport()->mapToGlobal(g_pMacroList->visualItemRect(g_pMacroList->item(1)).center());
    // A menu that opens runs its own loop: note it and close it.
    bool menuSeen = false;
    QTimer closer;
    // A timer still fires inside a menu's own loop, where the test's next line would not be
    // reached. At 50 ms it gets several chances in each 300 ms wait.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuSeen = true;
            popup->close();
        }
    });
    closer.start(50);
    for (QWidget* control : {static_cast<QWidget*>(g_pMacroList.data()), static_cast<QWidget*>(g_pNameEdit.data())}) {
        const QPoint at = control == g_pMacroList ? line : control->mapToGlobal(control->rect().center());
        // Screen -1 means the one the pointer is on. The coordinates are global, and button 3
        // below is the right button.
        XTestFakeMotionEvent(other.Handle(), -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(other.Handle(), 3, True, CurrentTime);
        XTestFakeButtonEvent(other.Handle(), 3, False, CurrentTime);
        XSync(other.Handle(), False);
        QTest::qWait(300);
    }
    EXPECT_FALSE(menuSeen);
    EXPECT_EQ(g_pMacroList->currentRow(), 0);
    EXPECT_EQ(g_nCurMacro, 0);
}

TEST_F(X11Recording, ExitDriver_GivesTheKeyboardBack)
{
    ClickAdvanced(ADVANCED_RECORD);
    ASSERT_FALSE(other.CanGrabKeyboard());
    // Called in mid-recording, so leaving the driver must release the grab by itself.
    window.ExitDriver();
    QTest::qWait(20);
    EXPECT_TRUE(other.CanGrabKeyboard());
}

} // namespace
