// SPDX-License-Identifier: GPL-2.0-or-later
// Control lines of the simulated mouse, each handed to the input-report handler as the
// reader would: a read input report has exactly the input length and prints back to the
// same line; an accepted trigger is a button code (above 240) with its report's value.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "device/InputReader.h"
#include "device/MacroTrigger.h"
#include "device/SimProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t inputLength = 1 + data[0] % 16;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    ResetMacroTrigger();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;

        const SimCommand command = ParseSimCommand(line, inputLength);
        switch (command.kind) {
        case SimCommand::Kind::Input: {
            FUZZ_CHECK(command.report.size() == inputLength);
            const std::string again = "input " + HexBytes(command.report.data(), command.report.size());
            const SimCommand reread = ParseSimCommand(again, inputLength);
            FUZZ_CHECK(reread.kind == SimCommand::Kind::Input && reread.report == command.report);
            const bool wasActive = g_bMacroActive.load();
            HandleInputReport(command.report.data(), command.report.size());
            if (!wasActive && g_bMacroActive.load()) {
                FUZZ_CHECK(g_nTriggerCode.load() > 240 && g_nTriggerCode.load() == command.report[1]);
                FUZZ_CHECK(inputLength >= 3 && command.report[0] == 6);
                FUZZ_CHECK(g_nTriggerValue.load() == command.report[2]);
            }
            break;
        }
        case SimCommand::Kind::Invalid:
            FUZZ_CHECK(!command.error.empty() && command.error.find('\n') == std::string::npos);
            break;
        case SimCommand::Kind::Nothing:
        case SimCommand::Kind::Unplug:
            FUZZ_CHECK(command.report.empty());
            break;
        }
    }
    return 0;
}
