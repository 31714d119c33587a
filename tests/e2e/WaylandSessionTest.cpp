// SPDX-License-Identifier: GPL-2.0-or-later
// The built orbax in a Wayland session, as on GNOME or KDE: a headless compositor of the
// test's own (sway) with Xwayland, a private session bus without a tray host, and the
// user at the compositor's virtual pointer and keyboard. Each case runs on Qt's native
// Wayland platform (as a user forces it) and on the utility's own choice (xcb through
// Xwayland). What the user sees is measured on the compositor's picture of the screen
// and in its window list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <QStringList>
#include <linux/input-event-codes.h>

#include <functional>
#include <thread>

#include "config/FunctionCodes.h"
#include "config/IniFile.h"
#include "HeadlessSway.h"
#include "macros/MacroFile.h"
#include "OrbaxRun.h"
#include "PrivateDbusSession.h"
#include "ui/menus/FunctionMenuRows.h"
#include "ui/skin/MaskRegion.h"
#include "WaylandUser.h"

// Last: Xlib defines None and Bool, which gtest and Qt use as names.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

using namespace std::chrono_literals;

namespace {

enum class Platform { Native, Xcb };

const QString TITLE = QStringLiteral("ORBAX GAMING MOUSE");
constexpr auto START_TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;

// Places in the default skin's English layout and menu images.
constexpr QRect SLOT_K4(402, 420, 180, 32); // main area 29
constexpr int MAIN_MACRO_PAGE = 10;
constexpr int MAIN_APPLY = 3;
constexpr int ADVANCED_RECORD = 4;
constexpr int ADVANCED_SET_REPEAT = 5;
constexpr int MENU_ROW = 30;
constexpr int MENU_WIDTH = 220;
constexpr int CONSUMER_KEYS_ROW = 8;   // its submenu opens two rows above the menu's top
constexpr int VOLUME_UP_ITEM = 4;      // function code 24
constexpr int BUTTON_K4_PHYSICAL = 4;

// Mean difference per colour channel between part of the screen and part of an image.
double MeanDifference(const QImage& screen, QPoint at, const QImage& image, QRect part)
{
    double sum = 0;
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); y += 2)
        for (int x = part.left(); x <= part.right(); x += 2) {
            const QRgb a = screen.pixel(at + QPoint(x, y) - part.topLeft());
            const QRgb b = image.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            count += 3;
        }
    return count ? sum / count : 255;
}

// The bounding shape of the top-level window with this title on an X display, in the
// window's coordinates; empty when there is none.
QRegion XBoundingShape(const std::string& display, const QString& title)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return {};
    QRegion shape;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && shape.isEmpty(); ++i) {
            char* name = nullptr;
            if (!XFetchName(x, children[i], &name) || !name)
                continue;
            if (title == QString::fromUtf8(name)) {
                int n = 0, ordering = 0;
                if (XRectangle* rects = XShapeGetRectangles(x, children[i], ShapeBounding, &n, &ordering)) {
                    for (int r = 0; r < n; ++r)
                        shape += QRect(rects[r].x, rects[r].y, rects[r].width, rects[r].height);
                    XFree(rects);
                }
            }
            XFree(name);
        }
        XFree(children);
    }
    XCloseDisplay(x);
    return shape;
}

bool IsBackground(QRgb pixel)
{
    const QRgb bg = HeadlessSway::BACKGROUND;
    return std::abs(qRed(pixel) - qRed(bg)) < 24 && std::abs(qGreen(pixel) - qGreen(bg)) < 24
           && std::abs(qBlue(pixel) - qBlue(bg)) < 24;
}

class WaylandSession : public ::testing::TestWithParam<Platform> {
protected:
    void SetUp() override
    {
        sway = std::make_unique<HeadlessSway>();
        if (!sway->Error().empty())
            GTEST_SKIP() << "no headless Wayland compositor on this machine: " << sway->Error();
        user = std::make_unique<WaylandUser>(sway->WaylandSocket(), HeadlessSway::WIDTH, HeadlessSway::HEIGHT);
        if (!user->Error().empty())
            GTEST_SKIP() << "the compositor takes no virtual input: " << user->Error();
        ASSERT_FALSE(bus.Address().empty()) << bus.Error();
        const auto config = install.ConfigFile();
        ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
        ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", "1"));
        TempFolder::Write(install.Folder() / "Macro_EN.dat", OneMacroFileText());
    }

