// SPDX-License-Identifier: GPL-2.0-or-later
// The user's list of enabled GNOME Shell extensions (org.gnome.shell enabled-extensions),
// which GNOME Shell reads at log-in and follows while it runs.
#pragma once

#include <string>

// Adds uuid to the user's enabled extensions and takes it off the disabled ones, through
// GSettings. False with a reason where GNOME's settings cannot be written.
bool ListGnomeExtensionAsEnabled(const std::string& uuid, std::string& reason);
