// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's areas as a screen reader and the keyboard meet them: for the page
// shown, each area that acts (and the texts that report), in reading order, named with
// the captions the page shows, in the window's language.
#pragma once

#include <vector>

#include "ui/access/AccessibleArea.h"
#include "ui/skin/SkinLayout.h"

std::vector<AccessibleArea> MainWindowAreas(const SkinTables& tables);

// The id of the slider that stands for a row of steps (DPI bar, speed scale): its first
// step's id. StepOfSlider is the step the row shows now, -1 for an id that is no slider.
int StepOfSlider(int sliderId);
// The id of step `step` of the slider's row, or -1 outside the row.
int SliderStepId(int sliderId, int step);
