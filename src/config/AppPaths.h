// Where the program's files live: everything under the executable's folder.
#pragma once

#include <filesystem>
#include <vector>

// The executable's folder (or --app-folder). Set once at start-up.
extern std::filesystem::path g_strAppFolder;
// g_strAppFolder / "skins".
extern std::filesystem::path g_strSkinDir;

void SetAppFolder(const std::filesystem::path& folder); // sets both
std::filesystem::path ConfigPath();     // config.ini
std::filesystem::path UserMacroPath();  // Macro_EN.dat when VER_SEL != 0, else Macro_CN.dat
std::filesystem::path ConstMacroPath(); // constMacro.dat
std::filesystem::path LanguageSkinDir(); // skins/INI_EN or skins/INI_CN, by VER_SEL
// The files the program rewrites in its folder: config.ini and both user macro files.
std::vector<std::filesystem::path> RewrittenProgramFiles();