    // The session as the utility meets it. Native: the user forced Qt's Wayland
    // platform; xcb: nobody named one, so the utility chooses.
    QStringList Environment() const
    {
        return {QString::fromStdString("WAYLAND_DISPLAY=" + sway->WaylandSocket()),
                QString::fromStdString("DISPLAY=" + sway->XDisplay()), "XDG_SESSION_TYPE=wayland",
                QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.Address()),
                GetParam() == Platform::Native ? "QT_QPA_PLATFORM=wayland" : "QT_QPA_PLATFORM="};
    }

    std::unique_ptr<OrbaxProcess> StartOrbax(const QStringList& arguments = {})
    {
        return std::make_unique<OrbaxProcess>(install, arguments, Environment());
    }

    // Starts the utility with its window shown; fails the test (as an assertion would)
    // when it does not come up.
    void Start()
    {
        orbax = StartOrbax({QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())});
        console = std::make_unique<SimConsole>(install.SocketPath());
        ASSERT_TRUE(console->Connect(START_TIMEOUT)) << orbax->Stderr().toStdString();
        ASSERT_TRUE(console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= APPLY_REPORTS; },
                                     START_TIMEOUT));
        const auto window = sway->WaitForWindow(TITLE, START_TIMEOUT);
        ASSERT_TRUE(window) << orbax->Stderr().toStdString();
        origin = window->topLeft();
        user->SetOrigin({origin.x(), origin.y()});
        std::this_thread::sleep_for(300ms); // the first frame reaches the screen
    }

    Point AreaCentre(const char* layout, int index) const
    {
        return ::AreaCentre(install.Folder() / "skins" / "INI_EN" / layout, index);
    }
    QImage SkinImage(const char* name) const
    {
        return QImage(QString::fromStdString((install.Folder() / "skins" / name).string()))
            .convertToFormat(QImage::Format_RGB32);
    }

    // Rests the pointer on a row of a menu (or submenu) whose top-left is at `top` (in the
    // window) until the row shows lit. A menu that appears under a resting pointer gets no
    // move and lights nothing, and a busy machine may show it late: the pointer moves
    // again each time, as a hand does.
    bool HoverUntilLit(QPoint top, int row, const QImage& normal, const QImage& lit)
    {
        const QRect rowRect(0, (row - 1) * MENU_ROW, MENU_WIDTH, MENU_ROW);
        const QPoint at = origin + top + rowRect.topLeft();
        for (const auto end = std::chrono::steady_clock::now() + START_TIMEOUT; std::chrono::steady_clock::now() < end;) {
            user->MoveTo({top.x() + 40, top.y() + rowRect.center().y()});
            const QImage screen = sway->Screenshot();
            const double fromLit = MeanDifference(screen, at, lit, rowRect);
            if (fromLit < 30 && fromLit < MeanDifference(screen, at, normal, rowRect))
                return true;
        }
        return false;
    }

    std::unique_ptr<HeadlessSway> sway;
    std::unique_ptr<WaylandUser> user;
    PrivateDbusSession bus;
    OrbaxInstall install;
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
    QPoint origin;
};

} // namespace

TEST_P(WaylandSession, WindowHasTheSkinsShape)
{
    Start();
    const QImage mask = SkinImage("main_mask.jpg");
    ASSERT_FALSE(mask.isNull());
    // On the screen, the desktop shows around the skin. Through Xwayland the window has
    // its X shape too, but sway (unlike mutter and KWin) draws no X window shapes: what
    // shows there is the window's transparency outside the shape.
    const QImage screen = sway->Screenshot();
    ASSERT_FALSE(screen.isNull()) << "grim took no picture";
    const std::function<bool(int, int)> showsWindow = [&](int x, int y) {
        return !IsBackground(screen.pixel(origin + QPoint(x, y)));
    };
    if (GetParam() == Platform::Xcb) {
        EXPECT_FALSE(XBoundingShape(sway->XDisplay(), TITLE).isEmpty()) << "no window with a shape on Xwayland";
    }
    int outside = 0, outsideShown = 0, inside = 0, insideShown = 0;
    for (int y = 0; y < mask.height(); y += 2)
        for (int x = 0; x < mask.width(); x += 2) {
            const QRgb m = mask.pixel(x, y);
            const bool shown = showsWindow(x, y);
            if (IsOutsideMaskPixel(qRed(m), qGreen(m), qBlue(m))) {
                ++outside;
                outsideShown += shown;
            } else {
                ++inside;
                insideShown += shown;
            }
        }
    ASSERT_GT(outside, 100) << "the skin's mask leaves corners out";
    EXPECT_LE(outsideShown, outside / 20) << "outside the mask the desktop shows through";
    EXPECT_GE(insideShown, inside * 99 / 100) << "inside the mask the skin is drawn";
}

