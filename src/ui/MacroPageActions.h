// SPDX-License-Identifier: GPL-2.0-or-later
// What the mouse handling asks of the advanced page's macro editor: its four controls
// live only while the page is shown, and its eight areas start the macro actions.
#pragma once

class MacroPageActions {
public:
    virtual ~MacroPageActions() = default;
    // The name box, the macro list, the event list and the repeat box, at their places
    // of the layout; destroyed when the page is left. A recording goes on without them.
    virtual void CreateMacroPageControls() = 0;
    virtual void DestroyMacroPageControls() = 0;
    // Refills the macro list from the user table and shows the selected macro.
    virtual void RefreshMacroList() = 0;

    // Advanced areas 0..7.
    virtual void ImportMacros() = 0;
    virtual void ExportMacros() = 0;
    virtual void AddMacro() = 0;
    virtual void DeleteMacro() = 0;
    virtual void ToggleRecording() = 0;
    // The only action of the page that writes the user macro file.
    virtual void StoreRepeatCount() = 0;
    virtual void ToggleRepeat() = 0;
    virtual void ToggleLoopMode() = 0;
};
