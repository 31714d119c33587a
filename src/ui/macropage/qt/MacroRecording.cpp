// SPDX-License-Identifier: GPL-2.0-or-later
// Recording a macro from the keyboard (see MacroPage.h): the record area starts and
// stops it, the keyboard capture brings every key of the desktop to the window, and the
// message filter hands each key event here.
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>

#include "config/ProfileConfig.h"
#include "macros/MacroRecorder.h"
#include "macros/MacroSlot.h"
#include "ui/macropage/qt/MacroPage.h"
#include "ui/macropage/qt/MacroPageControls.h"
#include "ui/macropage/qt/RecordingRefusalText.h"
#include "ui/UserMessages.h"

namespace {

constexpr uint8_t VK_F10 = 121;
constexpr uint8_t VK_LMENU = 164;
constexpr uint8_t VK_RMENU = 165;

// The message Windows would send: with Alt held (or for Alt itself and F10) a key is a
// "system" key.
uint32_t KeyMessageOf(const QKeyEvent& event, uint8_t key)
{
    const bool system = (event.modifiers() & Qt::AltModifier) || key == VK_LMENU || key == VK_RMENU || key == VK_F10;
    if (event.type() == QEvent::KeyPress)
        return system ? WM_SYSKEYDOWN : WM_KEYDOWN;
    return system ? WM_SYSKEYUP : WM_KEYUP;
}

} // namespace

void CMacroPage::ToggleRecording()
{
    if (g_pEventList)
        g_pEventList->setFocus(Qt::OtherFocusReason);
    if (!g_pMacroList || g_pMacroList->count() == 0)
        return;
    if (g_bRecording) {
        StopRecording();
        return;
    }
    // The keyboard first: a recording that gets no keys must not have emptied the macro.
    std::string reason;
    if (!m_pCapture->Start(reason)) {
        std::fprintf(stderr, "orbax: recording gets no keys: %s\n", reason.c_str());
        std::fflush(stderr);
        TellUser(RecordingRefusalText(m_pCapture->Refusal(), VER_SEL != 0));
        return;
    }
    g_bRecording = true;
    const int r = std::max(g_pMacroList->currentRow(), 0);
    const QString name = g_pMacroList->item(r)->text();
    BeginRecording(r, std::u16string(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<std::size_t>(name.size())));
    m_nShownMacro = r;
    ShowRepeatBox(false, 1);
    if (g_pEventList) {
        g_pEventList->EndEdit(false);
        g_pEventList->clear();
    }
}

void CMacroPage::StopRecording()
{
    if (!g_bRecording)
        return;
    g_bRecording = false;
    EndRecording();
    ReleaseKeyboard();
    m_Window.update(); // the record area's caption
}

bool CMacroPage::RecordKeyEvent(const QKeyEvent& event)
{
    if (!g_bRecording || !m_pCapture->IsActive())
        return false;
    // An auto-repeat comes as release + press; Windows repeats the press alone, and the
    // recorder's repeat filter drops that.
    if (event.type() == QEvent::KeyRelease && event.isAutoRepeat())
        return true;
    const uint8_t key = m_pCapture->VirtualKeyOf(event.nativeScanCode(), event.nativeVirtualKey());
    if (key == 0)
        return true;
    RecordKeyMessage({KeyMessageOf(event, key), key}, [this](int m, int e) { AddEventLines(m, e); },
                     static_cast<uint32_t>(event.timestamp()));
    return true;
}

void CMacroPage::ReleaseKeyboard() { m_pCapture->Stop(); }
