// SPDX-License-Identifier: GPL-2.0-or-later
// TestSkin: a tiny skin for tests, described as plain data. Every area is a 10x10 cell
// of a grid; the strip (main areas 0..19) is row 0 on every page. Layout files go to
// <app folder>/skins/INI_CN and INI_EN (captions differ by language so tests can tell
// which folder was read). TestSkinImages.h writes matching flat-coloured images.
#pragma once

#include <filesystem>
#include <string>

#include "ui/skin/SkinArea.h"
#include "ui/skin/SkinLayout.h"

namespace TestSkin {

inline constexpr int CELL = 10;
inline constexpr int COLUMNS = 20;
inline constexpr int PAGE_WIDTH = CELL * COLUMNS;  // 200
inline constexpr int PAGE_HEIGHT = CELL * 8;       // 80: strip row + 7 rows
inline constexpr int MENU_WIDTH = 100;
inline constexpr int MENU_ROW = 30;
inline constexpr int WARNING_WIDTH = 120;
inline constexpr int WARNING_HEIGHT = 60;

// Main area i: strip cells 0..19 in row 0, then 20..123 in rows 1..6 (121..123 empty).
SkinArea MainArea(int index, bool english);
// Advanced and colour areas start in row 1, clear of the strip.
SkinArea AdvancedArea(int index, bool english);
SkinArea ColorArea(int index, bool english);
SkinArea WarningArea(int index, bool english);
// The four control placements: row 7 of the advanced page.
ControlPlacement RepeatEdit();
ControlPlacement NameEdit();
ControlPlacement MacroList();
ControlPlacement EventList();
// "F<n>" / "功能<n>".
std::string FunctionName(int code, bool english);

// Writes all eight layout files under appFolder/skins.
void WriteLayoutFiles(const std::filesystem::path& appFolder);

} // namespace TestSkin
