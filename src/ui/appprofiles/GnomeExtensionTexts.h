// SPDX-License-Identifier: GPL-2.0-or-later
// What the user reads about the GNOME Shell extension that reports the focused
// application, in both languages: the offer to enable it, and how the enabling went.
// Each text names the extension by its uuid, which the window shows unbroken.
#pragma once

#include <string>
#include <string_view>

// The line on stderr: the window offers to enable it; by hand, after one log-in.
std::string GnomeExtensionNeededLine(std::string_view uuid);

// The notice's offer (its buttons: Enable, Close).
std::string GnomeExtensionOfferText(bool english, std::string_view uuid);
std::string GnomeExtensionEnableButtonText(bool english);

// After Enable: running now, running after one log-out, or why not (and how by hand).
std::string GnomeExtensionRunningText(bool english, std::string_view uuid);
std::string GnomeExtensionAfterLogInText(bool english, std::string_view uuid);
std::string GnomeExtensionFailedText(bool english, std::string_view uuid, std::string_view reason);
