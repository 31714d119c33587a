// SPDX-License-Identifier: GPL-2.0-or-later
// InstanceProtocol: the lines a later start (or `orbax --apply-profile N`, `orbax
// --app-profile ...`) sends to the running utility, the answers, and the limits the
// running one keeps on them, as plain text functions so both ends and the tests share
// one reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/AppProfiles.h"
#include "seams/Result.h"

// The same limits as the simulated mouse's console: clients at once, bytes in one line,
// and lines on one connection (a start sends one request and waits for its answer).
inline constexpr std::size_t INSTANCE_MAX_CLIENTS = 16;
inline constexpr std::size_t INSTANCE_MAX_LINE_LENGTH = 4096;
inline constexpr std::size_t INSTANCE_MAX_REQUESTS = 4;
// An application id in a request: far longer than any window's, and a request with it
// still fits in one line.
inline constexpr std::size_t INSTANCE_MAX_APP_ID_LENGTH = APP_ID_MAX_LENGTH;

// Answers, one line each.
inline constexpr std::string_view INSTANCE_SHOWN = "shown";
inline constexpr std::string_view INSTANCE_ENDING = "ending"; // the instance is on its way out
inline constexpr std::string_view INSTANCE_APPLIED = "applied";
// Made current and saved, but the mouse is not connected: it gets it when it arrives.
inline constexpr std::string_view INSTANCE_STORED = "stored";
inline constexpr std::string_view INSTANCE_REFUSED = "refused"; // still starting, or ending
inline constexpr std::string_view INSTANCE_DONE = "done";       // a rule request was carried out
// "error REASON" answers a request that was wrong or failed.

// The answer to a client past INSTANCE_MAX_CLIENTS, after which the connection closes:
// nothing was done, and the asking side tries again a moment later.
std::string BusyAnswerLine(); // without the newline
bool IsBusyAnswer(std::string_view line);

struct InstanceRequest {
    enum class Kind { Show, Apply, ListRules, SetRule, RemoveRule, Invalid };
    Kind kind = Kind::Invalid;
    int profile = 0;   // Apply, SetRule: 1..PROFILE_COUNT
    std::string appId; // SetRule, RemoveRule: valid, without blanks around it
    std::string error; // Invalid: why, one line

    bool operator==(const InstanceRequest&) const = default;
};

// The rule requests as `orbax --app-profile` makes them: Invalid, with the reason, for
// an id that cannot be a rule's (InvalidAppId, or longer than the limit) or a profile
// out of 1..PROFILE_COUNT.
InstanceRequest ListRulesRequest();
InstanceRequest SetRuleRequest(std::string_view appId, int profile);
InstanceRequest RemoveRuleRequest(std::string_view appId);

// "show", "apply N", "rules", "set-rule N ID" or "remove-rule ID" (N a profile number,
// decimal; ID the rest of the line); a trailing '\r' is ignored.
InstanceRequest ParseInstanceRequest(std::string_view line);

// The line of a valid request, with its newline.
std::string InstanceRequestLine(const InstanceRequest& request);
std::string ShowRequestLine();
std::string ApplyRequestLine(int profile);

// What a rule request came to: the rules ("rules"), or why it failed (one line).
struct AppProfileAnswer {
    Result result;
    std::vector<AppProfileRule> rules;
};
// The answer's lines, each with its newline: "rule N ID" for each rule and "done", or
// "error REASON".
std::string AppProfileAnswerLines(const AppProfileAnswer& answer);
// Takes the answer's lines one by one; true once the answer is whole.
class AppProfileAnswerReader {
public:
    bool Take(std::string_view line);
    const AppProfileAnswer& Answer() const { return m_answer; }

private:
    AppProfileAnswer m_answer;
};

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
