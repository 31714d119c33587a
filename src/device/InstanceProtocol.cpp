// SPDX-License-Identifier: GPL-2.0-or-later
// The single-instance channel's lines and limits (see InstanceProtocol.h).
#include "device/InstanceProtocol.h"

#include <charconv>
#include <optional>

#include "config/IniDocument.h"
#include "config/ProfileConfig.h"

namespace {

using Kind = InstanceRequest::Kind;

// The words that take an argument end in a blank, so matching the prefix also checks the separator
// and what follows it is the argument alone. The show and rules requests have to match the whole
// line.
constexpr std::string_view SHOW = "show";
constexpr std::string_view APPLY = "apply ";
constexpr std::string_view RULES = "rules";
constexpr std::string_view SET_RULE = "set-rule ";
constexpr std::string_view REMOVE_RULE = "remove-rule ";
constexpr std::string_view RULE = "rule ";
constexpr std::string_view ERROR_ANSWER = "error ";
constexpr std::string_view BUSY_ANSWER = "busy ";

InstanceRequest Invalid(std::string why) { return {Kind::Invalid, 0, {}, std::move(why)}; }

bool IsProfileNumber(int n) { return n >= 1 && n <= PROFILE_COUNT; }

// The decimal number at the front of text, and the rest after it; nothing when text
// does not start with one.
std::optional<int> LeadingNumber(std::string_view& text)
{
    int n = 0;
    // from_chars accepts a minus sign but no leading blank or plus, and a value too large for int
    // is an error. The range of profile numbers is left to the callers.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    // Text moves on only after a success: "3 editor" gives 3 and leaves " editor", blank included,
    // so the caller can check what follows the number.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return n;
}

// The request of an application id, or Invalid with why it cannot be one.
InstanceRequest RuleRequest(Kind kind, std::string_view appId, int profile)
{
    // A non-null result is itself the reason, and it becomes the text of the Invalid request.
    if (const char* invalid = InvalidAppId(appId))
        return Invalid(invalid);
    return {kind, profile, std::string(TrimIniBlanks(appId)), {}};
}

// A line break inside a reason or an id would end the answer line early, and the client would take
// the rest for a line of its own.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

InstanceRequest ListRulesRequest() { return {Kind::ListRules, 0, {}, {}}; }

// The profile is checked before the id, so a request wrong in both reports the profile. Parsed
// lines come through here too and meet the same checks as requests built directly.
InstanceRequest SetRuleRequest(std::string_view appId, int profile)
{
    if (!IsProfileNumber(profile))
        return Invalid("the profile must be 1 to " + std::to_string(PROFILE_COUNT) + ", not " + std::to_string(profile));
    return RuleRequest(Kind::SetRule, appId, profile);
}

InstanceRequest RemoveRuleRequest(std::string_view appId) { return RuleRequest(Kind::RemoveRule, appId, 0); }

InstanceRequest ParseInstanceRequest(std::string_view line)
{
    // Accepts lines that end in a carriage return and a newline; the newline has been cut off
    // before the line gets here.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line == SHOW)
        return {Kind::Show, 0, {}, {}};
    if (line == RULES)
        return ListRulesRequest();
    if (line.starts_with(REMOVE_RULE))
        return RemoveRuleRequest(line.substr(REMOVE_RULE.size()));
    if (line.starts_with(SET_RULE)) {
        std::string_view rest = line.substr(SET_RULE.size());
        const std::optional<int> profile = LeadingNumber(rest);
        // From "set-rule 2 my app" the profile is 2 and everything after the one separating blank
        // is the id, inner blanks included. "set-rule 2app" has no separator and is invalid.
        if (!profile || !rest.starts_with(' '))
            return Invalid("set-rule takes a profile number and an application id");
        return SetRuleRequest(rest.substr(1), *profile);
    }
    if (!line.starts_with(APPLY))
        return Invalid("unknown request");
    std::string_view number = line.substr(APPLY.size());
    const std::optional<int> profile = LeadingNumber(number);
    // Nothing may follow the number: "apply 3" is taken, while "apply 3x" and "apply 3 " are
    // invalid.
    if (!profile || !number.empty())
        return Invalid("apply takes a profile number");
    if (!IsProfileNumber(*profile))
        return Invalid("no profile " + std::to_string(*profile));
    return {Kind::Apply, *profile, {}, {}};
}

// Writes the form ParseInstanceRequest reads. The id goes in as it stands, so take the request
// from SetRuleRequest or RemoveRuleRequest, which check and trim it. An Invalid request gives an
// empty string, not even a newline.
std::string InstanceRequestLine(const InstanceRequest& request)
{
    switch (request.kind) {
    case Kind::Show: return std::string(SHOW) + '\n';
    case Kind::Apply: return std::string(APPLY) + std::to_string(request.profile) + '\n';
    case Kind::ListRules: return std::string(RULES) + '\n';
    case Kind::SetRule: return std::string(SET_RULE) + std::to_string(request.profile) + ' ' + request.appId + '\n';
    case Kind::RemoveRule: return std::string(REMOVE_RULE) + request.appId + '\n';
    case Kind::Invalid: break;
    }
    return {};
}

std::string ShowRequestLine() { return InstanceRequestLine({Kind::Show, 0, {}, {}}); }

std::string ApplyRequestLine(int profile) { return InstanceRequestLine({Kind::Apply, profile, {}, {}}); }

// Comes without a line end, as the refusals of InstanceRequestReader do, while the request lines
// and the rule answers carry theirs.
std::string BusyAnswerLine()
{
    return std::string(BUSY_ANSWER) + "too many clients (at most " + std::to_string(INSTANCE_MAX_CLIENTS) + ")";
}

bool IsBusyAnswer(std::string_view line) { return line.starts_with(BUSY_ANSWER); }

std::string AppProfileAnswerLines(const AppProfileAnswer& answer)
{
    // A failure is the error line alone, even if rules are filled in, and an empty reason is sent
    // as "failed" so the client has something to show.
    if (!answer.result)
        return std::string(ERROR_ANSWER) + OneLine(answer.result.reason.empty() ? "failed" : answer.result.reason)
               + '\n';
    std::string lines;
    for (const AppProfileRule& rule : answer.rules)
        lines += std::string(RULE) + std::to_string(rule.profile) + ' ' + OneLine(rule.appId) + '\n';
    // The closing line tells the client that the list is complete, so an empty list still sends
    // this one line.
    return lines + std::string(INSTANCE_DONE) + '\n';
}

// Returns true once the answer has ended, well or badly, and false after a rule, when more lines
// are due. Rules gathered so far are dropped on a failure, so a partial list is not mistaken for a
// whole one.
bool AppProfileAnswerReader::Take(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line == INSTANCE_DONE) {
        m_answer.result = Result::Success();
        return true;
    }
    if (line.starts_with(RULE)) {
        std::string_view rest = line.substr(RULE.size());
        const std::optional<int> profile = LeadingNumber(rest);
        // A rule line without a number and a blank after it falls through and ends the answer as a
        // failure.
        if (profile && rest.starts_with(' ')) {
            m_answer.rules.push_back({std::string(rest.substr(1)), *profile});
            return false;
        }
    }
    // An error, a refusal or anything unforeseen ends the answer as a failure.
    m_answer.rules.clear();
    if (line.starts_with(ERROR_ANSWER))
        m_answer.result = Result::Failure(std::string(line.substr(ERROR_ANSWER.size())));
    else if (line == INSTANCE_REFUSED)
        m_answer.result = Result::Failure("the running utility could not do it (it is still starting, or ending)");
    else if (IsBusyAnswer(line))
        m_answer.result = Result::Failure("the running utility stayed busy with other commands; nothing was done");
    else
        m_answer.result =
            Result::Failure("the running utility gave an answer this command does not know: " + std::string(line));
    return true;
}

