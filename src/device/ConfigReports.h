// SPDX-License-Identifier: GPL-2.0-or-later
// ConfigReports: the 13 reports a configuration gives the mouse, each as the values it
// carries, in the order an apply sends them. Two reports compare equal exactly when they
// put the same setting on the mouse, so a switch can leave out what the mouse has.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "config/ProfileConfig.h"
#include "seams/MouseTransport.h"

struct ButtonFunctionReport {
    uint8_t physicalCode;
    uint8_t deviceFunction;
    bool operator==(const ButtonFunctionReport&) const = default;
};
struct WheelStatusReport {
    uint8_t status;
    bool operator==(const WheelStatusReport&) const = default;
};
// Every stage carries the current level and the enable mask too: a new level or mask
// changes all four.
struct DpiStageReport {
    uint8_t level;
    uint8_t currentLevel;
    uint8_t dpiCode;
    uint8_t enableMask;
    bool operator==(const DpiStageReport&) const = default;
};
// Statuses that give the same LED code are the same report.
struct LedStatusReport {
    uint8_t status;
    bool operator==(const LedStatusReport& other) const;
};
// Fire times that give the same interval are the same report.
struct FireTimeReport {
    int32_t fireTime;
    bool operator==(const FireTimeReport& other) const;
};

using ConfigReport = std::variant<ButtonFunctionReport, WheelStatusReport, DpiStageReport, LedStatusReport, FireTimeReport>;

// Six button functions, the wheel, four DPI stages, the LED, the fire time.
inline constexpr std::size_t CONFIG_REPORT_COUNT = 13;
inline constexpr std::size_t FIRE_TIME_REPORT = CONFIG_REPORT_COUNT - 1;
using ConfigReports = std::array<ConfigReport, CONFIG_REPORT_COUNT>;

ConfigReports ConfigReportsOf(const ProfileConfig& config);
// Sends one report through the feature-report path (FeatureReports.h).
TransportResult SendConfigReport(const ConfigReport& report);
