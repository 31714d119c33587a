// SPDX-License-Identifier: GPL-2.0-or-later
// Failed saves, said once per file (see SaveReports.h).
#include "config/SaveReports.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "config/ProfileConfig.h"
#include "seams/Seams.h"

namespace {

// Paths compare by spelling, so a failure and the later save must name the file alike; EditIniFile
// passes its canonical target to both.
struct Told {
    std::mutex mutex;
    std::set<std::filesystem::path> files;
};

Told& TheTold()
{
    static Told told; // the files whose failure the user has heard of
    return told;
}

} // namespace

void ReportFailedSave(const std::filesystem::path& file, const std::string& reason)
{
    Told& told = TheTold();
    {
        // The lock covers just the set, not the printing or the host call below.
        std::lock_guard lock(told.mutex);
        // A second failure in a row finds the path present and ends here.
        if (!told.files.insert(file).second)
            return;
    }
    std::fprintf(stderr, "orbax: the settings could not be saved: %s\n", reason.c_str());
    std::fflush(stderr);
    if (Host* host = TheSeams().host)
        host->ShowMessageLater(FailedSaveText(VER_SEL != 0, reason));
}

void ReportSavedFile(const std::filesystem::path& file)
{
    Told& told = TheTold();
    std::lock_guard lock(told.mutex);
    // Lets the next failure be told again; erasing an absent path does nothing.
    told.files.erase(file);
}

std::string FailedSaveText(bool english, const std::string& reason)
{
    // Without the parentheses, + would bind first and the English text would lose its reason.
    return (english ? "The settings could not be saved, so this change will not be kept.\n"
                    : "设置无法保存，此次更改不会被保留。\n") + reason;
}

std::string FailedSeedText(bool english, const std::string& reason)
{
    return (english ? "Your settings could not be set up; the program's defaults are used. The next start tries "
                      "again.\n"
                    : "无法建立您的设置文件，现使用程序默认值；下次启动时将重试。\n") + reason;
}
