// SPDX-License-Identifier: GPL-2.0-or-later
// AppProfileRequests: a rule request (list, set, remove) carried out on the settings
// file, the same way by the running utility and by a one-shot command without one.
#pragma once

#include <filesystem>

#include "device/InstanceProtocol.h"

// request: ListRules, SetRule or RemoveRule. The file's other lines stay as they were.
AppProfileAnswer CarryOutAppProfileRequest(const std::filesystem::path& settings, const InstanceRequest& request);
