// SPDX-License-Identifier: GPL-2.0-or-later
// CZEK_DUrudaDlg: the main window. Frameless, shaped by the skin's mask, painted
// entirely from the skin. It owns the start-up sequence, the shutdown routine, the
// notification icon and the window commands; its event handlers stay thin and call the
// behaviour code.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <string>
#include <vector>

#include "device/InstanceProtocol.h"
#include "ui/access/qt/SkinnedAreas.h"
#include "ui/appprofiles/AppProfileFollower.h"
#include "ui/look/qt/PageCanvas.h"
#include "ui/look/qt/QtTranslations.h"
#include "ui/macropage/qt/MacroPage.h"
#include "ui/macropage/qt/MessagePreFilter.h"
#include "ui/mainwindow/qt/MainWindowMouse.h"
#include "ui/menus/qt/ZekMenu.h"
#include "ui/skin/SkinLayout.h"

class CAppProfilesDlg;
class DesktopNotifications;
class QMenu;
class QMessageBox;
class QPainter;
struct MouseSwitch;
struct NotificationText;

class CZEK_DUrudaDlg : public QWidget,
                       public SkinTables,
                       public MainWindowShell,
                       public AppProfileDisplay,
                       public SkinnedAreas {
    Q_OBJECT
public:
    explicit CZEK_DUrudaDlg(QWidget* parent = nullptr);
    ~CZEK_DUrudaDlg() override;

    // The start-up sequence up to the opened mouse. Returns false when the program ended
    // during it (no mouse, a missing layout file); the window is then never shown.
    bool OnInitDialog();
    // The rest of it: the mouse's configuration, then the tray icon. A shown window runs
    // it once its first frame is out (or after a while if no frame comes); a hidden start
    // calls it at once. Later calls do nothing.
    void FinishStartUp();

    // The one way out: icon away, driver-exit report, the user's own pointer speed back, end.
    void ExitDriver();
    bool HasEnded() const { return m_bEnded; }

    // Window commands: the notification menu's and the about entry.
    void OnCommand(int command);
    // 16 (about) and SC_MINIMIZE; the low four bits of the id are ignored.
    void OnSysCommand(int command) override;
    // Hides to the notification area (minimises instead where there is no tray).
    void OnClose() override;
    // "Show Window", a double click on the icon, a second start of the program.
    void ShowAndRestore();

    void AddTrayIcon();
    void DeleteTrayIcon();
    QSystemTrayIcon* TrayIcon() const { return m_pTrayIcon; }
    QMenu* TrayMenu() const;

    // A message box owned by the window (OK button). An empty caption means the
    // executable's name. ORBAX_UNATTENDED=1 writes the text to stderr instead.
    void ShowMessageBox(const QString& text, const QString& caption);

    // The application icon (icon 159).
    const QIcon& AppIcon() const { return m_hIcon; }

    // After a language switch: the title, the tray tooltip and the tray menu follow VER_SEL.
    void OnLanguageChanged() override;
    SkinTables& Skin() override { return *this; }

    // `orbax --apply-profile n` asked the running utility: select and apply it.
    void ApplyProfile(int profile);

    // Profiles per application ([AppProfiles]): the follower switches, the window shows.
    AppProfileFollower& AppProfiles() { return m_AppProfiles; }
    void ShowAppProfileChange(const AppProfileShown& shown) override;
    void OfferGnomeExtension(const std::string& uuid) override;
    void LogAppProfileLine(const std::string& line) override;
    // The mouse's own DPI or rate switch was pressed: a desktop notification names the
    // new value.
    void OnMouseSwitched(const MouseSwitch& change);
    // `orbax --app-profile ...` asked the running utility: list, set or remove a rule.
    AppProfileAnswer OnAppProfileRequest(const InstanceRequest& request);
    // The "Application profiles" dialog, modal to the window only; one at a time.
    void ShowAppProfilesDialog();

    // The mouse handling's side of the window (tests answer its file dialogs).
    MainWindowMouse& Mouse() { return m_Mouse; }
    // The advanced page's macro editor and the message filter in front of the window.
    CMacroPage& MacroPage() override { return m_MacroPage; }
    CMessagePreFilter& PreFilter() { return *m_pPreFilter; }

    // The device notifier's signal: a HID path arrived or went away.
    void OnDeviceChanged(bool arrived, const QString& path);
    // `--wait-for-mouse`, before OnInitDialog: a start without the mouse and its removal
    // leave the utility running until the mouse comes (back).
    void SetWaitForMouse(bool wait);
    // The system woke from sleep: the mouse may have lost its configuration.
    void OnResume();
    // A message that does not wait for its OK (the window thread keeps running); a
    // second one replaces the first. ORBAX_UNATTENDED=1 writes it to stderr instead.
    void ShowNotice(const QString& text);

    // --- SkinnedAreas: the page's areas for screen readers and the keyboard ---
    std::vector<AccessibleArea> AccessibleAreas() const override;
    int FocusedArea() const override { return m_nFocusArea; }
    void FocusArea(int id) override;
    void ActivateArea(int id) override;
    void StepArea(int id, int step) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void OnTrayNotify(QSystemTrayIcon::ActivationReason reason);
    static bool TrayReportsOnlyActivation();
    // The two owner-drawn menus send their commands to OnCommand.
    CZekMenu::CommandHandler MenuCommands();
    void ShapeWindow();
    void ShowAboutBox();
    // After a paint: tells screen readers what changed on the page since the last one,
    // and keeps the focus on an area the page still shows.
    void FollowAreaChanges();
    void PaintFocusMark(QPainter& painter) const;
    // Ctrl+Tab: the next (step 1) or previous (-1) page, as its tab's click shows it.
    void StepPage(int step);
    // Whether the page has real controls that take the focus by Tab (the macro page's).
    bool HasTabControls() const;
    // OnInitDialog without a connected mouse: the plug-in prompt (or, with a mouse it may
    // not open, what to do) and the end; while waiting for the mouse, only what to do.
    // Returns whether the start goes on.
    bool StartWithoutMouse();
    void TellAccessDenied();
    // The mouse's collections were just opened: its configuration, after a moment.
    void ApplyToOpenedMouse();
    void UpdateTrayToolTip();
    // A desktop notification in place of the last one, unless config.ini turns them off.
    void Notify(const NotificationText& text);

    QIcon m_hIcon;
    QPointer<QSystemTrayIcon> m_pTrayIcon;
    PageCanvas m_Canvas; // the off-screen picture each paint composes
    QtTranslations m_QtTexts; // Qt's dialogs and buttons in the window's language
    bool m_bEnded = false;
    bool m_bTrayClickShows = false; // the tray reports clicks only as activations
    bool m_bFirstFrameShown = false;
    bool m_bStartUpFinished = false;
    bool m_bWaitForMouse = false;
    bool m_bToldAccessDenied = false; // for the mouse's current arrival
    QPointer<QMessageBox> m_pNotice;
    MainWindowMouse m_Mouse{*this, *this};
    CMacroPage m_MacroPage{*this, m_Mouse};
    CMessagePreFilter* m_pPreFilter; // a child of the window
    AppProfileFollower m_AppProfiles{*this};
    std::string m_AppProfileToolTipLine; // the tray tooltip's line of a rule's profile on the mouse
    DesktopNotifications* m_pNotifications = nullptr; // a child, made at the first notification
    QPointer<CAppProfilesDlg> m_pAppProfilesDlg;
    int m_nFocusArea = -1; // the area the keyboard acts on, -1 for none
    std::vector<AccessibleArea> m_AnnouncedAreas; // what screen readers were last told
};
