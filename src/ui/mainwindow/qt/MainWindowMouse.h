// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's side of the mouse handling: turns Qt mouse events into the calls of
// MainInteraction and carries out what they ask of the window (repaints, dragging the
// frameless window, hiding, minimising, the LED preview, the file dialogs, the function
// menu and its warning).
#pragma once

#include <QPoint>

#include "ui/mainwindow/MainInteraction.h"
#include "ui/profiles/qt/QtFileDialogs.h"

class QMouseEvent;
class QWidget;

// The window commands the mouse handling triggers, as the main window carries them out.
class MainWindowShell {
public:
    static constexpr int SC_MINIMIZE = 0xF020;

    virtual ~MainWindowShell() = default;
    // The window's skin layout tables.
    virtual SkinTables& Skin() = 0;
    // Hides to the notification area (the window's close).
    virtual void OnClose() = 0;
    // The system commands: 16 (about) and SC_MINIMIZE.
    virtual void OnSysCommand(int command) = 0;
    // VER_SEL changed: title, tray tooltip and menus follow it.
    virtual void OnLanguageChanged() = 0;
    // The advanced page's macro editor.
    virtual MacroPageActions& MacroPage() = 0;
};

class MainWindowMouse : public MainWindowActions {
public:
    MainWindowMouse(QWidget& window, MainWindowShell& shell);

    // Called by the window's mouseMoveEvent / mousePressEvent / mouseReleaseEvent.
    void MouseMove(const QMouseEvent& event);
    void MousePress(const QMouseEvent& event);
    void MouseRelease(const QMouseEvent& event);
    // The pointer left the window: no area stays lit under a pointer that is elsewhere.
    void MouseLeave();

    // Tests answer the export and import dialogs themselves.
    void SetFileDialogs(FileDialogs* dialogs) { m_pDialogs = dialogs ? dialogs : &m_QtDialogs; }

    // --- MainWindowActions ---
    void RepaintNow(RepaintArea area) override;
    void Invalidate(RepaintArea area) override;
    void StartDrag(int x, int y) override;
    void HideToTray() override;
    void Minimise() override;
    void StartLedPreviewThread() override;
    FileDialogs& Dialogs() override { return *m_pDialogs; }
    MacroPageActions& MacroPage() override { return m_Shell.MacroPage(); }
    void Repaint() override;
    SkinTables& Skin() override;
    void LanguageChanged() override;
    void UserMacrosReloaded() override;
    ScreenPoint ScreenOrigin() override;
    int AskPrimaryClickWarning() override;
    void ShowFunctionMenu() override;
    void DestroyFunctionMenu() override;
    void ShowEventMenu(ScreenPoint at) override;

private:
    QWidget& m_Window;
    MainWindowShell& m_Shell;
    QtFileDialogs m_QtDialogs;
    FileDialogs* m_pDialogs;
    // Where the last press happened on the screen, for a drag the platform cannot do
    // itself (no window manager, offscreen): the window then follows the mouse until
    // the release.
    QPoint m_ptPressGlobal;
    QPoint m_ptDragOffset;
    bool m_bDragging = false;
};
