// SPDX-License-Identifier: GPL-2.0-or-later
// The file dialogs' texts (see FileDialogTexts.h).
#include "ui/profiles/FileDialogTexts.h"

namespace {

// [kind][save][english]; the Chinese titles use the pages' own 导入/导出.
constexpr FileDialogTexts TEXTS[2][2][2] = {
    {
        {{"导入配置", "配置文件 (*.ini)"}, {"Import profile", "Profiles (*.ini)"}},
        {{"导出配置", "配置文件 (*.ini)"}, {"Export profile", "Profiles (*.ini)"}},
    },
    {
        {{"导入宏", "宏文件 (*.dat)"}, {"Import macros", "Macros (*.dat)"}},
        {{"导出宏", "宏文件 (*.dat)"}, {"Export macros", "Macros (*.dat)"}},
    },
};

} // namespace

const char* FileDialogExtension(FileDialogKind kind)
{
    return kind == FileDialogKind::Profile ? "ini" : "dat";
}

const FileDialogTexts& FileDialogText(FileDialogKind kind, bool save, bool english)
{
    return TEXTS[kind == FileDialogKind::Macros][save][english];
}

const char* AllFilesFilter(bool english)
{
    return english ? "All files (*)" : "所有文件 (*)";
}
