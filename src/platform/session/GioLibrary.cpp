// SPDX-License-Identifier: GPL-2.0-or-later
// GIO loaded on first use (see GioLibrary.h).
#include "platform/session/GioLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace {

// Binds GIO at run time and wraps the calls to it that need care. TheGio opens the library once
// and fills its table through Resolve, one symbol at a time; the other functions call through that
// table. LookUpSchemaWithKey checks loaded itself, while SyncWithin and IsMemoryBackend call their
// pointers unchecked, so loaded must be true before either is used.
template <typename F>
bool Resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

const Gio& TheGio()
{
    static const Gio gio = [] {
        Gio g;
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return g;
#define ORBAX_GIO_RESOLVE(name) && Resolve(library, #name, g.name)
        // Expands to true && Resolve(...) && ..., so the first missing symbol ends the search and
        // leaves loaded false, even though earlier pointers are already set.
        g.loaded = true ORBAX_GIO_FUNCTIONS(ORBAX_GIO_RESOLVE);
#undef ORBAX_GIO_RESOLVE
        return g; // the library stays loaded for the program's life
    }();
    return gio;
}

bool SyncWithin(std::chrono::milliseconds limit)
{
    // Shared with the detached thread, which may outlive this call after a timeout and still has
    // to set the promise.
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
    // g_object_get handed over a reference. It is dropped only after the type name was compared,
    // since the backend must be alive for that.
    TheGio().g_object_unref(backend);
    return memory;
}

GSettingsSchema* LookUpSchemaWithKey(const char* schemaId, const char* key)
{
    const Gio& gio = TheGio();
    if (!gio.loaded)
        return nullptr;
    GSettingsSchemaSource* source = gio.g_settings_schema_source_get_default();
    if (source == nullptr)
        return nullptr;
    GSettingsSchema* schema = gio.g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (schema != nullptr && !gio.g_settings_schema_has_key(schema, key)) {
        // The lookup returned a reference; on this path the caller gets null and could not release
        // it.
        gio.g_settings_schema_unref(schema);
        return nullptr;
    }
    return schema;
}
