// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pointer/GnomeMouseSettings.h"

#include <gio/gio.h>

#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "platform/pointer/PointerSpeedMapping.h"
#include "platform/session/SessionBus.h"

namespace {

// GIO (and GObject under it) is loaded only when a GNOME desktop asks for this backend:
// elsewhere, and with the simulated mouse, the program never maps its seven libraries.
// Each function is named once here; the table below holds it under its own name, typed
// from GIO's header.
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
    bool loaded = false;
};

template <typename F>
bool Resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const Gio& TheGio()
{
    static const Gio gio = [] {
        Gio g;
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return g;
#define ORBAX_GIO_RESOLVE(name) && Resolve(library, #name, g.name)
        g.loaded = true ORBAX_GIO_FUNCTIONS(ORBAX_GIO_RESOLVE);
#undef ORBAX_GIO_RESOLVE
        return g; // the library stays loaded for the program's life
    }();
    return gio;
}

constexpr char MOUSE_SCHEMA[] = "org.gnome.desktop.peripherals.mouse";
constexpr char SPEED_KEY[] = "speed";
// Saved for a key the user never set: the end resets it, so GNOME's default applies again.
constexpr char DEFAULT_SPEED[] = "default";
// As long as any desktop call may take.
constexpr auto WRITE_LIMIT = std::chrono::milliseconds(200);

// GSettings hands writes to dconf-service in the background, and the program ends with
// _Exit right after the exit's write: wait until the service has stored them, but never
// hang on one that does not answer. False when it did not answer in time (the write may
// still be stored later).
bool SyncWithin(std::chrono::milliseconds limit)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done] {
        TheGio().g_settings_sync();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

bool IsMemoryBackend(GSettings* settings)
{
    GObject* backend = nullptr;
    TheGio().g_object_get(settings, "backend", &backend, nullptr);
    if (backend == nullptr)
        return true;
    const bool memory = std::strcmp(TheGio().g_type_name_from_instance(reinterpret_cast<GTypeInstance*>(backend)),
                                    "GMemorySettingsBackend")
                        == 0;
    TheGio().g_object_unref(backend);
    return memory;
}

} // namespace

GnomeMouseSettings::GnomeMouseSettings()
{
    const Gio& gio = TheGio();
    // dconf stores every write through the session bus: without one that answers, no
    // write would ever be stored.
    if (!gio.loaded || !SessionBusAnswers())
        return;
    // Looked up first: g_settings_new() on a missing schema ends the program.
    GSettingsSchemaSource* source = gio.g_settings_schema_source_get_default();
    if (source == nullptr)
        return;
    GSettingsSchema* schema = gio.g_settings_schema_source_lookup(source, MOUSE_SCHEMA, TRUE);
    if (schema == nullptr)
        return;
    if (gio.g_settings_schema_has_key(schema, SPEED_KEY)) {
        GSettingsSchemaKey* key = gio.g_settings_schema_get_key(schema, SPEED_KEY);
        // A key of another type would end the program in g_settings_get_double().
        if (g_variant_type_equal(gio.g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_DOUBLE)) {
            m_speedKey = key;
            m_settings = gio.g_settings_new_full(schema, nullptr, nullptr);
            m_stored = !IsMemoryBackend(m_settings);
        } else {
            gio.g_settings_schema_key_unref(key);
        }
    }
    gio.g_settings_schema_unref(schema);
}

GnomeMouseSettings::~GnomeMouseSettings()
{
    if (m_settings != nullptr)
        TheGio().g_object_unref(m_settings);
    if (m_speedKey != nullptr)
        TheGio().g_settings_schema_key_unref(m_speedKey);
}

bool GnomeMouseSettings::GetPointerSpeed(int& speed)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    speed = PointerSpeedForAccelSpeed(TheGio().g_settings_get_double(m_settings, SPEED_KEY));
    return true;
}

bool GnomeMouseSettings::SetPointerSpeed(int speed)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    return SetSpeed(AccelSpeedForPointerSpeed(speed));
}

bool GnomeMouseSettings::SetSpeed(double accelSpeed)
{
    GVariant* value = g_variant_ref_sink(g_variant_new_double(accelSpeed));
    // A schema whose range is narrower than -0.9..1 refuses the value instead of asserting.
    const bool set = TheGio().g_settings_schema_key_range_check(m_speedKey, value) &&
                     TheGio().g_settings_set_value(m_settings, SPEED_KEY, value);
    g_variant_unref(value);
    return set && SyncWithin(WRITE_LIMIT);
}

std::string GnomeMouseSettings::SavePointerSpeed()
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return {};
    GVariant* user = TheGio().g_settings_get_user_value(m_settings, SPEED_KEY);
    if (user == nullptr)
        return DEFAULT_SPEED;
    const double speed = g_variant_get_double(user);
    g_variant_unref(user);
    return AccelSpeedText(speed);
}

bool GnomeMouseSettings::RestorePointerSpeed(const std::string& saved)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    if (saved == DEFAULT_SPEED) {
        TheGio().g_settings_reset(m_settings, SPEED_KEY);
        return SyncWithin(WRITE_LIMIT);
    }
    const auto speed = ParseAccelSpeed(saved);
    return speed && SetSpeed(*speed);
}

bool GnomeMouseSettings::GetWheelScrollLines(int&)
{
    return false; // GNOME leaves lines per notch to each toolkit
}

bool GnomeMouseSettings::SetWheelScrollLines(int)
{
    return false;
}
