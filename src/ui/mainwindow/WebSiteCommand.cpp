// SPDX-License-Identifier: GPL-2.0-or-later
// The web-site command (see WebSiteCommand.h).
#include "ui/mainwindow/WebSiteCommand.h"

#include <cctype>
#include <filesystem>

#include "config/AppPaths.h"
#include "config/DeviceSettings.h"
#include "seams/Seams.h"

namespace {

// RFC 3986: a letter, then letters, digits, '+', '-' or '.', then ':'.
bool HasScheme(const std::string& url)
{
    const std::size_t colon = url.find(':');
    // The colon tests come first, so url[0] is read only when at least one character stands before
    // the colon; an empty string stops at npos.
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        // The character functions accept only unsigned char values or EOF, and a UTF-8 byte can be
        // negative as a plain char.
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

} // namespace

std::string WebSiteAddress()
{
    const std::string url = ReadSetting(ConfigPath(), kWebSiteUrlKey);
    if (url.empty())
        return (g_strDataFolder / USER_GUIDE_FILE).string();
    if (HasScheme(url) || std::filesystem::path(url).is_absolute())
        return url;
    return "https://" + url;
}

void OpenWebSite()
{
    // Without a host, as after ResetSeams, the command does nothing.
    if (Host* host = TheSeams().host)
        host->OpenUrl(WebSiteAddress());
}
