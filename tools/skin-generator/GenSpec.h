// SPDX-License-Identifier: GPL-2.0-or-later
// Where everything of the default skin lies, and every caption in both languages: the
// one description the drawing code and the layout writer share.
#pragma once

#include <QRect>
#include <QString>
#include <array>

#include "ui/skin/SkinLayout.h"

struct AreaSpec {
    QRect rect;  // an empty QRect is written as 0,0,0,0 (no area)
    QString en;  // caption (field 5); empty draws nothing
    QString cn;
    QString label; // field 0: what the entry is, for people reading the file
};

struct SkinSpec {
    std::array<AreaSpec, MAIN_AREA_COUNT> main;
    std::array<AreaSpec, ADVANCED_AREA_COUNT> advanced;
    std::array<AreaSpec, COLOR_AREA_COUNT> color;
    std::array<AreaSpec, WARNING_AREA_COUNT> warning;
    QRect repeatEdit, nameEdit, macroList, eventList;
    std::array<QString, FUNCTION_NAME_COUNT> funEn, funCn;
};

const SkinSpec& TheSpec();
void FillFunctionNames(SkinSpec& spec);

// Sizes.
inline constexpr int SKIN_W = 1000;
inline constexpr int SKIN_H = 640;
inline constexpr int TOP_BAR_H = 56;
inline constexpr int BOTTOM_BAR_Y = 584;
inline constexpr int SIDEBAR_W = 180;
inline constexpr int MENU_W = 220;
inline constexpr int MENU_ROW_H = 30;
inline constexpr int WARNING_W = 440;
inline constexpr int WARNING_H = 190;

// Decoration of the default skin: areas the program gives no role, which this skin
// fills with section titles, labels and notes.
inline constexpr int MAIN_TITLE_PROFILES = 1;
inline constexpr int MAIN_LABEL_SAVE = 20;
inline constexpr int MAIN_LABEL_IMPORT = 21;
inline constexpr int MAIN_LABEL_EXPORT = 22;
inline constexpr int MAIN_TITLE_PROFILE_FILE = 23;
inline constexpr int MAIN_SLOT_LABEL_FIRST = 31; // the name of slot k above its area
inline constexpr int MAIN_TITLE_BUTTONS = 37;
inline constexpr int MAIN_TITLE_WHEEL = 43;
inline constexpr int MAIN_NOTE_APPLY = 44;
inline constexpr int MAIN_TITLE_DPI = 50;
inline constexpr int MAIN_HEADING_DPI_ENABLE = 51;
inline constexpr int MAIN_HEADING_DPI_SELECT = 52;
inline constexpr int MAIN_NOTE_DPI = 53;

inline constexpr int ADVANCED_TITLE_MACROS = 28;
inline constexpr int ADVANCED_TITLE_EVENTS = 29;
inline constexpr int ADVANCED_LABEL_REPEAT_COUNT = 34;
inline constexpr int ADVANCED_NOTE_RECORD = 35;
inline constexpr int ADVANCED_TITLE_DPI_SPEED = 36;
inline constexpr int ADVANCED_TITLE_WHEEL_SPEED = 37;
inline constexpr int ADVANCED_TITLE_FIRE_TIME = 38;
inline constexpr int ADVANCED_NOTE_FIRE_TIME = 39;
inline constexpr int ADVANCED_NOTE_SPEEDS = 40;

inline constexpr int COLOR_TITLE_LED_MODE = 5;
inline constexpr int COLOR_TITLE_DPI = 6;
inline constexpr int COLOR_TITLE_LEVEL_COLOURS = 7;
inline constexpr int COLOR_NOTE_APPLY = 8;
inline constexpr int COLOR_TITLE_PREVIEW = 10;
