// SPDX-License-Identifier: GPL-2.0-or-later
// Rule requests on the settings file (see AppProfileRequests.h).
#include "device/AppProfileRequests.h"

AppProfileAnswer CarryOutAppProfileRequest(const std::filesystem::path& settings, const InstanceRequest& request)
{
    AppProfileAnswer answer;
    switch (request.kind) {
    case InstanceRequest::Kind::ListRules:
        answer.rules = ReadAppProfiles(settings);
        answer.done = true;
        break;
    case InstanceRequest::Kind::SetRule:
        answer.done = WriteAppProfile(settings, request.appId, request.profile, &answer.error);
        break;
    case InstanceRequest::Kind::RemoveRule:
        answer.done = RemoveAppProfile(settings, request.appId, &answer.error);
        break;
    default:
        answer.error = "not a rule request";
        break;
    }
    return answer;
}
