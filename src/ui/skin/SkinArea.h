// SPDX-License-Identifier: GPL-2.0-or-later
// SkinArea: one rectangle of a skin page, named by its index in a layout table, with
// the caption the page draws in it. Also the rectangle form the child controls use.
#pragma once

#include <cstdint>
#include <string>

// left/top inside, right/bottom outside.
struct SkinRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const SkinRect&) const = default;
};

struct SkinArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string caption; // UTF-8; empty draws nothing

    // x <= px < x + width and y <= py < y + height; an area of width or height 0
    // (or less) contains nothing. Computed in 64 bits so odd layout numbers cannot overflow.
    bool Contains(int32_t px, int32_t py) const
    {
        return px >= x && py >= y && int64_t{px} < int64_t{x} + width && int64_t{py} < int64_t{y} + height;
    }
    SkinRect Rect() const
    {
        return {x, y, static_cast<int32_t>(int64_t{x} + width), static_cast<int32_t>(int64_t{y} + height)};
    }
    bool operator==(const SkinArea&) const = default;
};

// A child control's place, kept in both forms: the four numbers from the layout file
// and the rectangle (x, y, x + width, y + height) computed from them.
struct ControlPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    SkinRect rc;

    bool operator==(const ControlPlacement&) const = default;
};
