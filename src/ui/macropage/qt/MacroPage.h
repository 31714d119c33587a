// SPDX-License-Identifier: GPL-2.0-or-later
// CMacroPage: the advanced page's macro editor. It fills the macro list and the event
// list from the user table, carries out the page's eight actions and records macros
// from the keyboard (the window's message filter hands it the key events).
#pragma once

#include <memory>

#include "platform/keyboard/KeyboardCapture.h"
#include "ui/MacroPageActions.h"

#include <QPointer>
#include <QString>

#include "ui/macropage/qt/ControlFocusRing.h"

class MainWindowActions;
class QKeyEvent;
class QPoint;
enum class EventMenuResult;
class QWidget;

// The stored name of user macro m.
QString MacroNameText(int m);

class CMacroPage : public MacroPageActions {
public:
    // window: the main window, parent of the controls. actions: its file dialogs.
    CMacroPage(QWidget& window, MainWindowActions& actions);
    ~CMacroPage() override;

    void CreateMacroPageControls() override;
    void DestroyMacroPageControls() override;
    void RefreshMacroList() override;

    // The user selected a line of the macro list.
    void OnMacroSelected();
    // Appends the lines of event e of user macro m to the event list (its delay line
    // first, when e > 0) and counts the press or release; then selects the last line
    // while recording, else g_nEventLine.
    void AddEventLines(int m, int e);
    // The event list rebuilt from user macro m, and the repeat box from its header.
    void ShowMacroEvents(int m);

    void ImportMacros() override;
    void ExportMacros() override;
    void AddMacro() override;
    void DeleteMacro() override;
    void ToggleRecording() override;
    void StoreRepeatCount() override;
    void ToggleRepeat() override;
    void ToggleLoopMode() override;

    // A key event while recording, as the message filter sees it. True when it came
    // through the capture (and was looked at by the recorder).
    bool RecordKeyEvent(const QKeyEvent& event);
    // Ends a recording in progress as the record area would: the events so far are
    // kept. Also when the window is hidden or minimised, which takes the keyboard
    // grab away.
    void StopRecording();
    // Gives the keyboard back: on stop, when the window goes, at ExitDriver.
    void ReleaseKeyboard();
    // Tests capture without an X server.
    void SetKeyboardCapture(std::unique_ptr<KeyboardCapture> capture) { m_pCapture = std::move(capture); }
    KeyboardCapture& Capture() { return *m_pCapture; }

    // Start-up: the event list's remembered line is the selected macro's last event.
    static void SelectLastEventLine();

    // A right-button release on the advanced page (not recording), at globalPos: picks
    // the event-list line under it and opens the event menu when that is a line of the
    // list (or the list is empty). The chosen command comes later, to OnEventMenuCommand.
    void OnEventListRightClick(const QPoint& globalPos);
    // The Menu key or Shift+F10 on the event list (not recording): the event menu opens
    // below the selected line, its first item lit; with no line selected, for the first.
    void OnEventListMenuKey();
    // A command of the event menu (either language's numbers); false for other commands.
    bool OnEventMenuCommand(int command);
    // The in-place edit of the event list ended: an edited delay line is stored into
    // the event it follows.
    void OnEventEditClosed(int line);

private:
    void AppendEventLines(int m, int e);
    void SelectRememberedLine();
    void ShowRepeatBox(bool enabled, int count);
    // The event list's line the menu will act on, selected and remembered.
    void PickEventLine(int line);
    // After an event-menu command: the message and the rebuilt list it asks for.
    void ShowEventMenuResult(EventMenuResult result);

    QWidget& m_Window;
    MainWindowActions& m_Actions;
    std::unique_ptr<KeyboardCapture> m_pCapture;
    int m_nShownMacro = 0; // the user macro whose lines the event list shows
    QPointer<ControlFocusRing> m_pFocusRing; // lives with the controls
};
