// SPDX-License-Identifier: GPL-2.0-or-later
// GioLibrary: GNOME's settings library (GIO), loaded the first time a GNOME backend asks
// for it. Elsewhere, and with the simulated mouse, the program never maps its libraries.
#pragma once

#include <gio/gio.h>

#include <chrono>

// Each function GIO's users call, named once; the table holds it under its own name,
// typed from GIO's header.
#define ORBAX_GIO_FUNCTIONS(F) \
    F(g_settings_schema_source_get_default) \
    F(g_settings_schema_source_lookup) \
    F(g_settings_schema_has_key) \
    F(g_settings_schema_get_key) \
    F(g_settings_schema_unref) \
    F(g_settings_schema_key_get_value_type) \
    F(g_settings_schema_key_range_check) \
    F(g_settings_schema_key_unref) \
    F(g_settings_new_full) \
    F(g_settings_get_double) \
    F(g_settings_get_strv) \
    F(g_settings_set_strv) \
    F(g_settings_get_user_value) \
    F(g_settings_set_value) \
    F(g_settings_reset) \
    F(g_settings_sync) \
    F(g_object_get) \
    F(g_object_unref) \
    F(g_type_name_from_instance)

struct Gio {
#define ORBAX_GIO_MEMBER(name) decltype(&::name) name = nullptr;
    ORBAX_GIO_FUNCTIONS(ORBAX_GIO_MEMBER)
#undef ORBAX_GIO_MEMBER
    bool loaded = false; // every function was found
};

// Loaded at the first call and kept for the program's life.
const Gio& TheGio();

// GSettings hands writes to dconf-service in the background, and the program may end with
// _Exit right after a write: waits until the service has stored them, but never hangs on
// one that does not answer. False when it did not answer in time (the write may still be
// stored later).
bool SyncWithin(std::chrono::milliseconds limit);

// Settings whose writes are never stored (GIO's memory backend, GIO's fallback without dconf).
bool IsMemoryBackend(GSettings* settings);

// The schema of that id where it is installed with that key, else null (g_settings_new()
// on a missing schema ends the program). The caller unrefs it.
GSettingsSchema* LookUpSchemaWithKey(const char* schemaId, const char* key);
