// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/AppPaths.h"

#include <system_error>

#include "config/AtomicFile.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"

// Holds the folders the program works from and derives its file paths from them. ChooseAppFolders
// picks a settings and data pair, SeedUserSettings fills the settings folder from such a pair, and
// neither touches the globals; SetAppFolders stores the choice in them. The path functions read
// the globals at each call, so before SetAppFolders has run they give bare relative names such as
// config.ini. Those that depend on VER_SEL follow a language change at the next call.
std::filesystem::path g_strAppFolder;
std::filesystem::path g_strDataFolder;
std::filesystem::path g_strSkinDir;

namespace {

namespace fs = std::filesystem;

// What each user gets a copy of: the settings and both languages' macros.
constexpr const char* USER_FILES[] = {"config.ini", "Macro_CN.dat", "Macro_EN.dat"};

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

fs::path UserMacroPathOf(bool english) { return g_strAppFolder / (english ? "Macro_EN.dat" : "Macro_CN.dat"); }

} // namespace

void SetAppFolder(const fs::path& folder) { SetAppFolders(folder, folder); }

void SetAppFolders(const fs::path& settings, const fs::path& data)
{
    g_strAppFolder = settings;
    g_strDataFolder = data;
    g_strSkinDir = data / "skins";
}

fs::path ConfigPath() { return g_strAppFolder / "config.ini"; }

fs::path UserMacroPath() { return UserMacroPathOf(VER_SEL != 0); }

fs::path ConstMacroPath() { return g_strDataFolder / "constMacro.dat"; }

fs::path LanguageSkinDir() { return g_strSkinDir / (VER_SEL != 0 ? "INI_EN" : "INI_CN"); }

fs::path UserConfigFolder(const char* xdgConfigHome, const char* home)
{
    if (IsSet(xdgConfigHome) && fs::path(xdgConfigHome).is_absolute())
        return xdgConfigHome;
    if (IsSet(home))
        return fs::path(home) / ".config";
    return {};
}

std::optional<AppFolders> ChooseAppFolders(const fs::path& executableFolder, const fs::path& appFolderOption,
                                           const char* xdgConfigHome, const char* home)
{
    // An explicit folder wins as given: it is not checked for a skins folder or even for
    // existence.
    if (!appFolderOption.empty())
        return AppFolders{appFolderOption, appFolderOption, false};
    std::error_code ec;
    if (fs::is_directory(executableFolder / "skins", ec))
        return AppFolders{executableFolder, executableFolder, false};
    // Worked out on the text alone: /usr/bin gives /usr/bin/../share/orbax, which becomes
    // /usr/share/orbax.
    const fs::path data = (executableFolder / ".." / "share" / "orbax").lexically_normal();
    if (!fs::is_directory(data / "skins", ec))
        return std::nullopt;
    const fs::path config = UserConfigFolder(xdgConfigHome, home);
    if (config.empty())
        return std::nullopt;
    return AppFolders{config / "orbax", data, true};
}

bool SeedUserSettings(const AppFolders& folders, bool english, std::string* failed)
{
    std::error_code ec;
    fs::create_directories(folders.settings, ec);
    // create_directories also returns false for a folder that already exists, so the outcome is
    // judged by whether the folder is there now.
    if (!fs::is_directory(folders.settings, ec))
        return false;
    std::string reasons;
    for (const char* name : USER_FILES) {
        // A name the data folder lacks is skipped too, without a reason in failed.
        const fs::path target = folders.settings / name;
        // Anything there, even a link to nothing, is the user's: saves say what is wrong with it.
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found || !fs::exists(folders.data / name, ec))
            continue;
        std::optional<std::string> bytes = ReadWholeFile(folders.data / name);
        if (bytes && target.filename() == "config.ini")
            bytes = WithLanguage(*bytes, english);
        std::string why;
        if (!bytes)
            why = "cannot read " + (folders.data / name).string();
        else if (!CreateFileAtomically(target, *bytes, &why) && fs::exists(target, ec))
            why.clear(); // another start seeded it meanwhile
        if (!why.empty())
            reasons += (reasons.empty() ? "" : "\n") + why;
    }
    // Overwritten even when nothing went wrong, so an empty text means no failure. A file that
    // could not be seeded still lets the function return true.
    if (failed)
        *failed = reasons;
    return true;
}

std::vector<fs::path> RewrittenProgramFiles() { return {ConfigPath(), UserMacroPathOf(false), UserMacroPathOf(true)}; }
