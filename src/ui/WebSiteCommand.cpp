// The web-site command (see WebSiteCommand.h).
#include "ui/WebSiteCommand.h"

#include "config/AppPaths.h"
#include "config/DeviceSettings.h"
#include "seams/Seams.h"

// Picks the address and hands it to the host.
std::string WebSiteAddress()
{
    std::string url = ReadSetting(ConfigPath(), kWebSiteUrlKey);
    // This is a plain file path without a URL scheme, so OpenUrl can receive either form.
    if (url.empty())
        url = (g_strAppFolder / USER_GUIDE_FILE).string();
    return url;
}

void OpenWebSite()
{
    if (Host* host = TheSeams().host)
        host->OpenUrl(WebSiteAddress());
}
