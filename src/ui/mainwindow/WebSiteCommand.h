// SPDX-License-Identifier: GPL-2.0-or-later
// The web-site command of the main window: opens the address in the setting WebSiteUrl,
// or the user guide shipped with the product data when the setting is empty.
#pragma once

#include <string>

inline constexpr char USER_GUIDE_FILE[] = "guide.html";

// The address the command opens: the guide's absolute path, an address with its scheme
// or an absolute path as written, and anything else (www.example.com) as https.
std::string WebSiteAddress();

// Opens it through the host (the desktop's browser). The result is not examined.
void OpenWebSite();
