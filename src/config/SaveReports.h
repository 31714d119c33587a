// SPDX-License-Identifier: GPL-2.0-or-later
// SaveReports: a settings or macro file that could not be saved is said once, on stderr
// and in a message box of the window in its language, so the user never believes a
// profile was kept when it was not. Said again only after the file has saved once more.
#pragma once

#include <filesystem>
#include <string>

// reason names the file and the system's why.
void ReportFailedSave(const std::filesystem::path& file, const std::string& reason);
void ReportSavedFile(const std::filesystem::path& file);

// The window's texts, by language (VER_SEL != 0: English).
std::string FailedSaveText(bool english, const std::string& reason);
std::string FailedSeedText(bool english, const std::string& reason);
