// The application's fixed texts and command numbers: window titles, the plug-in prompt,
// the notification menu, the about entry and the about box.
#pragma once

#include <QString>

inline constexpr char MODEL_NAME[] = "ORBAX";
inline constexpr char PROGRAM_VERSION[] = "1.0.0";

// Window commands.
inline constexpr int IDM_ABOUTBOX = 16;          // about entry of the window's menu
inline constexpr int ID_SHOW_WINDOW_EN = 32801;  // menu 157
inline constexpr int ID_EXIT_DRIVER_EN = 32800;
inline constexpr int ID_SHOW_WINDOW_CN = 32837;  // menu 162
inline constexpr int ID_EXIT_DRIVER_CN = 32838;

// String 101: the about entry.
inline constexpr char IDS_ABOUTBOX_TEXT[] = "&About ZEK_DUruda...";

// The title by language; other programs and the macro recorder know the window by it.
QString WindowTitle(bool english);

// "Please plug-in【ORBAX】USB Mouse" / "请插入【ORBAX】USB鼠标".
QString PlugInPromptText(bool english);

struct TrayMenuEntry {
    int command;
    QString text;
};
struct TrayMenuTexts {
    QString caption; // the popup's caption in the menu resource
    TrayMenuEntry show;
    TrayMenuEntry exit;
};
// Menu 157 (English) or 162 (Chinese).
TrayMenuTexts TrayMenu(bool english);

// The about box (dialog 100): program name and version.
QString AboutProgramName();
QString AboutVersionLine();
