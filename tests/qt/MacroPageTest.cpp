// SPDX-License-Identifier: GPL-2.0-or-later
// The macro page on the real window: its controls, what the lists show, the actions of
// areas 0..7 and the window's message filter, driven by real mouse and key events.
#include "MacroPageFixture.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "config/SharedField.h"
#include "macros/MacroFile.h"
#include "TempFolder.h"
#include "ui/access/qt/FocusMark.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/macropage/qt/ControlFocusRing.h"

namespace {

// Runs the macro page end to end: a test fills the macro table, enters the page, acts on it with
// clicks and keys, then compares the controls with the global state behind them. SetMacros comes
// first, and flags, counts or selections a test wants shown are set before EnterAdvancedPage,
// which builds and fills the controls from them. The controls exist only until LeaveAdvancedPage,
// so the g_p pointers are used between the two. Clicks on painted areas go through ClickAdvanced
// or Click, and file dialogs take their answers from a queue the test fills beforehand.
const std::vector<TestEvent> kTapA = {{4, 1, 120}, {4, 2, 30}};

// Adds nothing to the fixture; it gives these tests their suite name.
class MacroPage : public MacroPageFixture {};

// The controls are looked up by id, so the test covers both their placement and their registration
// under that id.
TEST_F(MacroPage, EnteringThePage_MakesTheFourControlsWithThePageLookAndLeavingDestroysThem)
{
    SetMacros({{u"one", kTapA}});
    EnterAdvancedPage();
    const struct {
        int id;
        ControlPlacement place;
    } controls[] = {{IDC_NAME_EDIT, g_rcNameEdit}, {IDC_MACRO_LIST, g_rcMacroList},
                    {IDC_EVENT_LIST, g_rcEventList}, {IDC_REPEAT_EDIT, g_rcRepeatEdit}};
    for (const auto& c : controls) {
        QWidget* control = MacroPageControl(c.id);
        ASSERT_TRUE(control) << c.id;
        EXPECT_EQ(control->parentWidget(), &window);
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            // Whole lines only: the list is cut to the lines its place holds.
            const int row = ChildControlRowHeight(list->font());
            // The height is rounded down to whole rows but never below one: 300 pixels with
            // 14-pixel rows give 21 rows, 294 pixels.
            EXPECT_EQ(control->geometry(), QRect(c.place.x, c.place.y, c.place.width,
                                                 std::max(c.place.height / row, 1) * row))
                << c.id;
        } else {
            EXPECT_EQ(control->geometry(), QRect(c.place.x, c.place.y, c.place.width, c.place.height)) << c.id;
        }
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::black)) << c.id;
        EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white)) << c.id;
    }

    LeaveAdvancedPage();
    for (const auto& c : controls)
        EXPECT_FALSE(MacroPageControl(c.id)) << c.id;
    // Searches the window's whole child tree, so a list that was merely dropped from the id lookup
    // but not destroyed would still be found.
    EXPECT_TRUE(window.findChildren<QListWidget*>().isEmpty());
}

