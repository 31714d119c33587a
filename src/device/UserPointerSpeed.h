// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop pointer speed the user had before the utility changed it: kept before the
// first change and put back at every end. It waits in config.ini [Settings]
// (UserPointerSpeed<desktop>), so a run that is killed leaves it for the next start.
#pragma once

#include <filesystem>
#include <string>

class SystemMouseSettings;

// The key of config.ini's [Settings] that keeps the value of this desktop.
std::string UserPointerSpeedKey(const SystemMouseSettings& settings);

// Before a change of the pointer speed: keeps the user's value, unless one is kept
// already (this run changed it before, or a one-shot apply did). False when it could be
// neither read nor kept; the change goes ahead all the same.
bool KeepUserPointerSpeed(SystemMouseSettings& settings, const std::filesystem::path& configFile);

// This run kept the value already (it is in the file): later changes need no read of
// config.ini, however long the file. Cleared when a value is put back; tests reset it.
void ResetUserPointerSpeedKept();

// Puts a kept value back and forgets it: at the end of a run, and at a start that finds
// one left by a run that did not end. Nothing kept, nothing changed. A value this desktop
// does not take (edited by hand) is dropped with a line on stderr; one for a desktop that
// cannot be reached now stays for the next start. False when a kept value could not be
// put back.
bool RestoreUserPointerSpeed(SystemMouseSettings& settings, const std::filesystem::path& configFile);
