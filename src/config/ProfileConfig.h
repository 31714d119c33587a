// SPDX-License-Identifier: GPL-2.0-or-later
// ProfileConfig: the one in-memory record of the profile being edited, and the two
// application-wide values CurConfig and VER_SEL.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int BUTTON_COUNT = 6;
inline constexpr int DPI_LEVEL_COUNT = 4;
inline constexpr int DPI_STEP_COUNT = 12;
inline constexpr int PROFILE_COUNT = 5;
inline constexpr int PROFILE_APPLIED = 6;  // Config6: the copy last applied to the mouse
inline constexpr int PROFILE_EXCHANGE = 7; // Config7: exported and imported files
inline constexpr int FIRE_TIME_MAX = 300;

// Field names are the keys of the settings file; ProfileFields.cpp lists them with their
// keys and load rules, in the order they are written. The player thread writes DPI_LEVEL and USB_SPEED and reads K and MACRO_MODE2; the
// reader thread reads MACRO_MODE2. Touch those through ReadShared/WriteShared.
struct ProfileConfig {
    int32_t K[BUTTON_COUNT];
    int32_t DPI_LEVEL;
    int32_t WHEEL_STATUS;
    int32_t MACRO_MODE2;
    uint8_t DPI_SET[DPI_LEVEL_COUNT];
    uint8_t DPI_SET_EN[DPI_LEVEL_COUNT];
    uint8_t LED_STATUS;
    uint8_t DPI_SPEED;
    uint8_t WHEEL_SPEED;
    uint8_t USB_SPEED;
    int32_t FIRE_TIME;

    bool operator==(const ProfileConfig&) const = default;
};

// The record being edited.
extern ProfileConfig g_Config;
// Current profile 1..5 (a missing Init key reads 0 and names section Config0).
extern std::atomic<int32_t> CurConfig;
// Interface language: 0 Chinese, 1 English.
extern std::atomic<int32_t> VER_SEL;

// Back to program start: an all-zero record, CurConfig 0, VER_SEL 0. For tests.
void ResetConfigModel();

// Replaces / copies the whole record with every field moved atomically, so a worker
// thread never reads a torn field while the window thread loads a profile.
void SetRecord(const ProfileConfig& from);
ProfileConfig SnapshotRecord();