TEST_F(MacroPage, Lists_ShowTheMacrosAndTheSelectedMacrosLines)
{
    // Three events make five lines; the final delay of 7 does not appear. Type 1 shows a down
    // arrow, type 2 an up arrow and type 0 the bare key.
    SetMacros({{u"one", kTapA}, {u"two", {{241, 1, 65535}, {241, 2, 0}, {5, 0, 7}}}});
    g_UserMacros[1].bRepeat = 1;
    g_UserMacros[1].SetRepeatCount(300);
    g_nEventLine = 2;
    EnterAdvancedPage();

    EXPECT_EQ(Lines(g_pMacroList), (std::vector<std::string>{"one", "two"}));
    // The test never picks a macro itself; the last one in the table is the current one.
    EXPECT_EQ(g_pMacroList->currentRow(), 1);
    EXPECT_EQ(g_pNameEdit->text(), "two");
    EXPECT_EQ(Lines(g_pEventList), (std::vector<std::string>{"[↓]R-KEY", "    65535ms", "[↑]R-KEY", "    0ms", "B"}));
    EXPECT_EQ(g_pEventList->currentRow(), 2) << "g_nEventLine";
    EXPECT_EQ(g_nDownLines, 1);
    EXPECT_EQ(g_nUpLines, 1) << "a type-0 event counts neither way";
    EXPECT_EQ(g_pRepeatEdit->text(), "300");
    EXPECT_TRUE(g_pRepeatEdit->isEnabled());

    // The user moves up a line with the keyboard.
    g_pMacroList->setFocus();
    // Moving the selection must refresh everything that depends on it: the current index, the
    // name, the events and the repeat box. Macro "one" has repeat off, so its box shows 1 and is
    // disabled.
    Key(QEvent::KeyPress, Qt::Key_Up, XK_Up);
    EXPECT_EQ(g_nCurMacro, 0);
    EXPECT_EQ(g_pNameEdit->text(), "one");
    EXPECT_EQ(Lines(g_pEventList), (std::vector<std::string>{"[↓]A", "    120ms", "[↑]A"}));
    EXPECT_EQ(g_pRepeatEdit->text(), "1");
    EXPECT_FALSE(g_pRepeatEdit->isEnabled());
}

// Covers the outcomes of the add action in turn: a known name only selects, a new one appends and
// selects, and a full table stays as it is.
TEST_F(MacroPage, AddMacro_NewNameAppendsExistingNameSelectsFullTableDoesNothing)
{
    SetMacros({{u"one", kTapA}, {u"two", {}}});
    EnterAdvancedPage();

    // "one" is already in slot 0, so the count stays at 2, and the selection and the keyboard
    // focus move to the list.
    g_pNameEdit->setText("one");
    ClickAdvanced(ADVANCED_ADD_MACRO);
    EXPECT_EQ(g_nMacroCount, 2);
    EXPECT_EQ(g_pMacroList->currentRow(), 0);
    EXPECT_EQ(g_nCurMacro, 0);
    EXPECT_EQ(window.focusWidget(), g_pMacroList.data());

    g_pNameEdit->setText("a name longer than nineteen");
    ClickAdvanced(ADVANCED_ADD_MACRO);
    EXPECT_EQ(g_nMacroCount, 3);
    // The name is cut to 19 characters, and the last one kept is the space after "than".
    EXPECT_EQ(MacroName(2), u"a name longer than ");
    EXPECT_EQ(Lines(g_pMacroList).back(), "a name longer than ") << "the list shows what the slot holds";
    EXPECT_EQ(g_pMacroList->currentRow(), 2);
    EXPECT_EQ(g_pEventList->count(), 0);
    EXPECT_EQ(g_pNameEdit->text(), "a name longer than ") << "the box takes no more than a slot stores";
    // The comparison has to use the cut name. Comparing all 27 typed characters with the stored 19
    // would find no match and append a duplicate.
    g_pNameEdit->setText("a name longer than nineteen");
    ClickAdvanced(ADVANCED_ADD_MACRO);
    EXPECT_EQ(g_nMacroCount, 3) << "the same long name again is the same macro";
    EXPECT_EQ(g_pMacroList->currentRow(), 2);

    // Three slots are taken by now, so m3 onwards fills the rest with names that differ from each
    // other and from those before.
    for (int m = 3; m < MAX_USER_MACROS; ++m) {
        g_pNameEdit->setText(QString("m%1").arg(m));
        ClickAdvanced(ADVANCED_ADD_MACRO);
    }
    ASSERT_EQ(g_nMacroCount, MAX_USER_MACROS);
    g_pNameEdit->setText("thirteen");
    ClickAdvanced(ADVANCED_ADD_MACRO);
    EXPECT_EQ(g_nMacroCount, MAX_USER_MACROS);
    EXPECT_EQ(g_pMacroList->count(), MAX_USER_MACROS);

    g_pNameEdit->clear();
    ClickAdvanced(ADVANCED_DELETE_MACRO);
    ClickAdvanced(ADVANCED_ADD_MACRO);
    EXPECT_EQ(g_nMacroCount, MAX_USER_MACROS - 1) << "an empty name adds nothing";
}

