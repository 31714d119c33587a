// SPDX-License-Identifier: GPL-2.0-or-later
// WrittenBytes: the bytes of a configuration report that its command writes (report ID,
// command and its fields). The rest of report 7 keeps what earlier reports left there,
// which depends on what went out before, so what a switch sent is compared on these.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "device/ReportLayout.h"

inline std::size_t WrittenLength(uint8_t command)
{
    if (command == CMD_DPI_STAGE)
        return 5;
    if (command == CMD_FIRE_TIME)
        return 8;
    return 4;
}

inline std::vector<uint8_t> WrittenBytes(const std::vector<uint8_t>& report)
{
    if (report.size() <= COMMAND_BYTE)
        return report;
    return {report.begin(), report.begin() + long(std::min(report.size(), WrittenLength(report[COMMAND_BYTE])))};
}

// The same for a report as the simulated mouse prints it ("07 09 41 ...").
inline std::string WrittenBytes(const std::string& hex)
{
    if (hex.size() < 5)
        return hex;
    const auto command = static_cast<uint8_t>(std::stoi(hex.substr(3, 2), nullptr, 16));
    return hex.substr(0, std::min(hex.size(), WrittenLength(command) * 3 - 1));
}

template <typename Report>
std::vector<Report> WrittenBytes(const std::vector<Report>& reports)
{
    std::vector<Report> written;
    for (const Report& report : reports)
        written.push_back(WrittenBytes(report));
    return written;
}
