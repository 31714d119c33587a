#include "platform/GnomeMouseSettings.h"

#include <gio/gio.h>

#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "platform/PointerSpeedMapping.h"

namespace {

// GIO (and GObject under it) is loaded only when a GNOME desktop asks for this backend:
// elsewhere, and with the simulated mouse, the program never maps its seven libraries.
struct Gio {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_get_key) schemaGetKey = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_schema_key_get_value_type) keyGetValueType = nullptr;
    decltype(&g_settings_schema_key_range_check) keyRangeCheck = nullptr;
    decltype(&g_settings_schema_key_unref) keyUnref = nullptr;
    decltype(&g_settings_new_full) settingsNewFull = nullptr;
    decltype(&g_settings_get_double) getDouble = nullptr;
    decltype(&g_settings_set_value) setValue = nullptr;
    decltype(&g_settings_sync) sync = nullptr;
    decltype(&g_object_get) objectGet = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_type_name_from_instance) typeNameFromInstance = nullptr;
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
        g.loaded = Resolve(library, "g_settings_schema_source_get_default", g.schemaSourceGetDefault)
                   && Resolve(library, "g_settings_schema_source_lookup", g.schemaSourceLookup)
                   && Resolve(library, "g_settings_schema_has_key", g.schemaHasKey)
                   && Resolve(library, "g_settings_schema_get_key", g.schemaGetKey)
                   && Resolve(library, "g_settings_schema_unref", g.schemaUnref)
                   && Resolve(library, "g_settings_schema_key_get_value_type", g.keyGetValueType)
                   && Resolve(library, "g_settings_schema_key_range_check", g.keyRangeCheck)
                   && Resolve(library, "g_settings_schema_key_unref", g.keyUnref)
                   && Resolve(library, "g_settings_new_full", g.settingsNewFull)
                   && Resolve(library, "g_settings_get_double", g.getDouble)
                   && Resolve(library, "g_settings_set_value", g.setValue)
                   && Resolve(library, "g_settings_sync", g.sync)
                   && Resolve(library, "g_object_get", g.objectGet)
                   && Resolve(library, "g_object_unref", g.objectUnref)
                   && Resolve(library, "g_type_name_from_instance", g.typeNameFromInstance);
        return g; // the library stays loaded for the program's life
    }();
    return gio;
}

constexpr char MOUSE_SCHEMA[] = "org.gnome.desktop.peripherals.mouse";
constexpr char SPEED_KEY[] = "speed";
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
        TheGio().sync();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

bool IsMemoryBackend(GSettings* settings)
{
    GObject* backend = nullptr;
    TheGio().objectGet(settings, "backend", &backend, nullptr);
    if (backend == nullptr)
        return true;
    const bool memory = std::strcmp(TheGio().typeNameFromInstance(reinterpret_cast<GTypeInstance*>(backend)),
                                    "GMemorySettingsBackend")
                        == 0;
    TheGio().objectUnref(backend);
    return memory;
}

} // namespace

GnomeMouseSettings::GnomeMouseSettings()
{
    const Gio& gio = TheGio();
    if (!gio.loaded)
        return;
    // Looked up first: g_settings_new() on a missing schema ends the program.
    GSettingsSchemaSource* source = gio.schemaSourceGetDefault();
    if (source == nullptr)
        return;
    GSettingsSchema* schema = gio.schemaSourceLookup(source, MOUSE_SCHEMA, TRUE);
    if (schema == nullptr)
        return;
    if (gio.schemaHasKey(schema, SPEED_KEY)) {
        GSettingsSchemaKey* key = gio.schemaGetKey(schema, SPEED_KEY);
        // A key of another type would end the program in g_settings_get_double().
        if (g_variant_type_equal(gio.keyGetValueType(key), G_VARIANT_TYPE_DOUBLE)) {
            m_speedKey = key;
            m_settings = gio.settingsNewFull(schema, nullptr, nullptr);
            m_stored = !IsMemoryBackend(m_settings);
        } else {
            gio.keyUnref(key);
        }
    }
    gio.schemaUnref(schema);
}

GnomeMouseSettings::~GnomeMouseSettings()
{
    if (m_settings != nullptr)
        TheGio().objectUnref(m_settings);
    if (m_speedKey != nullptr)
        TheGio().keyUnref(m_speedKey);
}

bool GnomeMouseSettings::GetPointerSpeed(int& speed)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    speed = PointerSpeedForAccelSpeed(TheGio().getDouble(m_settings, SPEED_KEY));
    return true;
}

bool GnomeMouseSettings::SetPointerSpeed(int speed)
{
    std::lock_guard lock(m_mutex);
    if (m_settings == nullptr || !m_stored)
        return false;
    GVariant* value = g_variant_ref_sink(g_variant_new_double(AccelSpeedForPointerSpeed(speed)));
    // A schema whose range is narrower than -0.9..1 refuses the value instead of asserting.
    const bool set = TheGio().keyRangeCheck(m_speedKey, value) && TheGio().setValue(m_settings, SPEED_KEY, value);
    g_variant_unref(value);
    return set && SyncWithin(WRITE_LIMIT);
}

bool GnomeMouseSettings::GetWheelScrollLines(int&)
{
    return false; // GNOME leaves lines per notch to each toolkit
}

bool GnomeMouseSettings::SetWheelScrollLines(int)
{
    return false;
}
