// SPDX-License-Identifier: GPL-2.0-or-later
// The event list's context menu on the macro page (see MacroPage.h and
// macros/EventMenu.h): the right click, the commands and the write-back of an edited
// delay.
#include <QMenu>
#include <QScrollBar>

#include "config/ProfileConfig.h"
#include "macros/EventMenu.h"
#include "macros/KeyNames.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "ui/macropage/qt/MacroPage.h"
#include "ui/macropage/qt/MacroPageControls.h"
#include "ui/MainWindowActions.h"
#include "ui/menus/qt/ZekMenu.h"
#include "ui/UserMessages.h"

void CMacroPage::OnEventListRightClick(const QPoint& globalPos)
{
    if (!g_pEventList || !g_pMacroList)
        return;
    CEditableListBox& list = *g_pEventList;
    const QWidget& client = *list.viewport();
    const QRect rect(client.mapToGlobal(QPoint(0, 0)), client.size());
    const int top = std::max(list.indexAt(QPoint(0, 0)).row(), 0);
    const int itemHeight = list.count() > 0 ? list.visualItemRect(list.item(0)).height() : 0;
    const int line = EventListLineAt(itemHeight, top, rect.top(), globalPos.y());
    PickEventLine(line);
    if (rect.contains(globalPos) && (line < g_nEventLineCount || g_nEventLineCount == 0))
        m_Actions.ShowEventMenu({globalPos.x(), globalPos.y()});
}

void CMacroPage::OnEventListMenuKey()
{
    if (!g_pEventList || !g_pMacroList || g_bRecording)
        return;
    CEditableListBox& list = *g_pEventList;
    PickEventLine(std::max(list.currentRow(), 0));
    QPoint at = list.viewport()->mapToGlobal(QPoint(0, 0));
    if (QListWidgetItem* item = list.currentItem()) {
        list.scrollToItem(item);
        at = list.viewport()->mapToGlobal(list.visualItemRect(item).bottomLeft());
    }
    m_Actions.ShowEventMenu({at.x(), at.y()});
    // Opened from the keyboard, the menu starts on its first item, as a screen reader expects.
    if (QMenu* menu = g_menuEventContext.Popup(); menu && menu->isVisible() && !menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().constFirst());
}

void CMacroPage::PickEventLine(int line)
{
    CEditableListBox& list = *g_pEventList;
    g_nEventLine = line;
    SelectLineQuietly(list, line);
    g_nEventLineCount = list.count();
    RememberMenuTarget(list.currentRow(), g_pMacroList->currentRow());
}

bool CMacroPage::OnEventMenuCommand(int command)
{
    const EventMenuCommand decoded = DecodeEventMenuCommand(command);
    switch (decoded.kind) {
    case EventMenuCommand::Kind::None: return false;
    case EventMenuCommand::Kind::AddBefore:
        ShowEventMenuResult(AddEventBefore(decoded.code, decoded.type));
        break;
    case EventMenuCommand::Kind::AddAfter: {
        const bool empty = !g_pEventList || g_pEventList->count() == 0;
        ShowEventMenuResult(AddEventAfter(decoded.code, decoded.type, empty));
        break;
    }
    case EventMenuCommand::Kind::ModifyDelay:
        // The right click selected the delay line; the edit opens over it.
        if (!g_bRecording && g_pEventList && CanModifyDelay())
            g_pEventList->OnChar(1);
        break;
    case EventMenuCommand::Kind::Delete: ShowEventMenuResult(DeleteEvent()); break;
    }
    return true;
}

void CMacroPage::OnEventEditClosed(int line)
{
    if (!g_pEventList || line < 0 || line >= g_pEventList->count() || g_bRecording)
        return;
    // A delay line stores into its own event; any other line (Ctrl+A opens the edit on
    // whatever line is selected) has no delay to take the text, so the list goes back
    // to what the macro holds.
    StoreEditedDelay(m_nShownMacro, line, g_pEventList->item(line)->text().toStdString());
    ShowMacroEvents(m_nShownMacro);
}

void CMacroPage::ShowEventMenuResult(EventMenuResult result)
{
    switch (result) {
    case EventMenuResult::Nothing: return;
    case EventMenuResult::Overflow: TellUser(MacroOverflowText(VER_SEL != 0)); [[fallthrough]];
    case EventMenuResult::Rebuild: ShowMacroEvents(g_nMenuMacro); break;
    }
}
