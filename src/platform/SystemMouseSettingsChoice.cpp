/*
 * Picks the pointer settings backend at compile time and hands its ownership to the caller.
 */
#include "platform/SystemMouseSettingsChoice.h"

#ifdef _WIN32
#include "platform/windows/WindowsMouseSettings.h"
#else
#include "platform/X11MouseSettings.h"
#endif

std::unique_ptr<SystemMouseSettings> CreateSystemMouseSettings()
{
#ifdef _WIN32
    return std::make_unique<WindowsMouseSettings>();
#else
    return std::make_unique<X11MouseSettings>();
#endif
}
