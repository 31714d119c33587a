// SPDX-License-Identifier: GPL-2.0-or-later
// DeviceSettings: the settings of config.ini that the window does not show, kept in its
// section "Settings": which USB device is the mouse, the user-guide address, and the
// commands behind the calculator and terminal functions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class IniSnapshot;

inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::string_view kDeviceVendorIdKey = "DeviceVendorId";
inline constexpr std::string_view kDeviceProductIdKey = "DeviceProductId";
// Empty: the user guide beside the executable (the app decides).
inline constexpr std::string_view kWebSiteUrlKey = "WebSiteUrl";
// Empty: the first available from the platform's built-in list.
inline constexpr std::string_view kCalculatorCommandKey = "CalculatorCommand";
inline constexpr std::string_view kTerminalCommandKey = "TerminalCommand";
// Desktop notifications of profile and DPI changes; on unless turned off.
inline constexpr std::string_view kNotificationsKey = "Notifications";

inline constexpr uint16_t DEFAULT_DEVICE_VENDOR_ID = 0x18F8;
inline constexpr uint16_t DEFAULT_DEVICE_PRODUCT_ID = 0x1286;

// "0x18F8" or "6392". Anything else, 0 (which would match every device) or a number
// above 0xFFFF gives the default.
uint16_t ReadDeviceVendorId(const std::filesystem::path& file);
uint16_t ReadDeviceProductId(const std::filesystem::path& file);

// Notifications=0 (or off, false, no, in any letter case) turns them off; anything
// else, or no key, leaves them on.
bool ReadNotificationsOn(const std::filesystem::path& file);
bool ReadNotificationsOn(const IniSnapshot& settings); // from a read already made

// The trimmed value of a key of section "Settings"; empty when missing.
std::string ReadSetting(const std::filesystem::path& file, std::string_view key);
std::string ReadSetting(const IniSnapshot& settings, std::string_view key);

// The id rule on its own: 0 for text that is not a valid 16-bit id.
uint16_t ParseDeviceId(std::string_view text);
