// SPDX-License-Identifier: GPL-2.0-or-later
// Where the program's files live. A run from the build folder (or with --app-folder)
// keeps everything in one folder; an installed copy reads its product data from
// share/orbax and keeps each user's settings and macros in their own config folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The user's settings and macros: config.ini, Macro_CN.dat, Macro_EN.dat. Set once at
// start-up.
extern std::filesystem::path g_strAppFolder;
// The product's own data, read only: the skin, constMacro.dat, the user guide.
extern std::filesystem::path g_strDataFolder;
// g_strDataFolder / "skins".
extern std::filesystem::path g_strSkinDir;

void SetAppFolder(const std::filesystem::path& folder); // settings and data in one folder
void SetAppFolders(const std::filesystem::path& settings, const std::filesystem::path& data);
std::filesystem::path ConfigPath();     // config.ini
std::filesystem::path UserMacroPath();  // Macro_EN.dat when VER_SEL != 0, else Macro_CN.dat
std::filesystem::path ConstMacroPath(); // constMacro.dat
std::filesystem::path LanguageSkinDir(); // skins/INI_EN or skins/INI_CN, by VER_SEL

// The user's configuration folder: $XDG_CONFIG_HOME when set and absolute (a relative
// one is invalid by the base directory rules), else home/.config; empty without either.
std::filesystem::path UserConfigFolder(const char* xdgConfigHome, const char* home);

struct AppFolders {
    std::filesystem::path settings;
    std::filesystem::path data;
    bool installed = false; // settings in the user's config folder, seeded from data
};

// Which folders a start uses: --app-folder when given; else the executable's folder when
// the skin sits beside it (a build folder); else, for an installed copy whose data lies
// in ../share/orbax, $XDG_CONFIG_HOME/orbax (or ~/.config/orbax). Nothing when none of
// these applies (an installed copy without its data, no home to keep settings in).
std::optional<AppFolders> ChooseAppFolders(const std::filesystem::path& executableFolder,
                                           const std::filesystem::path& appFolderOption, const char* xdgConfigHome,
                                           const char* home);

// The files a user owns, copied from the data folder into the settings folder where they
// are missing, each whole or not at all (a full disk leaves it missing, and a later start
// seeds it); an existing file is never overwritten. A config.ini seeded here takes the
// interface language given (the desktop's), later starts keep what the user chose.
// Returns false when the settings folder cannot be made; failed, when given, says which
// files could not be seeded and why.
bool SeedUserSettings(const AppFolders& folders, bool english, std::string* failed = nullptr);
// The files the program rewrites in its folder: config.ini and both user macro files.
std::vector<std::filesystem::path> RewrittenProgramFiles();
