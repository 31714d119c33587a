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

namespace {

std::filesystem::path UserMacroPathOf(bool english) { return g_strAppFolder / (english ? "Macro_EN.dat" : "Macro_CN.dat"); }

} // namespace

std::filesystem::path UserMacroPath() { return UserMacroPathOf(VER_SEL != 0); }

std::filesystem::path ConstMacroPath() { return g_strAppFolder / "constMacro.dat"; }

std::filesystem::path LanguageSkinDir() { return g_strSkinDir / (VER_SEL != 0 ? "INI_EN" : "INI_CN"); }

std::vector<std::filesystem::path> RewrittenProgramFiles()
{
    return {ConfigPath(), UserMacroPathOf(false), UserMacroPathOf(true)};
}
