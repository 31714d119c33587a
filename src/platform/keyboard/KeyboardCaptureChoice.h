// SPDX-License-Identifier: GPL-2.0-or-later
// Which keyboard capture recording uses. The Qt platform the application runs on
// decides, not the session alone: in a Wayland session the utility runs on Xwayland
// (xcb) unless the user names Qt's native Wayland platform, and only xcb can grab.
#pragma once

#include <memory>
#include <string_view>

#include "platform/keyboard/KeyboardCapture.h"

enum class KeyboardCaptureKind { X11, Wayland };

// Wayland on Qt's native Wayland platforms ("wayland", "wayland-egl"); X11 otherwise.
KeyboardCaptureKind ChooseKeyboardCapture(std::string_view qtPlatformName);

// The capture of the platform the application runs on, for the main window.
std::unique_ptr<KeyboardCapture> CreateKeyboardCapture(QWidget& window);