TEST_F(MacroPage, Lists_ShowWholeLinesOnly_InBothLanguages)
{
    // Sixty events give 119 lines, far more than the list can show, so its bottom edge falls among
    // real lines.
    std::vector<TestEvent> many(60, TestEvent{4, 1, 30});
    SetMacros({{u"one", many}, {u"two", {}}});
    // The second macro has no events; with it selected the event list would be empty and there
    // would be no row to measure.
    g_nCurMacro = 0;
    // The default skin's lists: 300 pixels, no multiple of a 14-pixel line.
    g_rcEventList.height = 300;
    g_rcMacroList.height = 300;
    CreateInterfaceFonts();
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // The language is chosen before the page is entered, so each pass builds its controls anew
        // for that language.
        VER_SEL = language;
        EnterAdvancedPage();
        for (QListWidget* list : {static_cast<QListWidget*>(g_pMacroList.data()), static_cast<QListWidget*>(g_pEventList.data())}) {
            ASSERT_TRUE(list && list->count() > 0);
            // The row height comes from an item as the list has laid it out, not from the font
            // calculation that sized the list, so a disagreement between the two shows up.
            const int row = list->visualItemRect(list->item(0)).height();
            ASSERT_GT(row, 0);
            EXPECT_EQ(list->viewport()->height() % row, 0) << "a half-cut last line";
            // Less than one row may be cut off. With 14-pixel rows the height must lie above 286
            // and not above 300; 294 fits.
            EXPECT_GT(list->height(), 300 - row);
            EXPECT_LE(list->height(), 300);
        }
        LeaveAdvancedPage();
    }
}

TEST_F(MacroPage, NameBox_TakesALowercaseYTypedThroughTheWindow)
{
    SetMacros({});
    EnterAdvancedPage();
    g_pNameEdit->setFocus();
    for (auto [key, text] : {std::pair{Qt::Key_Y, "y"}, std::pair{Qt::Key_O, "o"}}) {
        // Turns a Qt key into the lowercase X keysym by its distance from A: Y is 24 places on, so
        // XK_a + 24 is XK_y. The text is passed separately, as the Qt key does not tell upper from
        // lower case.
        Key(QEvent::KeyPress, key, XK_a + (key - Qt::Key_A), Qt::NoModifier, false, text);
        Key(QEvent::KeyRelease, key, XK_a + (key - Qt::Key_A), Qt::NoModifier, false, text);
    }
    EXPECT_EQ(g_pNameEdit->text(), "yo");
}

// Escape, Return and Enter are taken on the press, while the tested releases of Escape and Return
// pass through. F10 is taken on both press and release unless Shift is held.
TEST_F(MacroPage, Filter_TakesEscapeAndReturnPressesAndF10WithoutShift)
{
    SetMacros({});
    EnterAdvancedPage();
    g_pNameEdit->setFocus();
    // The spy sits on the name box itself, so a count of 0 shows that the key press sent through
    // the window never took effect there.
    QSignalSpy returns(g_pNameEdit.data(), &QLineEdit::returnPressed);
    Key(QEvent::KeyPress, Qt::Key_Return, XK_Return);
    EXPECT_EQ(returns.count(), 0);

    struct Case {
        QEvent::Type type;
        Qt::Key key;
        bool taken;
    };
    const Case cases[] = {
        {QEvent::KeyPress, Qt::Key_Escape, true},   {QEvent::KeyRelease, Qt::Key_Escape, false},
        {QEvent::KeyPress, Qt::Key_Return, true},   {QEvent::KeyRelease, Qt::Key_Return, false},
        {QEvent::KeyPress, Qt::Key_Enter, true},    {QEvent::KeyPress, Qt::Key_F10, true},
        {QEvent::KeyRelease, Qt::Key_F10, true},    {QEvent::KeyPress, Qt::Key_Y, false},
        {QEvent::KeyPress, Qt::Key_F9, false},
    };
    for (const Case& c : cases) {
        QKeyEvent event(c.type, c.key, Qt::NoModifier);
        // The filter is called directly so that its return value can be seen: true means the event
        // is swallowed and goes no further.
        EXPECT_EQ(window.PreFilter().eventFilter(window.windowHandle(), &event), c.taken)
            << c.key << (c.type == QEvent::KeyPress ? " press" : " release");
    }
    QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_FALSE(window.PreFilter().eventFilter(window.windowHandle(), &shiftF10)) << "it asks for a menu";
}

