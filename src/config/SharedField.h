// SPDX-License-Identifier: GPL-2.0-or-later
// Fields of the profile record that the worker threads also touch are read and written
// through these, so every access is one whole atomic load or store. Relaxed is enough:
// the window repaints after each change a worker makes.
#pragma once

#include <atomic>

template <class T>
T ReadShared(const T& field)
{
    return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_relaxed);
}

template <class T, class V>
void WriteShared(T& field, V value)
{
    std::atomic_ref<T>(field).store(static_cast<T>(value), std::memory_order_relaxed);
}
