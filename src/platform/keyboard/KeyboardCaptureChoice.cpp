// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing the keyboard capture of the running platform (see KeyboardCaptureChoice.h).
#include "platform/keyboard/KeyboardCaptureChoice.h"

#include <QGuiApplication>

#include "platform/keyboard/WaylandKeyboardCapture.h"
#include "platform/keyboard/X11KeyboardCapture.h"

// Compares only the start of the name, case-sensitively, so "wayland-egl" matches too, while
// "xcb", an empty name and any other platform fall to X11.
KeyboardCaptureKind ChooseKeyboardCapture(std::string_view qtPlatformName)
{
    return qtPlatformName.starts_with("wayland") ? KeyboardCaptureKind::Wayland : KeyboardCaptureKind::X11;
}

std::unique_ptr<KeyboardCapture> CreateKeyboardCapture(QWidget& window)
{
    // Kept in a named variable because the string_view below points into its bytes. The name is
    // known only once the QGuiApplication exists.
    const QByteArray platform = QGuiApplication::platformName().toUtf8();
    if (ChooseKeyboardCapture(std::string_view(platform.constData(), static_cast<std::size_t>(platform.size())))
        == KeyboardCaptureKind::Wayland)
        return std::make_unique<WaylandKeyboardCapture>(window);
    return std::make_unique<X11KeyboardCapture>(window);
}
