// SPDX-License-Identifier: GPL-2.0-or-later
// InstanceProtocol: the lines a later start (or `orbax --apply-profile N`) sends to the
// running utility, and the limits the running one keeps on them, as plain text functions
// so both ends and the tests share one reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The same limits as the simulated mouse's console: clients at once, bytes in one line,
// and lines on one connection (a start sends one request and waits for its answer).
inline constexpr std::size_t INSTANCE_MAX_CLIENTS = 16;
inline constexpr std::size_t INSTANCE_MAX_LINE_LENGTH = 4096;
inline constexpr std::size_t INSTANCE_MAX_REQUESTS = 4;

// Answers, one line each.
inline constexpr std::string_view INSTANCE_SHOWN = "shown";
inline constexpr std::string_view INSTANCE_ENDING = "ending"; // the instance is on its way out
inline constexpr std::string_view INSTANCE_APPLIED = "applied";
inline constexpr std::string_view INSTANCE_REFUSED = "refused";

struct InstanceRequest {
    enum class Kind { Show, Apply, Invalid };
    Kind kind = Kind::Invalid;
    int profile = 0;   // Apply: 1..PROFILE_COUNT
    std::string error; // Invalid: why, one line
};

// "show" or "apply N" (N a profile number, decimal); a trailing '\r' is ignored.
InstanceRequest ParseInstanceRequest(std::string_view line);

std::string ShowRequestLine();                // with its newline
std::string ApplyRequestLine(int profile);    // with its newline

// One connection's bytes as they arrive, cut into requests under the limits. Once the
// client breaks one (a line too long, too many lines), the rest is refused: the caller
// sends the error line and closes.
class InstanceRequestReader {
public:
    struct Step {
        std::vector<InstanceRequest> requests;
        std::string refusal; // "error ..." without the newline; the connection ends after it
    };
    Step Take(std::string_view bytes);
    bool Refused() const { return m_refused; }

private:
    std::string m_partial;
    std::size_t m_lines = 0;
    bool m_refused = false;
};