// The signal needs both conditions, the advanced page and no recording. The count is cumulative,
// so staying at 1 after the third release means nothing was announced.
TEST_F(MacroPage, Filter_AnnouncesRightButtonReleasesOnTheAdvancedPageWhileNotRecording)
{
    SetMacros({{u"one", kTapA}});
    QSignalSpy clicks(&window.PreFilter(), &CMessagePreFilter::rightButtonReleased);
    auto rightRelease = [&] {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                          Qt::NoModifier);
        // Sent to the native window rather than to the widget, because that is the object whose
        // events the filter is given.
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    };
    rightRelease();
    EXPECT_EQ(clicks.count(), 0) << "main page";
    EnterAdvancedPage();
    rightRelease();
    EXPECT_EQ(clicks.count(), 1);
    ClickAdvanced(ADVANCED_RECORD);
    rightRelease();
    EXPECT_EQ(clicks.count(), 1) << "recording";
}

TEST_F(MacroPage, DeleteTheOnlyMacro_EmptiesNameBoxEventListAndDisablesTheRepeatBox)
{
    SetMacros({{u"only", kTapA}});
    // Repeat is switched on with a count of 9 so that the box starts enabled; otherwise its return
    // to a disabled 1 would prove nothing.
    g_UserMacros[0].bRepeat = 1;
    g_UserMacros[0].SetRepeatCount(9);
    EnterAdvancedPage();
    ASSERT_TRUE(g_pRepeatEdit->isEnabled());

    ClickAdvanced(ADVANCED_DELETE_MACRO);
    EXPECT_EQ(g_nMacroCount, 0);
    EXPECT_EQ(g_pMacroList->count(), 0);
    EXPECT_TRUE(g_pNameEdit->text().isEmpty());
    EXPECT_EQ(g_pRepeatEdit->text(), "1");
    EXPECT_FALSE(g_pRepeatEdit->isEnabled());
    EXPECT_EQ(g_pEventList->count(), 0);
    ClickAdvanced(ADVANCED_DELETE_MACRO); // nothing left to delete
    ClickAdvanced(ADVANCED_RECORD);       // nothing to record into
    EXPECT_FALSE(g_bRecording);
    // The record click must stop before it reaches the keyboard capture, not start it and then
    // give up.
    EXPECT_EQ(keyboard->starts, 0);
}

