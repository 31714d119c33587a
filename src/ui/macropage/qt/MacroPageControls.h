// SPDX-License-Identifier: GPL-2.0-or-later
// The advanced page's four child controls. They exist only while the page is shown;
// the pointers go null when the page is left (or the window goes away).
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "ui/macropage/qt/EditableListBox.h"

inline constexpr int IDC_NAME_EDIT = 10000;
inline constexpr int IDC_MACRO_LIST = 10001;
inline constexpr int IDC_EVENT_LIST = 10002;
inline constexpr int IDC_REPEAT_EDIT = 10004;

extern QPointer<QLineEdit> g_pNameEdit;           // name for a new macro; the selected one's name
extern QPointer<QListWidget> g_pMacroList;        // one line per user macro
extern QPointer<CEditableListBox> g_pEventList;   // the selected macro's event and delay lines
extern QPointer<QLineEdit> g_pRepeatEdit;         // repeat count; enabled while bRepeat is 1

// Made as children of the window at the layout's places, in the order repeat box, name
// box, macro list, event list, with the page's look (black, white text, the language's
// font) and their names for screen readers; Tab goes name box, macro list, event list,
// repeat box. Nothing happens while they exist.
void CreateMacroPageControls(QWidget& window);
// In the order repeat box, name box, macro list, event list.
void DestroyMacroPageControls();
// The control with that id (10000..10004) among the window's children, or null.
QWidget* MacroPageControl(int id);
// widget is one of the four controls or a part of one (a list's viewport, the edit
// laid over a line).
bool IsInMacroPageControl(const QWidget* widget);
// The one of the four controls that widget is or is a part of; null for any other.
QWidget* MacroPageControlOf(const QWidget* widget);
// The look and the names again, after a language switch changed the font and the texts.
void ApplyMacroPageLook();

// Selects a line without telling anyone (as a program's selection does); a line past
// the end (or negative) leaves no line selected.
void SelectLineQuietly(QListWidget& list, int line);
