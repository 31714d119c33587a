// The web-site command of the main window: opens the address in the setting WebSiteUrl,
// or the user guide shipped beside the executable when the setting is empty.
#pragma once

#include <string>

inline constexpr char USER_GUIDE_FILE[] = "guide.html";

// The address the command opens.
std::string WebSiteAddress();

// Opens it through the host (the desktop's browser). The result is not examined.
void OpenWebSite();
