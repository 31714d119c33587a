#include "config/AppPaths.h"

#include "config/ProfileConfig.h"

std::filesystem::path g_strAppFolder;
std::filesystem::path g_strSkinDir;

void SetAppFolder(const std::filesystem::path& folder)
{
    g_strAppFolder = folder;
    g_strSkinDir = folder / "skins";
}

std::filesystem::path ConfigPath() { return g_strAppFolder / "config.ini"; }

std::filesystem::path UserMacroPath()
{
    return g_strAppFolder / (VER_SEL != 0 ? "Macro_EN.dat" : "Macro_CN.dat");
}

std::filesystem::path ConstMacroPath() { return g_strAppFolder / "constMacro.dat"; }

std::filesystem::path LanguageSkinDir() { return g_strSkinDir / (VER_SEL != 0 ? "INI_EN" : "INI_CN"); }
