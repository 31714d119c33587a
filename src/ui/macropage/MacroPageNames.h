// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader calls the macro page's two boxes and two lists, in the window's
// language: the boxes have no caption of their own on the page.
#pragma once

struct MacroPageControlNames {
    const char* nameBox;   // UTF-8
    const char* macroList;
    const char* eventList;
    const char* repeatBox;
};

const MacroPageControlNames& MacroPageControlNamesIn(bool english);
