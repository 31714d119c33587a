// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/ApplyConfiguration.h"

#include "config/AppPaths.h"
#include "config/ConfigStore.h"
#include "config/FunctionCodes.h"
#include "device/ConfigReports.h"
#include "device/DeviceHandles.h"
#include "device/MouseState.h"
#include "device/UserPointerSpeed.h"
#include "seams/Seams.h"

std::array<std::atomic<bool>, BUTTON_COUNT> g_bDpiButton{};
std::array<std::atomic<bool>, BUTTON_COUNT> g_bRateButton{};
std::array<uint8_t, DPI_LEVEL_COUNT> g_AppliedDpiCode{};
std::atomic<int32_t> g_nAppliedLedStatus{0};

namespace {

// The flags, codes and LED status the worker threads and the painting take from the
// configuration on the mouse: they follow every configuration sent, whichever of its
// reports went out. Step 3: the flags follow the mapping.
void NoteAppliedValues(const ProfileConfig& config)
{
    for (int slot = 0; slot < BUTTON_COUNT; ++slot) {
        const FunctionInfo info = FunctionInfoFor(config.K[slot]);
        g_bDpiButton[slot].store(info.setsDpiFlag, std::memory_order_relaxed);
        g_bRateButton[slot].store(info.setsRateFlag, std::memory_order_relaxed);
    }
    for (int level = 0; level < DPI_LEVEL_COUNT; ++level)
        g_AppliedDpiCode[level] = DpiCodeForStep(config.DPI_SET[level]);
    g_nAppliedLedStatus.store(config.LED_STATUS, std::memory_order_relaxed);
}

// Steps 8 and 9: a get that fails means this desktop has no such setting to change. The
// user's own pointer speed is kept before the first change, for the end to put back.
void ApplySystemSettings(const ProfileConfig& config, const std::filesystem::path& file)
{
    SystemMouseSettings* settings = TheSeams().mouseSettings;
    if (settings == nullptr)
        return;
    int current = 0;
    if (settings->GetPointerSpeed(current)) {
        KeepUserPointerSpeed(*settings, file);
        settings->SetPointerSpeed(PointerSpeedForStep(config.DPI_SPEED));
    }
    if (settings->GetWheelScrollLines(current))
        settings->SetWheelScrollLines(WheelLinesForStep(config.WHEEL_SPEED));
}

bool SameSystemSettings(const ProfileConfig& a, const ProfileConfig& b)
{
    return PointerSpeedForStep(a.DPI_SPEED) == PointerSpeedForStep(b.DPI_SPEED)
           && WheelLinesForStep(a.WHEEL_SPEED) == WheelLinesForStep(b.WHEEL_SPEED);
}

// The reports of config the mouse does not have (all of them when onMouse is unknown), in
// the block's order, with the repaint and the pointer settings before the fire time.
// Button functions go out only while the feature collection has not failed to open (a
// never-opened handle still tries, and the send fails quietly).
bool SendReports(const ProfileConfig& config, const std::optional<ProfileConfig>& onMouse)
{
    NoteAppliedValues(config);
    const ConfigReports wanted = ConfigReportsOf(config);
    std::array<bool, CONFIG_REPORT_COUNT> differs{};
    bool changed = !onMouse;
    if (onMouse) {
        const ConfigReports had = ConfigReportsOf(*onMouse);
        for (std::size_t i = 0; i < CONFIG_REPORT_COUNT; ++i) {
            differs[i] = !(had[i] == wanted[i]);
            changed = changed || differs[i];
        }
    } else {
        differs.fill(true);
    }
    const bool settingsDiffer = !onMouse || !SameSystemSettings(*onMouse, config);
    changed |= settingsDiffer;
    for (std::size_t i = 0; i < CONFIG_REPORT_COUNT; ++i) {
        if (i == FIRE_TIME_REPORT) {
            if (Host* host = TheSeams().host; host != nullptr && changed)
                host->RequestRepaint();
            if (settingsDiffer)
                ApplySystemSettings(config, ConfigPath());
        }
        if (!differs[i])
            continue;
        if (std::holds_alternative<ButtonFunctionReport>(wanted[i])
            && g_hFeatureDevice.load(std::memory_order_acquire) == INVALID_HANDLE_VALUE)
            continue;
        SendConfigReport(wanted[i]);
    }
    NoteConfigSent(config);
    return changed;
}

// Steps 1 and 2, the user's own, the rule's profile (kept or taken off), what the mouse
// should have then, and step 11.
void ApplyPage(bool keepRuleProfile)
{
    const auto file = ConfigPath();
    const int32_t profile = CurConfig.load();
    // One consistent copy to send: the player may change DPI_LEVEL meanwhile.
    const ProfileConfig config = SnapshotRecord();

    WriteCurConfig(file, profile);
    SaveProfile(file, PROFILE_APPLIED);
    KeepUsersOwnConfig(profile, config);
    if (!keepRuleProfile)
        TakeRuleProfileOffMouse();
    SendConfiguration(WantedConfig().value_or(config));
    SaveProfile(file, profile);
}

} // namespace

void ApplyConfiguration()
{
    ApplyPage(false); // the page goes to the mouse, whatever rule held
}

void SendConfiguration(const ProfileConfig& config) { SendReports(config, std::nullopt); }

bool SendConfigurationChanges(const ProfileConfig& config) { return SendReports(config, ConfigOnMouse()); }

void SendWantedConfiguration()
{
    ForgetConfigOnMouse();
    if (const std::optional<ProfileConfig> wanted = WantedConfig(); wanted && UsersOwnConfigNow()) {
        SendConfiguration(*wanted);
        return;
    }
    // Nothing applied yet: the start-up's apply, put off until the mouse came. A rule's
    // profile the focus put on meanwhile stays the one sent.
    ApplyPage(true);
}

void ResetAppliedState()
{
    for (int slot = 0; slot < BUTTON_COUNT; ++slot) {
        g_bDpiButton[slot] = false;
        g_bRateButton[slot] = false;
    }
    g_AppliedDpiCode.fill(0);
    g_nAppliedLedStatus = 0;
}
