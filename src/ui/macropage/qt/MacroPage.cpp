// SPDX-License-Identifier: GPL-2.0-or-later
// The macro page's lists (see MacroPage.h): the macro list from the user table, the
// event list from the selected macro.
#include "ui/macropage/qt/MacroPage.h"

#include <QWidget>
#include <algorithm>

#include "macros/KeyNames.h"
#include "macros/MacroEdit.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "platform/keyboard/KeyboardCaptureChoice.h"
#include "ui/macropage/qt/MacroPageControls.h"
#include "ui/MainWindowActions.h"

// Turns the macro table into list lines and keeps g_nCurMacro, the name box and the repeat box in
// step with the selected row. A refresh and a row change both end in OnMacroSelected, which has
// ShowMacroEvents rebuild the event list one event at a time; AddEventLines adds a single event
// through the same AppendEventLines. The controls are reached through global pointers that may be
// null, so the methods filling them check first.
QString MacroNameText(int m)
{
    const std::u16string name = MacroName(m);
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

CMacroPage::CMacroPage(QWidget& window, MainWindowActions& actions)
    : m_Window(window), m_Actions(actions), m_pCapture(CreateKeyboardCapture(window))
{
}

CMacroPage::~CMacroPage()
{
    ReleaseKeyboard();
    DestroyMacroPageControls();
}

void CMacroPage::CreateMacroPageControls()
{
    ::CreateMacroPageControls(m_Window);
    // A second creation would otherwise leave the earlier ring in the window, still following the
    // focus.
    delete m_pFocusRing.data();
    m_pFocusRing = new ControlFocusRing(m_Window);
    QObject::connect(g_pMacroList, &QListWidget::currentRowChanged, g_pMacroList, [this] { OnMacroSelected(); });
    QObject::connect(g_pEventList, &CEditableListBox::eventEditClosed, g_pEventList,
                     [this](int line) { OnEventEditClosed(line); });
    QObject::connect(g_pEventList, &CEditableListBox::menuKeyPressed, g_pEventList, [this] { OnEventListMenuKey(); });
}

void CMacroPage::DestroyMacroPageControls()
{
    delete m_pFocusRing.data();
    ::DestroyMacroPageControls();
}

void CMacroPage::RefreshMacroList()
{
    if (!g_pMacroList)
        return;
    // A language switch may have changed the font.
    ApplyMacroPageLook();
    {
        // Keeps row changes during the refill from running OnMacroSelected on a half-filled list;
        // it is called once at the end instead.
        const QSignalBlocker quiet(g_pMacroList.data());
        g_pMacroList->clear();
        const int count = std::clamp<int>(g_nMacroCount, 0, MAX_USER_MACROS);
        for (int m = 0; m < count; ++m)
            g_pMacroList->addItem(MacroNameText(m));
    }
    if (g_nMacroCount == 0)
        return;
    // A remembered index of 5 with 3 lines left becomes 2. The inner max keeps the upper bound
    // from falling to -1, below the lower one, when the list is empty.
    g_nCurMacro = std::clamp(g_nCurMacro, 0, std::max(g_pMacroList->count() - 1, 0));
    SelectLineQuietly(*g_pMacroList, g_nCurMacro);
    OnMacroSelected();
}

void CMacroPage::OnMacroSelected()
{
    if (!g_pMacroList)
        return;
    const int line = g_pMacroList->currentRow();
    if (line < 0)
        return;
    // The list is filled in table order, so a row is also the macro's index.
    g_nCurMacro = line;
    if (g_pNameEdit)
        g_pNameEdit->setText(g_pMacroList->item(line)->text());
    ShowMacroEvents(g_nCurMacro);
}

void CMacroPage::AppendEventLines(int m, int e)
{
    if (!IsMacroTableSlot(m) || e < 0 || e >= MACRO_EVENT_CAPACITY)
        return;
    const MacroSlot& slot = g_UserMacros[m];
    const MacroEvent event = slot.Events[e];
    // The counts go on while the page is away: the recorder's press limit reads them.
    if (event.type == MACRO_EVENT_DOWN)
        ++g_nDownLines;
    else if (event.type == MACRO_EVENT_UP)
        ++g_nUpLines;
    if (!g_pEventList)
        return;
    if (e > 0)
        g_pEventList->addItem(QString::fromStdString(DelayLineText(slot.Delay(e - 1))));
    g_pEventList->addItem(QString::fromStdString(EventLineText(event.code, event.type)));
}

void CMacroPage::SelectRememberedLine()
{
    // While recording, the selection stays on the newest line.
    if (g_pEventList)
        SelectLineQuietly(*g_pEventList, g_bRecording ? g_pEventList->count() - 1 : g_nEventLine);
}

void CMacroPage::AddEventLines(int m, int e)
{
    AppendEventLines(m, e);
    m_Window.update();
    SelectRememberedLine();
}

void CMacroPage::ShowMacroEvents(int m)
{
    m_nShownMacro = m;
    // AppendEventLines counts every event again, so without the reset the counts would add up over
    // successive calls.
    g_nDownLines = 0;
    g_nUpLines = 0;
    if (g_pEventList) {
        // Dropped before the clearing, because a scroll of the list ends an open edit by keeping
        // its text.
        g_pEventList->EndEdit(false);
        g_pEventList->clear();
    }
    if (!IsMacroTableSlot(m) || g_UserMacros[m].nEventCount == 0)
        return;
    // All lines first, one selection at the end: the same list as selecting after each
    // event, without scrolling the list 255 times.
    for (int e = 0; e < g_UserMacros[m].nEventCount; ++e)
        AppendEventLines(m, e);
    m_Window.update();
    SelectRememberedLine();
    const MacroSlot& slot = g_UserMacros[m];
    // Without a repeat the box is disabled and shows 1, whatever count the slot holds.
    ShowRepeatBox(slot.bRepeat == 1, slot.bRepeat == 1 ? slot.RepeatCount() : 1);
}

void CMacroPage::ShowRepeatBox(bool enabled, int count)
{
    if (!g_pRepeatEdit)
        return;
    g_pRepeatEdit->setText(QString::number(count));
    g_pRepeatEdit->setEnabled(enabled);
}

void CMacroPage::SelectLastEventLine()
{
    const int m = g_nCurMacro;
    const int events = IsMacroTableSlot(m) ? g_UserMacros[m].nEventCount : 0;
    // With 3 events the lines run from 0 to 4 and the last event is on 4. Only the remembered line
    // is set here; SelectRememberedLine applies it to the list.
    g_nEventLine = events > 0 ? 2 * events - 2 : 0;
}
