// SPDX-License-Identifier: GPL-2.0-or-later
// The user's list of enabled GNOME Shell extensions (see GnomeEnabledExtensions.h).
// Without Qt: GIO's headers name members "signals", which Qt takes for a keyword.
#include "platform/focus/GnomeEnabledExtensions.h"

#include <chrono>

#include "platform/session/GioLibrary.h"
#include "platform/session/SessionBus.h"

namespace {

// Records an extension as enabled in the user's GNOME settings: its uuid goes into one string list
// and comes out of another, and the change must reach storage within a time limit.
// ListGnomeExtensionAsEnabled first rules out the cases where nothing could be stored, then has
// EditList change each list. GIO's functions are reached through the table from TheGio, so its
// loaded flag has to be checked before they are used.
constexpr char SHELL_SCHEMA[] = "org.gnome.shell";
constexpr char ENABLED_KEY[] = "enabled-extensions";
constexpr char DISABLED_KEY[] = "disabled-extensions";
constexpr auto WRITE_LIMIT = std::chrono::milliseconds(500);

// The list in key with uuid added (add) or taken out; false when nothing changes.
bool EditList(GSettings* settings, const char* key, const std::string& uuid, bool add)
{
    const Gio& gio = TheGio();
    gchar** old = gio.g_settings_get_strv(settings, key);
    // Borrows the strings of old and uuid without copying them, so old may be freed only after the
    // write.
    GPtrArray* edited = g_ptr_array_new();
    bool present = false;
    for (gchar** item = old; *item != nullptr; ++item) {
        if (uuid == *item) {
            present = true;
            if (!add)
                continue;
        }
        g_ptr_array_add(edited, *item);
    }
    if (add && !present)
        g_ptr_array_add(edited, const_cast<char*>(uuid.c_str()));
    g_ptr_array_add(edited, nullptr);
    // Adding a uuid that is already there, or removing one that is absent, writes nothing and
    // still returns true.
    const bool changed = add != present;
    const bool written = !changed || gio.g_settings_set_strv(settings, key, reinterpret_cast<gchar**>(edited->pdata));
    g_ptr_array_free(edited, TRUE);
    g_strfreev(old);
    return written;
}

} // namespace

bool ListGnomeExtensionAsEnabled(const std::string& uuid, std::string& reason)
{
    const Gio& gio = TheGio();
    if (!gio.loaded) {
        reason = "GIO (libgio-2.0.so.0) cannot be loaded";
        return false;
    }
    if (!SessionBusAnswers()) {
        reason = "the session bus does not answer, so GNOME's settings cannot be stored";
        return false;
    }
    GSettingsSchema* schema = LookUpSchemaWithKey(SHELL_SCHEMA, ENABLED_KEY);
    if (schema == nullptr) {
        reason = std::string("GNOME Shell's settings (") + SHELL_SCHEMA + ") are not installed";
        return false;
    }
    GSettings* settings = gio.g_settings_new_full(schema, nullptr, nullptr);
    // GSettings aborts the program when asked for a key its schema lacks, hence this question
    // before the disabled list is touched.
    const bool hasDisabled = gio.g_settings_schema_has_key(schema, DISABLED_KEY);
    gio.g_settings_schema_unref(schema);
    bool done = false;
    // A memory backend would accept the writes and lose them when the process ends.
    if (IsMemoryBackend(settings)) {
        reason = "GNOME's settings are not stored here (no dconf)";
    } else if (!EditList(settings, ENABLED_KEY, uuid, true) ||
               (hasDisabled && !EditList(settings, DISABLED_KEY, uuid, false))) {
        reason = "GNOME's settings refused the change";
    } else if (!SyncWithin(WRITE_LIMIT)) {
        reason = "dconf did not store the change in time";
    } else {
        done = true;
    }
    gio.g_object_unref(settings);
    return done;
}

