// SPDX-License-Identifier: GPL-2.0-or-later
// The configuration reports as values (see ConfigReports.h).
#include "device/ConfigReports.h"

#include "config/FunctionCodes.h"
#include "device/FeatureReports.h"
#include "device/ReportLayout.h"

// Builds the list of report values for a configuration and sends a single one through the function
// for its kind. Keeping reports as values lets a caller compare two configurations and send only
// what differs. LED status and fire time compare by their converted values, so two settings that
// convert alike count as equal.
bool LedStatusReport::operator==(const LedStatusReport& other) const { return LedCode(status) == LedCode(other.status); }

bool FireTimeReport::operator==(const FireTimeReport& other) const
{
    return FireTimeInterval(fireTime) == FireTimeInterval(other.fireTime);
}

// The order is part of the contract: senders walk the array by index and act at the fire time's
// position, so a report added or moved here shifts that position.
ConfigReports ConfigReportsOf(const ProfileConfig& config)
{
    ConfigReports reports;
    std::size_t next = 0;
    for (int slot = 0; slot < BUTTON_COUNT; ++slot)
        reports[next++] = ButtonFunctionReport{PhysicalButtonCodes[slot], FunctionInfoFor(config.K[slot]).deviceFunction};
    reports[next++] = WheelStatusReport{static_cast<uint8_t>(config.WHEEL_STATUS)};
    // Bit n of the mask = level n takes part in the DPI cycle.
    uint8_t enableMask = 0;
    // The mask must be complete before the first stage report is built, as each one carries all of
    // it. Levels 0 and 2 enabled give 1 | 4 = 5.
    for (int level = 0; level < DPI_LEVEL_COUNT; ++level)
        if (config.DPI_SET_EN[level] != 0)
            enableMask |= static_cast<uint8_t>(1u << level);
    const auto currentLevel = static_cast<uint8_t>(config.DPI_LEVEL & DpiStageLayout::levelMask);
    for (int level = 0; level < DPI_LEVEL_COUNT; ++level)
        reports[next++] =
            DpiStageReport{static_cast<uint8_t>(level), currentLevel, DpiCodeForStep(config.DPI_SET[level]), enableMask};
    reports[next++] = LedStatusReport{config.LED_STATUS};
    reports[next++] = FireTimeReport{config.FIRE_TIME};
    return reports;
}

TransportResult SendConfigReport(const ConfigReport& report)
{
    struct Sender {
        TransportResult operator()(const ButtonFunctionReport& r) const
        {
            return SendButtonFunction(r.physicalCode, r.deviceFunction);
        }
        TransportResult operator()(const WheelStatusReport& r) const { return SendWheelStatus(r.status); }
        TransportResult operator()(const DpiStageReport& r) const
        {
            return SendDpiStage(r.level, r.currentLevel, r.dpiCode, r.enableMask);
        }
        TransportResult operator()(const LedStatusReport& r) const { return SendLedStatus(r.status); }
        TransportResult operator()(const FireTimeReport& r) const { return SendFireTime(r.fireTime); }
    };
    // The visitor needs an overload for each kind the variant holds; a kind without one does not
    // compile.
    return std::visit(Sender{}, report);
}
