// SPDX-License-Identifier: GPL-2.0-or-later
// What the macro page tells the user when a recording cannot start, in both languages.
#pragma once

#include <string>

#include "platform/keyboard/KeyboardCapture.h"

// One sentence on why, and that the macro was left as it was.
std::string RecordingRefusalText(CaptureRefusal why, bool english);
