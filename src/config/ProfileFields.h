// SPDX-License-Identifier: GPL-2.0-or-later
// ProfileFields: the one list of the profile record's fields. Each entry names the INI
// key, where the field lives in ProfileConfig and how a value from a file is kept and
// brought into range. Copying, loading, saving and normalising the record all walk it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "config/ProfileConfig.h"

// How a field's value from a file comes into range.
struct LoadRule {
    enum class Kind : uint8_t {
        Replace, // outside low..high -> fallback
        Clamp,   // into low..high
        Flag,    // any non-zero value -> 1
    };
    Kind kind = Kind::Flag;
    int32_t low = 0;
    int32_t high = 0;
    int32_t fallback = 0;

    int32_t Apply(int32_t value) const;
};

// Where a field lives: exactly one of the two is set. Functions rather than member
// pointers because K, DPI_SET and DPI_SET_EN are arrays.
struct FieldLocation {
    int32_t* (*number)(ProfileConfig&) = nullptr;
    uint8_t* (*byte)(ProfileConfig&) = nullptr;
};

struct ProfileField {
    std::string_view key;
    // Characters a read may return, the terminating null included: a longer value is cut.
    std::size_t readBuffer;
    FieldLocation at;
    LoadRule rule;

    // Whole-field atomic load and store (see SharedField.h): the worker threads read and
    // write some fields while the window thread copies the record.
    int32_t Get(const ProfileConfig& record) const;
    void Set(ProfileConfig& record, int32_t value) const;
    // The number read from the file as the field keeps it: 32-bit fields as read, 8-bit
    // fields their low 8 bits, flags 1 for any non-zero number.
    int32_t FromFile(int32_t number) const;
};

// Every field in the order a profile is written to the settings file.
std::span<const ProfileField> ProfileFields();
