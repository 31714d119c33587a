// SPDX-License-Identifier: GPL-2.0-or-later
// AccessibleArea: what one painted area of a skinned window is to a user of a screen
// reader or the keyboard. A skinned window lists its areas in reading order.
#pragma once

#include <string>

#include "ui/skin/SkinArea.h"

enum class AreaRole { PageTab, PushButton, CheckBox, RadioButton, Slider, MenuItem, StaticText, ListItem };

// Focus is not here: it follows from the window's focused area.
struct AreaState {
    bool pressed = false;
    bool checked = false;
    bool selected = false;
    bool disabled = false;
    bool hasPopup = false;

    bool operator==(const AreaState&) const = default;
};

struct AccessibleArea {
    int id = -1; // stable for as long as the area means the same thing
    AreaRole role = AreaRole::PushButton;
    std::string name;  // UTF-8, in the window's language
    std::string value; // e.g. "1600 DPI" for a level; may be empty
    AreaState state;
    SkinRect rect;   // window coordinates, logical pixels
    int group = -1;  // areas sharing a group >= 0 form one Tab stop; arrows move within it
    bool focusable = true;
};