// Bytes may arrive cut anywhere: m_partial keeps an unfinished line from call to call. After
// "sho", the bytes "w\nrul" complete one show request and leave "rul" waiting. A step can hold
// both requests and a refusal, as lines parsed before the refusal stay in it.
InstanceRequestReader::Step InstanceRequestReader::Take(std::string_view bytes)
{
    Step step;
    auto refuse = [&](std::string why) {
        step.refusal = "error " + why;
        // A refusal is final: later calls skip the loop and return an empty step, whatever bytes
        // they bring.
        m_refused = true;
        m_partial.clear();
        m_partial.shrink_to_fit();
        return step;
    };
    while (!m_refused && !bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        const std::size_t length = newline == std::string_view::npos ? bytes.size() : newline;
        // Measured before the append, so a line that never ends cannot grow m_partial past the
        // limit. A line of exactly the limit is still accepted.
        if (m_partial.size() + length > INSTANCE_MAX_LINE_LENGTH)
            return refuse("line too long (at most " + std::to_string(INSTANCE_MAX_LINE_LENGTH) + " bytes)");
        m_partial.append(bytes.substr(0, length));
        if (newline == std::string_view::npos)
            break;
        bytes.remove_prefix(newline + 1);
        // Empty and invalid lines count as well, and the total runs over all calls. The line that
        // exceeds the limit is not parsed.
        if (++m_lines > INSTANCE_MAX_REQUESTS)
            return refuse("too many requests (at most " + std::to_string(INSTANCE_MAX_REQUESTS) + " a connection)");
        step.requests.push_back(ParseInstanceRequest(m_partial));
        m_partial.clear();
    }
    return step;
}