TEST_P(WaylandSession, FunctionMenuOpensBesideTheSlot_ItsSubmenuBesideTheRow_TheChoiceReachesTheMouse)
{
    Start();
    const QImage menu = SkinImage("menu_normal.jpg");
    const QImage menuLit = SkinImage("menu_over.jpg");
    const QImage submenu = SkinImage("advanced menu_normal.jpg");
    const QImage submenuLit = SkinImage("advanced menu_over.jpg");
    ASSERT_FALSE(menu.isNull() || menuLit.isNull() || submenu.isNull() || submenuLit.isNull());

    user->Click({SLOT_K4.center().x(), SLOT_K4.center().y()});
    const QPoint menuTop = SLOT_K4.bottomLeft() + QPoint(0, 1);
    const int row = CONSUMER_KEYS_ROW;
    ASSERT_TRUE(HoverUntilLit(menuTop, row, menu, menuLit)) << "the menu opens below the slot and lights the row";
    std::this_thread::sleep_for(300ms);
    const QImage screen = sway->Screenshot();
    ASSERT_FALSE(screen.isNull()) << "grim took no picture";

    // The rows above the lit one, where the menu should be; and the submenu's first
    // rows beside it, two rows above the menu's top.
    const QRect menuRows(0, 0, MENU_WIDTH, (row - 1) * MENU_ROW);
    const double menuThere = MeanDifference(screen, origin + menuTop, menu, menuRows);
    const QPoint submenuTop = menuTop + QPoint(MENU_WIDTH, -2 * MENU_ROW);
    const QRect submenuRows(0, 0, std::min(submenu.width(), 200), 3 * MENU_ROW);
    const double submenuThere = MeanDifference(screen, origin + submenuTop, submenu, submenuRows);
    // Measured against a place where neither is, for scale.
    const double menuElsewhere = MeanDifference(screen, QPoint(0, 0), menu, menuRows);
    EXPECT_LT(menuThere, 30) << "the menu opens below the slot (elsewhere: " << menuElsewhere << ")";
    EXPECT_LT(submenuThere, 30) << "the submenu opens beside its row";
    EXPECT_GT(menuElsewhere, 2 * menuThere);

    // Straight right into the submenu, so the pointer crosses no other row, then down.
    user->MoveTo({submenuTop.x() + 40, menuTop.y() + (row - 1) * MENU_ROW + MENU_ROW / 2});
    ASSERT_TRUE(HoverUntilLit(submenuTop, VOLUME_UP_ITEM, submenu, submenuLit)) << "the submenu lights Volume up";
    const int itemY = submenuTop.y() + (VOLUME_UP_ITEM - 1) * MENU_ROW + MENU_ROW / 2;
    user->Click({submenuTop.x() + 40, itemY});
    const std::size_t before = console->FeatureReports().size();
    user->Click(AreaCentre("skin_main_en.ini", MAIN_APPLY));
    char expected[32];
    std::snprintf(expected, sizeof expected, "07 10 %02X %02X", BUTTON_K4_PHYSICAL, FunctionInfoFor(24).deviceFunction);
    const bool sent = console->WaitFor(
        [&](const auto&) {
            const auto reports = console->FeatureReports();
            for (std::size_t i = before; i < reports.size(); ++i)
                if (reports[i].rfind(expected, 0) == 0)
                    return true;
            return false;
        },
        START_TIMEOUT);
    std::string reports;
    for (const std::string& report : console->FeatureReports())
        reports += report + "\n";
    EXPECT_TRUE(sent) << "K4 carries Volume up after Apply (" << expected << "); the mouse got:\n" << reports;
}

