// SPDX-License-Identifier: GPL-2.0-or-later
// KdeFocusSource: the focused window of a KDE Plasma (Wayland) session. A small KWin
// script, written to our runtime folder and loaded through KWin's scripting interface,
// calls our own bus name whenever a window is activated; it is unloaded when the
// utility ends. Every call to KWin is asynchronous with the focus sources' timeout, so
// a hung compositor never holds up the window.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <filesystem>
#include <string>

#include "platform/focus/FocusBusService.h"
#include "platform/session/DesktopSession.h"
#include "platform/session/SessionBus.h"

inline constexpr char KWIN_FOCUS_PLUGIN[] = "orbax-focus";

// Where the script is written: $XDG_RUNTIME_DIR/orbax; empty without a runtime folder.
std::filesystem::path KWinScriptFolder(const DesktopSession& session);

// The script KWin runs: KWin 6's windowActivated and KWin 5's clientActivated, each
// window's desktopFileName, resourceClass and resourceName sent to our bus name.
const std::string& KWinFocusScript();

class KdeFocusSource final : public QObject, public FocusSource {
public:
    // The script goes to folder (see KWinScriptFolder), which must be the user's own and
    // closed to others; none when empty. Its news say when KWin does not take the script.
    explicit KdeFocusSource(std::filesystem::path folder = {}, const QDBusConnection& bus = SessionBusIfAnswering(),
                            QObject* parent = nullptr);
    // Unloads the script (waiting at most the timeout) and removes its file.
    ~KdeFocusSource() override;

    bool Start(Listener listener, std::string& reason) override;

private:
    void LoadScript();
    void RunScript(int id, bool kwin5Path);
    void Trouble(const std::string& what);

    QDBusConnection m_bus;
    std::filesystem::path m_folder;
    std::filesystem::path m_script;
    bool m_bLoadAsked = false;
};
