// SPDX-License-Identifier: GPL-2.0-or-later
// The real main window on the offscreen platform with the test skin, showing the
// advanced page. Keys arrive as key events at the window's native window, carrying X11
// key symbols as the X11 platform would deliver them; the keyboard capture is a fake
// that always (or never) gets the keyboard and names keys with the real symbol table.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <X11/keysym.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/ProfileConfig.h"
#include "macros/KeyCodes.h"
#include "macros/MacroEdit.h"
#include "macros/MacroSlot.h"
#include "macros/RecordingState.h"
#include "platform/keyboard/X11KeyTable.h"
#include "RecordingMainWindow.h"
#include "ScratchInstall.h"
#include "TestApplication.h"
#include "TestSkin.h"
#include "ui/macropage/qt/MacroPageControls.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/PageState.h"
#include "ui/skin/AdvancedAreas.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/SkinLayout.h"

class FakeKeyboardCapture : public KeyboardCapture {
public:
    bool refuse = false; // as when another client holds the keyboard
    bool active = false;
    int starts = 0;

    bool Start(std::string& reason) override
    {
        ++starts;
        if (refuse) {
            reason = "another client holds the keyboard";
            return false;
        }
        active = true;
        return true;
    }
    void Stop() override { active = false; }
    CaptureRefusal Refusal() const override { return CaptureRefusal::KeyboardHeld; }
    bool IsActive() const override { return active; }
    uint8_t VirtualKeyOf(uint32_t, uint32_t keysym) const override { return VirtualKeyFromKeysym(keysym); }
};

// One event of a macro as the tests write it: usage, type, delay.
struct TestEvent {
    uint8_t code;
    uint8_t type;
    uint16_t delay;
};

class MacroPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadSkinLayout(window));
        VER_SEL = 1;
        g_strMacroFile = install.Folder() / "Macro_EN.dat";
        auto capture = std::make_unique<FakeKeyboardCapture>();
        keyboard = capture.get();
        window.MacroPage().SetKeyboardCapture(std::move(capture));
        window.resize(TestSkin::PAGE_WIDTH, TestSkin::PAGE_HEIGHT);
        window.show();
        window.Mouse().SetFileDialogs(&dialogs);
    }

    // User macros, each a name and its events; the last one is selected, as a load does.
    static void SetMacros(std::initializer_list<std::pair<std::u16string, std::vector<TestEvent>>> macros)
    {
        const auto file = g_strMacroFile;
        ResetMacroTables();
        g_strMacroFile = file;
        int m = 0;
        for (const auto& [name, events] : macros) {
            SetMacroName(m, name);
            MacroSlot& slot = g_UserMacros[m];
            slot.SetRepeatCount(1);
            slot.nEventCount = static_cast<uint8_t>(events.size());
            for (std::size_t e = 0; e < events.size(); ++e) {
                slot.Events[e] = {events[e].code, events[e].type};
                slot.SetDelay(static_cast<int>(e), events[e].delay);
            }
            ++m;
        }
        g_nMacroCount = static_cast<int16_t>(m);
        g_nCurMacro = m > 0 ? m - 1 : 0;
    }

    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButton pressed = type == QEvent::MouseMove ? Qt::NoButton : button;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, QPointF(p), QPointF(window.mapToGlobal(p)), pressed, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
    void Click(const SkinArea& area)
    {
        const QPoint centre(area.x + area.width / 2, area.y + area.height / 2);
        Mouse(QEvent::MouseMove, centre);
        Mouse(QEvent::MouseButtonPress, centre);
        Mouse(QEvent::MouseButtonRelease, centre);
    }
    void EnterAdvancedPage() { Click(window.m_MainAreas[MAIN_TAB_ADVANCED]); }
    void LeaveAdvancedPage() { Click(window.m_MainAreas[MAIN_TAB_MAIN]); }
    void ClickAdvanced(int area) { Click(window.m_AdvancedAreas[area]); }

    // A key event at the main window's native window, as the platform delivers it: the
    // window's filter sees it first, then the control with the focus.
    void Key(QEvent::Type type, Qt::Key key, uint32_t keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool autoRepeat = false, const QString& text = {})
    {
        QKeyEvent event(type, key, modifiers, 0, keysym, 0, text, autoRepeat);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
    void Press(Qt::Key key, uint32_t keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Key(QEvent::KeyPress, key, keysym, modifiers);
    }
    void Release(Qt::Key key, uint32_t keysym, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Key(QEvent::KeyRelease, key, keysym, modifiers);
    }

    static std::vector<std::string> Lines(const QListWidget* list)
    {
        std::vector<std::string> lines;
        for (int i = 0; list && i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    static std::vector<std::pair<int, int>> Events(int m)
    {
        std::vector<std::pair<int, int>> events;
        for (int e = 0; e < g_UserMacros[m].nEventCount; ++e)
            events.emplace_back(g_UserMacros[m].Events[e].code, g_UserMacros[m].Events[e].type);
        return events;
    }

    struct ApplicationFirst {
        ApplicationFirst() { EnsureApplication(); }
    } application; // before the window
    ScratchInstall install;
    ScriptedFileDialogs dialogs;
    CZEK_DUrudaDlg window;
    FakeKeyboardCapture* keyboard = nullptr;
};