TEST_P(WaylandSession, KeysTypedIntoTheWindow_AreRecordedAndSaved_ShiftChangesNoKey)
{
    Start();
    user->Click(AreaCentre("skin_main_en.ini", MAIN_MACRO_PAGE));
    user->Click(AreaCentre("skin_advance_en.ini", ADVANCED_RECORD));
    for (const auto& [code, press] : std::initializer_list<std::pair<uint32_t, bool>>{
             {KEY_A, true}, {KEY_A, false}, {KEY_LEFTSHIFT, true}, {KEY_1, true}, {KEY_1, false}, {KEY_LEFTSHIFT, false}}) {
        user->Key(code, press);
        std::this_thread::sleep_for(40ms);
    }
    user->Click(AreaCentre("skin_advance_en.ini", ADVANCED_RECORD)); // Stop
    user->Click(AreaCentre("skin_advance_en.ini", ADVANCED_SET_REPEAT)); // saves the file

    // HID usages: A 4, left Shift 225, 1 (not "!") 30; 1 press, 2 release.
    const int expected[][2] = {{4, 1}, {4, 2}, {225, 1}, {30, 1}, {30, 2}, {225, 2}};
    const auto macroFile = install.Folder() / "Macro_EN.dat";
    MacroSlot saved{};
    for (int i = 0; i < 30; ++i) {
        saved = DecodeMacroSlot(ReadIniString(macroFile, "Macros", "0", MACRO_VALUE_CHARS + 1));
        if (saved.nEventCount == 6)
            break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(saved.nEventCount, 6) << orbax->Stderr().toStdString();
    for (int e = 0; e < 6; ++e) {
        EXPECT_EQ(saved.Events[e].code, expected[e][0]) << e;
        EXPECT_EQ(saved.Events[e].type, expected[e][1]) << e;
    }
}

TEST_P(WaylandSession, ClosedWindowTakenOffTheScreen_ASecondStartBringsItBack)
{
    Start();
    // The window's close button: without a tray host the utility stays, minimised.
    ASSERT_TRUE(sway->WindowCommand(TITLE, "kill"));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(orbax->IsRunning()) << "closing the window never ends the utility";
    // Sway has no minimising; another workspace takes the window off the screen as well.
    ASSERT_TRUE(sway->WindowCommand(TITLE, "move to workspace 2"));
    // A Wayland client cannot bring itself forward, so there only a window mapped anew
    // counts; an X client asks the window manager, which GNOME and KDE grant.
    ASSERT_TRUE(sway->Command(GetParam() == Platform::Native ? "focus_on_window_activation none"
                                                             : "focus_on_window_activation focus"));
    ASSERT_FALSE(sway->WaitForWindow(TITLE, 300ms)) << "the window is off the screen";

    auto second = StartOrbax();
    ASSERT_TRUE(second->WaitForExit(START_TIMEOUT));
    EXPECT_EQ(second->ExitCode(), 0);
    EXPECT_TRUE(sway->WaitForWindow(TITLE, START_TIMEOUT)) << "the running utility shows its window again";
    EXPECT_TRUE(orbax->IsRunning());
}

TEST_P(WaylandSession, HiddenStartWithoutTrayHost_SaysHowToShowTheWindow_ASecondStartShowsIt)
{
    orbax = StartOrbax({"--hidden", QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())});
    console = std::make_unique<SimConsole>(install.SocketPath());
    ASSERT_TRUE(console->Connect(START_TIMEOUT));
    ASSERT_TRUE(console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= APPLY_REPORTS; },
                                 START_TIMEOUT));
    EXPECT_FALSE(sway->WaitForWindow(TITLE, 300ms));

    auto second = StartOrbax();
    ASSERT_TRUE(second->WaitForExit(START_TIMEOUT));
    EXPECT_TRUE(sway->WaitForWindow(TITLE, START_TIMEOUT));
    QString said;
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50); // the pipe is read by the event loop
        said += orbax->Stderr();
    }
    EXPECT_EQ(said.count("run orbax again to show the window"), 1) << said.toStdString();
}

TEST_P(WaylandSession, ProgramsTheUtilityStarts_KeepTheUsersPlatformSetting)
{
    // K3 (button 245) starts the calculator, here a shell that writes down what it got.
    const auto seen = install.Folder() / "calculator-saw";
    const auto config = install.ConfigFile();
    ASSERT_TRUE(WriteIniString(config, "Config1", "K3", std::to_string(FUNC_RUN_CALC)));
    ASSERT_TRUE(WriteIniString(config, "Settings", "CalculatorCommand",
                               "sh -c \"echo [$QT_QPA_PLATFORM] > " + seen.string() + "\""));
    Start();
    console->Send("press 245");
    console->Send("release 245");
    for (int i = 0; i < 50 && TempFolder::Read(seen).empty(); ++i)
        std::this_thread::sleep_for(100ms);
    // The user's own setting: forced to wayland, or none (the utility chose xcb for itself).
    EXPECT_EQ(TempFolder::Read(seen), GetParam() == Platform::Native ? "[wayland]\n" : "[]\n");
}

