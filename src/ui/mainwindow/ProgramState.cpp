// SPDX-License-Identifier: GPL-2.0-or-later
// The program's state back to a fresh start (see ProgramState.h).
#include "ui/mainwindow/ProgramState.h"

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "config/WriteGate.h"
#include "device/ApplyConfiguration.h"
#include "device/DeviceHandles.h"
#include "device/Discovery.h"
#include "device/FeatureReports.h"
#include "device/LedPreview.h"
#include "device/MacroPlayer.h"
#include "device/MacroTrigger.h"
#include "device/MouseState.h"
#include "device/UserPointerSpeed.h"
#include "macros/EventMenu.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "seams/Seams.h"
#include "ui/menus/FunctionMenu.h"
#include "ui/MouseMessages.h"
#include "ui/PageState.h"
#include "ui/skin/SkinLayout.h"

void ResetProgramState()
{
    // The devices go first: a reader thread left running then finds nothing to read
    // before the seams it would read through are emptied.
    ResetDeviceHandles();
    ResetDiscovery();
    ResetSeams();
    ResetFeatureReport();
    ResetAppliedState();
    ResetMouseState();
    ResetUserPointerSpeedKept();
    ResetMacroTrigger();
    ResetMacroPlayer();
    ResetLedPreview();
    ResetConfigModel();
    ResetMacroTables();
    ResetRecordingState();
    ResetEventMenuState();
    ResetSkinLayout();
    ResetPageState();
    ResetFunctionMenuState();
    ResetMouseMessages();
    ResetFileWrites();
    SetAppFolder({});
}