TEST_F(MacroPage, DeleteAMiddleMacro_SelectsTheOneBefore)
{
    // Only "c" has events, so two events in slot 1 afterwards show that the events moved down
    // along with the name.
    SetMacros({{u"a", {}}, {u"b", {}}, {u"c", kTapA}});
    g_nCurMacro = 1;
    EnterAdvancedPage();
    ClickAdvanced(ADVANCED_DELETE_MACRO);
    EXPECT_EQ(Lines(g_pMacroList), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(g_pMacroList->currentRow(), 0);
    EXPECT_EQ(g_pNameEdit->text(), "a");
    EXPECT_EQ(Events(1).size(), 2u) << "c moved into slot 1";
}

// Stored counts stay within 1 to 65535. Text that is no number and values below 1 become 1; larger
// values become 65535, even when they do not fit in 32 bits.
TEST_F(MacroPage, StoreRepeatCount_ClampsTheTypedTextAndSavesTheFile)
{
    SetMacros({{u"one", kTapA}});
    EnterAdvancedPage();
    // Repeat has to be on first, since the box is disabled without it and would take no typing.
    ClickAdvanced(ADVANCED_REPEAT_SWITCH);
    ASSERT_TRUE(g_pRepeatEdit->isEnabled());
    const struct {
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {{"0", 1, "1"},   {"-5", 1, "1"},           {"abc", 1, "1"},
                 {"300", 300, "300"}, {"70000", 65535, "65535"}, {"99999999999", 65535, "65535"}};
    for (const auto& c : cases) {
        g_pRepeatEdit->clear();
        QTest::keyClicks(g_pRepeatEdit.data(), c.typed);
        ClickAdvanced(ADVANCED_SET_REPEAT);
        EXPECT_EQ(g_UserMacros[0].RepeatCount(), c.stored) << c.typed;
        EXPECT_EQ(g_pRepeatEdit->text().toStdString(), c.shown) << c.typed;

        // Puts a value that no case expects into memory, so after loading the right count can only
        // have come from the file.
        g_UserMacros[0].SetRepeatCount(7);
        ASSERT_TRUE(LoadMacroFile(g_strMacroFile, MacroTable::User)) << c.typed;
        EXPECT_EQ(g_UserMacros[0].RepeatCount(), c.stored) << "saved: " << c.typed;
        EXPECT_EQ(g_UserMacros[0].bRepeat, 1);
    }
}

TEST_F(MacroPage, RepeatAndLoopSwitches_ExcludeEachOther)
{
    SetMacros({{u"one", kTapA}});
    // The count is stored while repeat is off; switching repeat on is what brings 42 into the box.
    g_UserMacros[0].SetRepeatCount(42);
    WriteShared(g_Config.MACRO_MODE2, 1);
    EnterAdvancedPage();

    ClickAdvanced(ADVANCED_REPEAT_SWITCH);
    EXPECT_EQ(g_UserMacros[0].bRepeat, 1);
    EXPECT_EQ(ReadShared(g_Config.MACRO_MODE2), 0);
    EXPECT_EQ(g_pRepeatEdit->text(), "42");
    EXPECT_TRUE(g_pRepeatEdit->isEnabled());

    // Switching the loop on clears the macro's repeat flag, just as switching repeat on cleared
    // MACRO_MODE2 above. The two are never on together.
    ClickAdvanced(ADVANCED_MACRO_MODE2);
    EXPECT_EQ(ReadShared(g_Config.MACRO_MODE2), 1);
    EXPECT_EQ(g_UserMacros[0].bRepeat, 0);
    EXPECT_EQ(g_pRepeatEdit->text(), "42") << "the loop switch leaves the box alone";

    ClickAdvanced(ADVANCED_MACRO_MODE2);
    EXPECT_EQ(ReadShared(g_Config.MACRO_MODE2), 0);
    // Two clicks switch repeat on and off again. Unlike the loop switch, turning repeat off by its
    // own switch resets the box to 1 and disables it.
    ClickAdvanced(ADVANCED_REPEAT_SWITCH);
    ClickAdvanced(ADVANCED_REPEAT_SWITCH);
    EXPECT_EQ(g_UserMacros[0].bRepeat, 0);
    EXPECT_EQ(g_pRepeatEdit->text(), "1");
    EXPECT_FALSE(g_pRepeatEdit->isEnabled());
}

TEST_F(MacroPage, ExportThenImport_RoundTripsAndAHostileFileStaysInsideTheTable)
{
    SetMacros({{u"one", kTapA}, {u"two", {{242, 1, 500}}}});
    EnterAdvancedPage();
    const auto exported = install.Folder() / "out.dat";
    // Each answer is queued just before the click that opens the dialog; std::nullopt further down
    // stands for a cancelled dialog.
    dialogs.answers.push_back(exported);
    ClickAdvanced(ADVANCED_EXPORT_MACROS);
    ASSERT_TRUE(std::filesystem::exists(exported));

    // More macros than the table holds, fields of any length and junk.
    std::string hostile = "[Macros]\nmacroNum=99\n";
    // Twenty entries under a claimed count of 99, each a single run of 5000 digits ending in junk,
    // test the limits on count, field length and number parsing together.
    for (int m = 0; m < 20; ++m)
        hostile += std::to_string(m) + "=" + std::string(5000, '9') + "x-1\n";
    const auto bad = install.Folder() / "bad.dat";
    TempFolder::Write(bad, hostile);
    dialogs.answers.push_back(bad);
    ClickAdvanced(ADVANCED_IMPORT_MACROS);
    EXPECT_LE(g_nMacroCount, MAX_USER_MACROS);
    EXPECT_EQ(g_pMacroList->count(), g_nMacroCount);
    // A macro filled to capacity shows two lines per event less the last delay, which gives this
    // upper bound.
    EXPECT_LE(g_pEventList->count(), 2 * MACRO_EVENT_CAPACITY - 1);

    dialogs.answers.push_back(exported);
    ClickAdvanced(ADVANCED_IMPORT_MACROS);
    EXPECT_EQ(Lines(g_pMacroList), (std::vector<std::string>{"one", "two"}));
    // An import selects the last macro it loaded. "two" has a single event, so its delay of 500 is
    // not shown and one line remains.
    EXPECT_EQ(g_pMacroList->currentRow(), 1);
    EXPECT_EQ(Lines(g_pEventList), std::vector<std::string>{"[↓]M-KEY"});
    EXPECT_FALSE(std::filesystem::exists(install.Folder() / "Macro_EN.dat")) << "an import saves nothing";

    dialogs.answers.push_back(std::nullopt);
    ClickAdvanced(ADVANCED_IMPORT_MACROS); // cancelled
    // A cancelled import leaves the table as the previous import filled it.
    EXPECT_EQ(g_nMacroCount, 2);
}

TEST_F(MacroPage, LanguageSwitchAndRestoreDefaults_RefillTheListShown)
{
    SetMacros({{u"中文宏", kTapA}});
    // The Chinese file must exist before the switch, since the click loads it from the install
    // folder. The table is then refilled, so the Chinese name can only come back from that file.
    ASSERT_TRUE(SaveMacroFile(install.Folder() / "Macro_CN.dat"));
    SetMacros({{u"english", kTapA}, {u"two", {}}});
    CreateInterfaceFonts();
    EnterAdvancedPage();

    Click(window.m_MainAreas[MAIN_CHINESE]);
    EXPECT_EQ(Lines(g_pMacroList), std::vector<std::string>{"中文宏"});
    EXPECT_EQ(g_pNameEdit->text(), "中文宏");
    EXPECT_EQ(g_pMacroList->font(), ChildControlFont()) << "the Chinese control font";
    EXPECT_EQ(Lines(g_pEventList).size(), 3u);

    // Restoring defaults replaces the loaded macro as well; one default macro is left in the list.
    Click(window.m_MainAreas[MAIN_DEFAULTS]);
    EXPECT_EQ(Lines(g_pMacroList), std::vector<std::string>{"换弹"});
}

TEST_F(MacroPage, Controls_NamedInTheWindowsLanguage_RenamedOnTheSwitch)
{
    SetMacros({{u"中文宏", kTapA}});
    ASSERT_TRUE(SaveMacroFile(install.Folder() / "Macro_CN.dat"));
    SetMacros({{u"english", kTapA}});
    CreateInterfaceFonts();
    EnterAdvancedPage();
    const struct {
        int id;
        const char* english;
        const char* chinese;
    } names[] = {{IDC_NAME_EDIT, "Macro name", "宏名称"},
                 {IDC_MACRO_LIST, "Macros", "宏列表"},
                 {IDC_EVENT_LIST, "Events of the selected macro", "所选宏的事件"},
                 {IDC_REPEAT_EDIT, "Repeat count", "重复次数"}};
    // Looks the control up by id on each call, so the check holds whether the switch renames the
    // controls or builds new ones. A missing control gives "(none)" and fails the comparison
    // without a crash.
    auto nameOf = [](int id) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(MacroPageControl(id));
        return control ? control->text(QAccessible::Name).toStdString() : std::string("(none)");
    };
    for (const auto& n : names)
        EXPECT_EQ(nameOf(n.id), n.english);
    Click(window.m_MainAreas[MAIN_CHINESE]);
    for (const auto& n : names)
        EXPECT_EQ(nameOf(n.id), n.chinese);
}

TEST_F(MacroPage, FocusRing_SurroundsTheFocusedBoxOrList_AndGoesWithTheFocus)
{
    SetMacros({{u"one", kTapA}});
    EnterAdvancedPage();
    // Qt gives keyboard focus only within the active window, so the test waits for activation
    // before it moves the focus.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto rings = [this] {
        std::vector<ControlFocusRing*> found;
        for (QObject* child : window.children())
            if (auto* ring = dynamic_cast<ControlFocusRing*>(child))
                found.push_back(ring);
        return found;
    };
    // Returns the first visible ring, or null when none is shown; hidden rings may exist without
    // failing the test.
    auto ring = [&]() -> QWidget* {
        for (ControlFocusRing* candidate : rings())
            if (candidate->isVisible())
                return candidate;
        return nullptr;
    };
    for (QWidget* control : {static_cast<QWidget*>(g_pEventList.data()), static_cast<QWidget*>(g_pNameEdit.data()),
                             static_cast<QWidget*>(g_pMacroList.data())}) {
        control->setFocus(Qt::TabFocusReason);
        QWidget* shown = ring();
        ASSERT_TRUE(shown) << control->accessibleName().toStdString();
        // The ring reaches 4 pixels beyond the control on each side, which puts the control's top
        // left corner at (4, 4) in the ring's own coordinates.
        EXPECT_EQ(shown->geometry(), control->geometry().adjusted(-4, -4, 4, 4));
        EXPECT_FALSE(shown->mask().contains(QPoint(4, 4))) << "the control itself stays uncovered";
        const QImage look = window.grab().toImage();
        // Samples the left band 10 pixels down, clear of the corner. Across its width, columns 0
        // and 3 are halo and columns 1 and 2 are the mark.
        const QPoint left = shown->geometry().topLeft() + QPoint(0, 10);
        for (int dx : {1, 2})
            EXPECT_EQ(look.pixel(left + QPoint(dx, 0)), FOCUS_MARK_COLOUR) << "the mark's colour " << dx;
        for (int dx : {0, 3})
            EXPECT_EQ(look.pixel(left + QPoint(dx, 0)), qRgb(0, 0, 0)) << "its dark halo " << dx;
    }
    window.setFocus(); // the page itself: no control ring
    EXPECT_FALSE(ring());
    LeaveAdvancedPage();
    // Leaving the page must destroy the rings too, not just hide them, so the search includes
    // invisible ones.
    EXPECT_TRUE(rings().empty());
}

