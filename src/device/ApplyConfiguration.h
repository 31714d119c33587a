// SPDX-License-Identifier: GPL-2.0-or-later
// ApplyConfiguration: the one way a profile reaches the mouse and the system pointer
// settings, and what it leaves behind for the worker threads and the painting.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "config/ProfileConfig.h"

// Per button K0..K5: its function is one of the mouse's DPI switches (codes 6, 15, 16) /
// the report-rate switch (code 14), as last sent to the mouse. The player reads them
// without a lock.
extern std::array<std::atomic<bool>, BUTTON_COUNT> g_bDpiButton;
extern std::array<std::atomic<bool>, BUTTON_COUNT> g_bRateButton;
// Device DPI code sent for each level. Window thread only (painting).
extern std::array<uint8_t, DPI_LEVEL_COUNT> g_AppliedDpiCode;
// LED_STATUS as last sent; the LED preview thread animates from it.
extern std::atomic<int32_t> g_nAppliedLedStatus;

// Writes CurConfig and the applied copy Config6, makes the page the user's own (a rule's
// profile comes off the mouse), sends the 13 configuration reports, asks for a repaint,
// sets the pointer speed and wheel lines (each only when its get works; the user's own
// pointer speed is kept first, see UserPointerSpeed.h), and saves the current profile's
// section. Window thread only.
void ApplyConfiguration();
// The part of it that reaches the mouse and the pointer settings: the 13 reports, the
// repaint request, the pointer speed and wheel lines, for a record of the caller's.
// Nothing is written. Window thread only.
void SendConfiguration(const ProfileConfig& config);
// The same for an automatic switch, leaving out what the mouse has already (MouseState.h):
// only the reports that differ, in the same order, and the pointer settings only when
// they differ; everything while what the mouse has is unknown. Returns whether anything
// was sent or set. Window thread only.
bool SendConfigurationChanges(const ProfileConfig& config);
// The mouse may have lost its configuration (plugged in again, the system woke): what it
// should have goes to it whole, a rule's profile included. Before any apply of this run
// (a start that waited for the mouse) that is the start-up's apply. Window thread only.
void SendWantedConfiguration();

// Back to program start: flags clear, codes and LED status 0. For tests (what the mouse
// has is MouseState's, with its own reset).
void ResetAppliedState();
