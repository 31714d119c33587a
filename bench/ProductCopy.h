// SPDX-License-Identifier: GPL-2.0-or-later
// A throw-away copy of the shipped product data and skins, so that a benchmark never
// writes settings into the source tree.
#pragma once

#include <filesystem>

#include "TempFolder.h"

struct ProductCopy {
    TempFolder folder;
    ProductCopy()
    {
        namespace fs = std::filesystem;
        const fs::path source = ORBAX_SOURCE_DIR;
        for (const auto& entry : fs::directory_iterator(source / "data"))
            fs::copy(entry.path(), folder / entry.path().filename().string(), fs::copy_options::recursive);
        fs::copy(source / "skins", folder / "skins", fs::copy_options::recursive);
        fs::create_directories(folder / "run");
        fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace);
    }
    const std::filesystem::path& Path() const { return folder.Path(); }
};
