// SPDX-License-Identifier: GPL-2.0-or-later
// The macro page's actions on the macro table: import, export, add, delete, the repeat
// count and the two repeat switches (see MacroPage.h). Recording is MacroRecording.cpp.
#include <QWidget>
#include <algorithm>

#include "config/AppPaths.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "config/SharedField.h"
#include "macros/MacroEdit.h"
#include "macros/MacroFile.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "ui/macropage/qt/MacroPage.h"
#include "ui/macropage/qt/MacroPageControls.h"
#include "ui/MainWindowActions.h"
#include "ui/UserMessages.h"

namespace {

// Carries out the page's actions on the user macro table and then brings the controls into line
// with it. The handlers share g_nCurMacro, the slot that the repeat settings act on; AddMacro and
// DeleteMacro move it together with the selected line of the macro list. A slot's repeat fields
// are written under the macro table lock. Exporting and storing a repeat count are the two actions
// that call SaveMacroFile.
constexpr int REPEAT_MIN = 1;
constexpr int REPEAT_MAX = 65535;

} // namespace

void CMacroPage::ImportMacros()
{
    const auto path = m_Actions.Dialogs().AskOpenMacros(g_strAppFolder);
    if (!path)
        return;
    if (!LoadMacroFile(*path, MacroTable::User))
        TellUser(FileMissingText(VER_SEL != 0));
    // Runs after a failed load too, so the list shows whatever the table holds now.
    RefreshMacroList();
    m_Window.update();
}

void CMacroPage::ExportMacros()
{
    if (const auto path = m_Actions.Dialogs().AskSaveMacros(g_strAppFolder))
        SaveMacroFile(*path);
}

void CMacroPage::AddMacro()
{
    const QString text = g_pNameEdit ? g_pNameEdit->text() : QString();
    if (g_pMacroList)
        g_pMacroList->setFocus(Qt::OtherFocusReason);
    // A full table stops even a name that exists already, and by now the focus has moved to the
    // list.
    if (g_nMacroCount >= MAX_USER_MACROS || text.isEmpty())
        return;
    const std::u16string typed(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    // Compared as it would be stored: a long name is the same macro as its cut form.
    const std::u16string_view name = StoredMacroName(typed);
    // A result equal to g_nMacroCount means a new macro: an empty table gives 0 without a search,
    // so the first macro goes into slot 0. A smaller result is an existing macro, which is only
    // selected.
    const int c = g_nMacroCount > 0 ? FindMacroByName(name) : 0;
    g_nCurMacro = c;
    if (c == g_nMacroCount) {
        SetMacroName(c, name);
        if (g_pEventList) {
            g_pEventList->EndEdit(false);
            g_pEventList->clear();
        }
        // OnEventEditClosed stores an edited delay into m_nShownMacro, so it must follow the list
        // just emptied.
        m_nShownMacro = c;
        if (g_pMacroList)
            g_pMacroList->addItem(MacroNameText(c));
        ++g_nMacroCount;
    }
    if (g_pMacroList)
        SelectLineQuietly(*g_pMacroList, g_nCurMacro);
}

void CMacroPage::DeleteMacro()
{
    if (!g_pMacroList || g_pMacroList->count() == 0 || g_bRecording)
        return;
    const int c = std::max(g_pMacroList->currentRow(), 0);
    RemoveMacro(c);
    {
        // Taking the current line out moves the list's selection, which would otherwise be
        // signalled in the middle of the deletion.
        const QSignalBlocker quiet(g_pMacroList.data());
        delete g_pMacroList->takeItem(c);
    }
    const int n = c > 0 ? c - 1 : 0;
    SelectLineQuietly(*g_pMacroList, n);
    g_nCurMacro = n;
    if (g_pMacroList->count() > 0) {
        if (g_pNameEdit)
            g_pNameEdit->setText(g_pMacroList->item(n)->text());
    } else {
        if (g_pNameEdit)
            g_pNameEdit->clear();
        ShowRepeatBox(false, 1);
    }
    ShowMacroEvents(n);
}

void CMacroPage::StoreRepeatCount()
{
    const int32_t typed = g_pRepeatEdit ? ParseIniNumber(g_pRepeatEdit->text().toStdString()) : 0;
    // The limits keep the value within uint16_t for the cast below: 0 becomes 1, and 70000 becomes
    // 65535.
    const int32_t v = std::clamp(typed, REPEAT_MIN, REPEAT_MAX);
    if (v != typed && g_pRepeatEdit)
        g_pRepeatEdit->setText(QString::number(v));
    if (IsMacroTableSlot(g_nCurMacro)) {
        MacroTableGuard guard = LockMacroTables();
        g_UserMacros[g_nCurMacro].SetRepeatCount(static_cast<uint16_t>(v));
    }
    SaveMacroFile(g_strMacroFile);
}

void CMacroPage::ToggleRepeat()
{
    if (!IsMacroTableSlot(g_nCurMacro))
        return;
    MacroSlot& slot = g_UserMacros[g_nCurMacro];
    if (slot.bRepeat == 0) {
        {
            MacroTableGuard guard = LockMacroTables();
            slot.bRepeat = 1;
        }
        ShowRepeatBox(true, slot.RepeatCount());
        // Repeat and MACRO_MODE2 exclude each other for the current macro: switching either on
        // clears the other.
        WriteShared(g_Config.MACRO_MODE2, 0);
    } else {
        {
            MacroTableGuard guard = LockMacroTables();
            slot.bRepeat = 0;
        }
        ShowRepeatBox(false, 1);
    }
    m_Window.update();
}

void CMacroPage::ToggleLoopMode()
{
    if (ReadShared(g_Config.MACRO_MODE2) != 0) {
        WriteShared(g_Config.MACRO_MODE2, 0);
    } else {
        WriteShared(g_Config.MACRO_MODE2, 1);
        if (IsMacroTableSlot(g_nCurMacro)) {
            MacroTableGuard guard = LockMacroTables();
            g_UserMacros[g_nCurMacro].bRepeat = 0;
        }
    }
    m_Window.update();
}
