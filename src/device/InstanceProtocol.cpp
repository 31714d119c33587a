// SPDX-License-Identifier: GPL-2.0-or-later
// The single-instance channel's lines and limits (see InstanceProtocol.h).
#include "device/InstanceProtocol.h"

#include <charconv>

#include "config/ProfileConfig.h"

namespace {

constexpr std::string_view SHOW = "show";
constexpr std::string_view APPLY = "apply ";

InstanceRequest Invalid(std::string why) { return {InstanceRequest::Kind::Invalid, 0, std::move(why)}; }

} // namespace

InstanceRequest ParseInstanceRequest(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line == SHOW)
        return {InstanceRequest::Kind::Show, 0, {}};
    if (!line.starts_with(APPLY))
        return Invalid("unknown request");
    const std::string_view number = line.substr(APPLY.size());
    int profile = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), profile);
    if (error != std::errc() || end != number.data() + number.size() || number.empty())
        return Invalid("apply takes a profile number");
    if (profile < 1 || profile > PROFILE_COUNT)
        return Invalid("no profile " + std::to_string(profile));
    return {InstanceRequest::Kind::Apply, profile, {}};
}

std::string ShowRequestLine() { return std::string(SHOW) + '\n'; }

std::string ApplyRequestLine(int profile) { return std::string(APPLY) + std::to_string(profile) + '\n'; }

InstanceRequestReader::Step InstanceRequestReader::Take(std::string_view bytes)
{
    Step step;
    auto refuse = [&](std::string why) {
        step.refusal = "error " + why;
        m_refused = true;
        m_partial.clear();
        m_partial.shrink_to_fit();
        return step;
    };
    while (!m_refused && !bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        const std::size_t length = newline == std::string_view::npos ? bytes.size() : newline;
        if (m_partial.size() + length > INSTANCE_MAX_LINE_LENGTH)
            return refuse("line too long (at most " + std::to_string(INSTANCE_MAX_LINE_LENGTH) + " bytes)");
        m_partial.append(bytes.substr(0, length));
        if (newline == std::string_view::npos)
            break;
        bytes.remove_prefix(newline + 1);
        if (++m_lines > INSTANCE_MAX_REQUESTS)
            return refuse("too many requests (at most " + std::to_string(INSTANCE_MAX_REQUESTS) + " a connection)");
        step.requests.push_back(ParseInstanceRequest(m_partial));
        m_partial.clear();
    }
    return step;
}
