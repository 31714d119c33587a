// SPDX-License-Identifier: GPL-2.0-or-later
// RecordingMainWindow: the main window as the mouse handling and the profile operations
// see it, recording every request; its file dialogs answer from a queue.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/mainwindow/MainInteraction.h"
#include "ui/skin/SkinLayout.h"

class ScriptedFileDialogs : public FileDialogs {
public:
    // Each ask takes the next answer (nullopt = cancel); no answer left means cancel.
    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<std::filesystem::path> startFolders;
    int saveAsks = 0;
    int openAsks = 0;

    std::optional<std::filesystem::path> AskSaveProfile(const std::filesystem::path& startFolder) override
    {
        ++saveAsks;
        return Next(startFolder);
    }
    std::optional<std::filesystem::path> AskOpenProfile(const std::filesystem::path& startFolder) override
    {
        ++openAsks;
        return Next(startFolder);
    }
    std::optional<std::filesystem::path> AskSaveMacros(const std::filesystem::path& startFolder) override
    {
        ++saveAsks;
        return Next(startFolder);
    }
    std::optional<std::filesystem::path> AskOpenMacros(const std::filesystem::path& startFolder) override
    {
        ++openAsks;
        return Next(startFolder);
    }

private:
    std::optional<std::filesystem::path> Next(const std::filesystem::path& startFolder)
    {
        startFolders.push_back(startFolder);
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The macro page's side, recording each request by its name ("create", "destroy",
// "refresh", "import", "export", "add", "delete", "record", "store-repeat", "repeat",
// "loop").
class RecordingMacroPage : public MacroPageActions {
public:
    std::vector<std::string> calls;

    void CreateMacroPageControls() override { calls.push_back("create"); }
    void DestroyMacroPageControls() override { calls.push_back("destroy"); }
    void RefreshMacroList() override { calls.push_back("refresh"); }
    void ImportMacros() override { calls.push_back("import"); }
    void ExportMacros() override { calls.push_back("export"); }
    void AddMacro() override { calls.push_back("add"); }
    void DeleteMacro() override { calls.push_back("delete"); }
    void ToggleRecording() override { calls.push_back("record"); }
    void StoreRepeatCount() override { calls.push_back("store-repeat"); }
    void ToggleRepeat() override { calls.push_back("repeat"); }
    void ToggleLoopMode() override { calls.push_back("loop"); }
};

class RecordingMainWindow : public MainWindowActions {
public:
    // Requests in order, as short words: "repaint-now", "repaint-now advanced",
    // "invalidate", "invalidate advanced", "drag X Y", "hide", "minimise",
    // "led-preview", "repaint", "language", "macros", "warning", "menu",
    // "destroy-menu".
    std::vector<std::string> calls;
    ScriptedFileDialogs dialogs;
    SkinTables skin;
    ScreenPoint origin{};
    int warningAnswer = WARNING_RESULT_OK;
    RecordingMacroPage macroPage; // its requests are kept apart from `calls`

    void RepaintNow(RepaintArea area) override { calls.push_back("repaint-now" + Suffix(area)); }
    void Invalidate(RepaintArea area) override { calls.push_back("invalidate" + Suffix(area)); }
    void StartDrag(int x, int y) override
    {
        calls.push_back("drag " + std::to_string(x) + " " + std::to_string(y));
    }
    void HideToTray() override { calls.push_back("hide"); }
    void Minimise() override { calls.push_back("minimise"); }
    void StartLedPreviewThread() override { calls.push_back("led-preview"); }
    FileDialogs& Dialogs() override { return dialogs; }
    MacroPageActions& MacroPage() override { return macroPage; }
    SkinTables& Skin() override { return skin; }
    void Repaint() override { calls.push_back("repaint"); }
    void LanguageChanged() override { calls.push_back("language"); }
    void UserMacrosReloaded() override { calls.push_back("macros"); }
    ScreenPoint ScreenOrigin() override { return origin; }
    int AskPrimaryClickWarning() override
    {
        calls.push_back("warning");
        return warningAnswer;
    }
    void ShowFunctionMenu() override { calls.push_back("menu"); }
    void ShowEventMenu(ScreenPoint) override { calls.push_back("event-menu"); }
    void DestroyFunctionMenu() override { calls.push_back("destroy-menu"); }

    int Count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
    bool Has(const std::string& call) const { return Count(call) > 0; }
    // The calls that are neither invalidations nor immediate repaints.
    std::vector<std::string> Actions() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind("invalidate", 0) != 0 && c.rfind("repaint", 0) != 0)
                out.push_back(c);
        return out;
    }

private:
    static std::string Suffix(RepaintArea area) { return area == RepaintArea::AdvancedRegion ? " advanced" : ""; }
};
