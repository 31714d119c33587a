// SPDX-License-Identifier: GPL-2.0-or-later
// Rule requests on the settings file (see AppProfileRequests.h).
#include "device/AppProfileRequests.h"

// Maps a rule request to a read, write or removal on the settings file and wraps the outcome in an
// answer. Only ListRules fills rules, and it reports success even when the list is empty.
AppProfileAnswer CarryOutAppProfileRequest(const std::filesystem::path& settings, const InstanceRequest& request)
{
    AppProfileAnswer answer;
    std::string reason;
    switch (request.kind) {
    case InstanceRequest::Kind::ListRules:
        answer.rules = ReadAppProfiles(settings);
        answer.result = Result::Success();
        break;
    case InstanceRequest::Kind::SetRule:
        // The write runs before either branch is evaluated, so Failure gets the reason as the call
        // left it.
        answer.result = WriteAppProfile(settings, request.appId, request.profile, &reason) ? Result::Success()
                                                                                          : Result::Failure(reason);
        break;
    case InstanceRequest::Kind::RemoveRule:
        answer.result =
            RemoveAppProfile(settings, request.appId, &reason) ? Result::Success() : Result::Failure(reason);
        break;
    default:
        answer.result = Result::Failure("not a rule request");
        break;
    }
    return answer;
}
