// The system pointer settings backend of this desktop, chosen once at start-up.
#pragma once

#include <memory>

#include "seams/SystemMouseSettings.h"

// Windows: SystemParametersInfoW. Elsewhere: the X server named by $DISPLAY (without one,
// every get fails and nothing is changed).
std::unique_ptr<SystemMouseSettings> CreateSystemMouseSettings();
