// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/windows/WindowsKeyboardCapture.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace {

// A hook procedure gets no context pointer: the hook and the window it feeds are the
// process's one pair.
HHOOK g_hRecordHook = nullptr;
HWND g_hRecordWindow = nullptr;

// Windows calls this on the thread that installed the hook, so that thread must keep pumping
// messages. The key is posted, not sent, so the hook returns without waiting for the window. Only
// the message and the virtual key travel; lParam is 0, so the receiver gets no scan code or repeat
// count.
LRESULT CALLBACK RecordHookProc(int code, WPARAM message, LPARAM event)
{
    if (code != HC_ACTION || !g_hRecordWindow)
        return CallNextHookEx(g_hRecordHook, code, message, event);
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(event);
    PostMessageW(g_hRecordWindow, static_cast<UINT>(message), key->vkCode, 0);
    return 1; // the key reaches no application but the recorder
}

} // namespace

WindowsKeyboardCapture::WindowsKeyboardCapture(uintptr_t window) : m_hWindow(window) {}

WindowsKeyboardCapture::~WindowsKeyboardCapture() { Stop(); }

bool WindowsKeyboardCapture::Start(std::string& reason)
{
    // The hook is shared by the whole process: while one is in place, Start succeeds and keys keep
    // going to the window already set.
    if (g_hRecordHook)
        return true;
    // Set before the hook is installed, so the first key already has a target.
    g_hRecordWindow = reinterpret_cast<HWND>(m_hWindow);
    g_hRecordHook = SetWindowsHookExW(WH_KEYBOARD_LL, RecordHookProc, GetModuleHandleW(nullptr), 0);
    if (!g_hRecordHook) {
        reason = "the keyboard hook could not be installed (error " + std::to_string(GetLastError()) + ")";
        g_hRecordWindow = nullptr;
        return false;
    }
    return true;
}

void WindowsKeyboardCapture::Stop()
{
    if (!g_hRecordHook)
        return;
    UnhookWindowsHookEx(g_hRecordHook);
    g_hRecordHook = nullptr;
    g_hRecordWindow = nullptr;
}

bool WindowsKeyboardCapture::IsActive() const { return g_hRecordHook != nullptr; }

uint8_t WindowsKeyboardCapture::VirtualKeyOf(uint32_t, uint32_t nativeKey) const
{
    // The virtual key is already side specific, so the scan code is not needed: 0xA0 (left Shift)
    // stays 0xA0.
    return static_cast<uint8_t>(nativeKey & 0xFF);
}
