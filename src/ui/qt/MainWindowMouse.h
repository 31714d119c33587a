// The main window's side of the mouse handling: turns Qt mouse events into the calls of
// MainInteraction and carries out what they ask of the window (repaints, dragging the
// frameless window, hiding, minimising, the LED preview, the file dialogs).
#pragma once

#include <QPoint>

#include "ui/MainInteraction.h"
#include "ui/qt/QtFileDialogs.h"

class CZEK_DUrudaDlg;
class QMouseEvent;

class MainWindowMouse : public MainWindowActions {
public:
    explicit MainWindowMouse(CZEK_DUrudaDlg& window);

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
    void Repaint() override;
    SkinTables& Skin() override;
    void LanguageChanged() override;
    void UserMacrosReloaded() override;

private:
    CZEK_DUrudaDlg& m_Window;
    QtFileDialogs m_QtDialogs;
    FileDialogs* m_pDialogs;
    // Where the last press happened on the screen, for a drag the platform cannot do
    // itself (no window manager, offscreen): the window then follows the mouse until
    // the release.
    QPoint m_ptPressGlobal;
    QPoint m_ptDragOffset;
    bool m_bDragging = false;
};
