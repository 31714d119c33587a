// SPDX-License-Identifier: GPL-2.0-or-later
// The focus report both forms of the extension share: the focused window's ids, sent to
// the ORBAX utility's own bus name. CMake puts it into each form's extension.js.

const ORBAX_BUS_NAME = 'org.orbax.orbax';
const ORBAX_OBJECT_PATH = '/org/orbax/orbax/Focus';
const ORBAX_INTERFACE = 'org.orbax.orbax.Focus';
// Never wait long for a utility that is busy or hung; Shell itself never waits at all.
const ORBAX_CALL_TIMEOUT_MS = 200;

// The application id as a Wayland compositor gives it: the Flatpak id, the GTK
// application id, else the desktop file GNOME Shell matched the window with.
function orbaxAppId(window) {
    const sandboxed = window.get_sandboxed_app_id();
    if (sandboxed)
        return sandboxed;
    const gtk = window.get_gtk_application_id();
    if (gtk)
        return gtk;
    const app = Shell.WindowTracker.get_default().get_window_app(window);
    const id = app ? app.get_id() : null;
    // Windows without a desktop file get made-up ids ("window:12"): those name nothing.
    if (!id || id.startsWith('window:'))
        return '';
    return id.endsWith('.desktop') ? id.slice(0, -'.desktop'.length) : id;
}

// Tells the utility, when it runs, which window has the focus; no answer is no error.
// No window (an empty workspace, the last window closed) is told as three empty ids: the
// user's own profile goes back on the mouse.
function orbaxReportFocus(window) {
    const ids = new GLib.Variant('(sss)', window
        ? [orbaxAppId(window), window.get_wm_class() ?? '', window.get_wm_class_instance() ?? '']
        : ['', '', '']);
    Gio.DBus.session.call(ORBAX_BUS_NAME, ORBAX_OBJECT_PATH, ORBAX_INTERFACE, 'WindowFocused', ids, null,
        Gio.DBusCallFlags.NO_AUTO_START, ORBAX_CALL_TIMEOUT_MS, null, (connection, result) => {
            try {
                connection.call_finish(result);
            } catch (e) {
                // The utility is not running, or is ending: the next focus change tries again.
            }
        });
}

// Follows the focus from enable() to disable(); a utility that starts later hears of the
// focused window as soon as its name appears on the bus.
class OrbaxFocusReporter {
    start() {
        this._focusId = global.display.connect('notify::focus-window',
            () => orbaxReportFocus(global.display.focus_window));
        this._watchId = Gio.bus_watch_name(Gio.BusType.SESSION, ORBAX_BUS_NAME, Gio.BusNameWatcherFlags.NONE,
            () => orbaxReportFocus(global.display.focus_window), null);
    }

    stop() {
        global.display.disconnect(this._focusId);
        Gio.bus_unwatch_name(this._watchId);
        this._focusId = 0;
        this._watchId = 0;
    }
}