TEST_F(MacroPage, TabAndShiftTab_GoThroughTheBoxesAndListsInReadingOrder_ThenThePage)
{
    SetMacros({{u"one", kTapA}});
    g_UserMacros[0].bRepeat = 1; // the repeat box takes part only while it is enabled
    EnterAdvancedPage();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // After the repeat box the page's painted areas have their turn, from the first.
    const std::vector<QWidget*> order{g_pNameEdit, g_pMacroList, g_pEventList, g_pRepeatEdit, &window};
    g_pNameEdit->setFocus();
    for (std::size_t i = 1; i < order.size(); ++i) {
        Press(Qt::Key_Tab, XK_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Tab " << i;
    }
    // The index is tested before it is lowered, so with five entries the body runs for 3, 2, 1 and
    // 0: from the page back to the name box.
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        Press(Qt::Key_Backtab, XK_ISO_Left_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to " << i;
    }
}

// The last event's line is 2n - 2 for n events: one event gives 0 and two give 2. An empty macro
// also gives 0, not a negative line.
TEST_F(MacroPage, StartUp_RemembersTheSelectedMacrosLastEventLine)
{
    const struct {
        std::vector<TestEvent> events;
        int line;
    } cases[] = {{{}, 0}, {{{4, 1, 0}}, 0}, {kTapA, 2}};
    for (const auto& c : cases) {
        SetMacros({{u"m", c.events}});
        // Called without entering the page, so it has to work from the macro table alone, before
        // any list exists.
        CMacroPage::SelectLastEventLine();
        EXPECT_EQ(g_nEventLine, c.line);
    }
}

} // namespace
