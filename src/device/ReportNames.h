// SPDX-License-Identifier: GPL-2.0-or-later
// ReportNames: feature reports in words, for the simulated-mouse console and for logs:
// "BUTTON_FUNCTION button=5 function=0".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One report 7 (report ID first) by command name and fields. Anything else (another
// report ID, an unknown command, too few bytes) comes out as its hex bytes with a tag.
std::string DescribeFeatureReport(const uint8_t* data, std::size_t length);

// A line of the control socket for people: "feature <t> <hex>" becomes the time in
// milliseconds and the decoded report; every other line stays as it is.
std::string DescribeSimLine(std::string_view line);
