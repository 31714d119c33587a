// SPDX-License-Identifier: GPL-2.0-or-later
// ScratchInstall: a throw-away installation of the program for one test. The app folder
// is a temp folder holding config.ini with factory presets, the test skin's layout files
// and the default user macros of both languages; the seams hold the fakes of the sane
// FakeDevice (the mouse's feature collection open). Every global is reset before and
// after.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "FakeSeams.h"
#include "TempFolder.h"
#include "config/ProfileConfig.h"

class ScratchInstall : public FakeSeams {
public:
    ScratchInstall();
    ~ScratchInstall();

    // The factory presets written into config.ini: profile n (2..5) and profile 5 in
    // English. Each is distinct from the others and from the built-in defaults.
    static ProfileConfig Preset(int n, bool english = false);
    // The name of the single default user macro of a language.
    static std::u16string DefaultMacroName(bool english);

    // A profile section as text, every key in the file's order.
    static std::string SectionText(std::string_view section, const ProfileConfig& config);
    // Reads a profile section of a file without touching g_Config.
    static ProfileConfig ReadSection(const std::filesystem::path& file, int number);

    const std::filesystem::path& Folder() const { return m_folder.Path(); }
    std::filesystem::path ConfigFile() const;

    TempFolder m_folder;
};
