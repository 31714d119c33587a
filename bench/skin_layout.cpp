// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the main page's layout file: the shipped file against the same file with a
// 1 MB caption line in it. A look-up costs what it returns, so the long line adds one
// pass over the file, not one per key read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "TempFolder.h"
#include "ui/skin/SkinLayout.h"

namespace {

struct LayoutInstall {
    TempFolder folder;
    explicit LayoutInstall(std::size_t longLine)
    {
        namespace fs = std::filesystem;
        fs::create_directories(folder / "skins");
        fs::copy(fs::path(ORBAX_SOURCE_DIR) / "skins" / "INI_EN", folder / "skins" / "INI_EN",
                 fs::copy_options::recursive);
        if (longLine > 0) {
            std::ofstream out(folder / "skins" / "INI_EN" / "skin_main_en.ini", std::ios::app | std::ios::binary);
            out << "\r\n[BUTTONPOS]\r\n200=a,1,2,3,4," << std::string(longLine, 'x') << ",\r\n";
        }
        SetAppFolder(folder.Path());
        VER_SEL = 1;
    }
};

void LoadMainLayout(benchmark::State& state)
{
    const LayoutInstall install(static_cast<std::size_t>(state.range(0)));
    SkinTables tables;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadMainSkin(tables));
}
BENCHMARK(LoadMainLayout)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
