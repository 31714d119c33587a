// SPDX-License-Identifier: GPL-2.0-or-later
// Bytes from a client of the single-instance channel, cut at arbitrary points as the
// socket may deliver them: the reader keeps its limits, and every accepted request (the
// rule requests' ids included) reads back the same from the line a start would send for
// it.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "config/ProfileConfig.h"
#include "device/InstanceProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t chunk = 1 + data[0] % 64;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    InstanceRequestReader reader;
    std::size_t requests = 0;
    bool refused = false;
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, chunk);
        bytes.remove_prefix(piece.size());
        const InstanceRequestReader::Step step = reader.Take(piece);
        FUZZ_CHECK(!refused || (step.requests.empty() && step.refusal.empty()));
        requests += step.requests.size();
        FUZZ_CHECK(requests <= INSTANCE_MAX_REQUESTS);
        for (const InstanceRequest& request : step.requests) {
            switch (request.kind) {
            case InstanceRequest::Kind::Apply:
            case InstanceRequest::Kind::SetRule:
                FUZZ_CHECK(request.profile >= 1 && request.profile <= PROFILE_COUNT);
                [[fallthrough]];
            case InstanceRequest::Kind::RemoveRule:
                FUZZ_CHECK(request.kind == InstanceRequest::Kind::Apply
                           || (InvalidAppId(request.appId) == nullptr
                               && request.appId.size() <= INSTANCE_MAX_APP_ID_LENGTH));
                [[fallthrough]];
            case InstanceRequest::Kind::Show:
            case InstanceRequest::Kind::ListRules: {
                std::string line = InstanceRequestLine(request);
                FUZZ_CHECK(line.size() <= INSTANCE_MAX_LINE_LENGTH + 1 && line.ends_with('\n'));
                line.pop_back();
                FUZZ_CHECK(ParseInstanceRequest(line) == request);
                break;
            }
            case InstanceRequest::Kind::Invalid:
                FUZZ_CHECK(!request.error.empty() && request.error.find('\n') == std::string::npos);
                break;
            }
        }
        if (!step.refusal.empty()) {
            FUZZ_CHECK(step.refusal.starts_with("error ") && step.refusal.find('\n') == std::string::npos);
            FUZZ_CHECK(reader.Refused());
            refused = true;
        }
    }
    return 0;
}