struct MenuRoomCase {
    const char* name;
    bool nearBottom;   // the window sits at the bottom of the output, else at its top
    int menuTopToSlot; // where the menu's top lies, from the slot's top
};

// The compositor places a popup on native Wayland; where the menu has no room below its
// slot it goes just above the slot, never over the slot and its caption.
TEST_P(WaylandSession, FunctionMenuOpensOnTheSideOfItsSlotWithRoom_NeverOverTheSlot_ItsSubmenuBesideTheRow)
{
    if (GetParam() != Platform::Native)
        GTEST_SKIP() << "on xcb the utility places its menus itself";
    const QImage menu = SkinImage("menu_normal.jpg");
    const QImage menuLit = SkinImage("menu_over.jpg");
    const QImage submenu = SkinImage("advanced menu_normal.jpg");
    ASSERT_FALSE(menu.isNull() || menuLit.isNull() || submenu.isNull());
    const int menuHeight = FUNCTION_MENU_ROWS * MENU_ROW + 1;
    const MenuRoomCase cases[] = {
        {"near the top", false, SLOT_K4.height()},
        {"near the bottom", true, -menuHeight},
    };
    Start();
    const QRect placed = *sway->VisibleWindow(TITLE);
    for (const MenuRoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int top = c.nearBottom ? HeadlessSway::HEIGHT - placed.height() : 0;
        ASSERT_TRUE(sway->WindowCommand(TITLE, QStringLiteral("move absolute position %1 %2").arg(placed.x()).arg(top)));
        std::optional<QRect> window;
        for (const auto end = std::chrono::steady_clock::now() + START_TIMEOUT;
             std::chrono::steady_clock::now() < end && (!window || window->top() != top);)
            window = sway->VisibleWindow(TITLE);
        ASSERT_TRUE(window && window->top() == top);
        origin = window->topLeft();
        user->SetOrigin({origin.x(), origin.y()});
        // Near the bottom a menu placed below would reach past the output's edge.
        ASSERT_EQ(origin.y() + SLOT_K4.bottom() + menuHeight >= HeadlessSway::HEIGHT, c.nearBottom);

        // The slot as it looks with the pointer elsewhere, as it is while the menu is used.
        user->MoveTo({5, placed.height() - 15});
        std::this_thread::sleep_for(300ms);
        const QImage slotBefore = sway->Screenshot();
        user->Click({SLOT_K4.center().x(), SLOT_K4.center().y()});
        const QPoint menuTop = SLOT_K4.topLeft() + QPoint(0, c.menuTopToSlot);
        ASSERT_TRUE(HoverUntilLit(menuTop, CONSUMER_KEYS_ROW, menu, menuLit)) << "the menu opens where expected";
        std::this_thread::sleep_for(300ms);
        const QImage screen = sway->Screenshot();
        const QRect menuRows(0, 0, MENU_WIDTH, (CONSUMER_KEYS_ROW - 1) * MENU_ROW);
        EXPECT_LT(MeanDifference(screen, origin + menuTop, menu, menuRows), 30);
        const QRect slotOnScreen = SLOT_K4.translated(origin);
        EXPECT_LT(MeanDifference(screen, slotOnScreen.topLeft(), slotBefore, slotOnScreen), 12)
            << "the slot and its caption stay in sight";
        const QPoint submenuTop = menuTop + QPoint(MENU_WIDTH, -2 * MENU_ROW);
        const QRect submenuRows(0, 0, std::min(submenu.width(), 200), 3 * MENU_ROW);
        EXPECT_LT(MeanDifference(screen, origin + submenuTop, submenu, submenuRows), 30)
            << "the submenu opens beside its row";

        // A press on the page away from the slot closes the menu.
        user->Click({5, placed.height() - 15});
        std::this_thread::sleep_for(300ms);
    }
}

TEST_P(WaylandSession, NormalStartWithoutTrayHost_PrintsNoQtWarning)
{
    Start();
    QString said;
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50); // the pipe is read by the event loop
        said += orbax->Stderr();
    }
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Platforms, WaylandSession, ::testing::Values(Platform::Native, Platform::Xcb),
                         [](const auto& info) { return info.param == Platform::Native ? "Native" : "Xcb"; });
