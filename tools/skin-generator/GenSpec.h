// Where everything of the default skin lies, and every caption in both languages: the
// one description the drawing code and the layout writer share.
#pragma once

#include <QRect>
#include <QString>
#include <array>

#include "ui/SkinLayout.h"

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
inline constexpr int MENU_ROWS = 10;
inline constexpr int SUBMENU_ROWS = 12;
inline constexpr int WARNING_W = 440;
inline constexpr int WARNING_H = 190;

// Main areas with a meaning of their own.
inline constexpr int MAIN_SLOT_FIRST = 25;      // button slots 25..30
inline constexpr int MAIN_SLOT_LABEL_FIRST = 31; // their labels 31..36
inline constexpr int MAIN_DPI_SWITCH_FIRST = 46;
inline constexpr int MAIN_DPI_SELECT_FIRST = 54;
inline constexpr int MAIN_DPI_SEGMENT_FIRST = 66;
inline constexpr int MAIN_HIGHLIGHT_FIRST = 115;
