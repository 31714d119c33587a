// SPDX-License-Identifier: GPL-2.0-or-later
#include "config/ProfileConfig.h"

#include "config/ProfileFields.h"

ProfileConfig g_Config{};
std::atomic<int32_t> CurConfig{0};
std::atomic<int32_t> VER_SEL{0};

void ResetConfigModel()
{
    g_Config = ProfileConfig{};
    CurConfig = 0;
    VER_SEL = 0;
}

// Copies just the fields listed in ProfileFields(); one left out of that table would silently keep
// its old value in g_Config.
void SetRecord(const ProfileConfig& from)
{
    for (const ProfileField& field : ProfileFields())
        field.Set(g_Config, field.Get(from));
}

ProfileConfig SnapshotRecord()
{
    // Each field is loaded whole, but the fields may come from different moments.
    ProfileConfig copy{};
    for (const ProfileField& field : ProfileFields())
        field.Set(copy, field.Get(g_Config));
    return copy;
}
