// SPDX-License-Identifier: GPL-2.0-or-later
// What the export and import dialogs of profiles and macros say, in both languages
// (english: VER_SEL != 0): a title naming the command, and filters whose labels name the
// files they list ("Name (*.ext)", the form file dialogs read the patterns from).
#pragma once

enum class FileDialogKind { Profile, Macros };

struct FileDialogTexts {
    const char* title;
    const char* filter; // the files of this kind
};

// The file extension of a kind, without its dot ("ini", "dat").
const char* FileDialogExtension(FileDialogKind kind);

// save: the export dialog; else the import dialog.
const FileDialogTexts& FileDialogText(FileDialogKind kind, bool save, bool english);

// The import dialogs also offer every file, whatever its name ends in.
const char* AllFilesFilter(bool english);
