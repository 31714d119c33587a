// SPDX-License-Identifier: GPL-2.0-or-later
// The font configuration loaded early (see FontConfigWarmUp.h).
#include "app/qt/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace {

std::thread& WarmUp()
{
    static std::thread thread;
    return thread;
}

} // namespace

void StartFontConfigWarmUp()
{
    if (!WarmUp().joinable())
        WarmUp() = std::thread([] { FcInit(); });
}

void FinishFontConfigWarmUp()
{
    if (WarmUp().joinable())
        WarmUp().join();
}
