// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/ApplyConfiguration.h"

#include "config/AppPaths.h"
#include "config/ConfigStore.h"
#include "config/FunctionCodes.h"
#include "device/DeviceHandles.h"
#include "device/FeatureReports.h"
#include "device/MouseState.h"
#include "device/UserPointerSpeed.h"
#include "seams/Seams.h"

std::array<std::atomic<bool>, BUTTON_COUNT> g_bDpiButton{};
std::array<std::atomic<bool>, BUTTON_COUNT> g_bRateButton{};
std::array<uint8_t, DPI_LEVEL_COUNT> g_AppliedDpiCode{};
std::atomic<int32_t> g_nAppliedLedStatus{0};

namespace {

// Step 3: the flags always follow the mapping; the reports go out only while the
// feature collection has not failed to open (a never-opened handle still tries, and
// the send fails quietly).
void ApplyButtons(const ProfileConfig& config)
{
    for (int slot = 0; slot < BUTTON_COUNT; ++slot) {
        g_bDpiButton[slot].store(false, std::memory_order_relaxed);
        g_bRateButton[slot].store(false, std::memory_order_relaxed);
        const FunctionInfo info = FunctionInfoFor(config.K[slot]);
        if (info.setsDpiFlag)
            g_bDpiButton[slot].store(true, std::memory_order_relaxed);
        if (info.setsRateFlag)
            g_bRateButton[slot].store(true, std::memory_order_relaxed);
        if (g_hFeatureDevice.load(std::memory_order_acquire) != INVALID_HANDLE_VALUE)
            SendButtonFunction(PhysicalButtonCodes[slot], info.deviceFunction);
    }
}

// Step 5: bit n of the mask = level n takes part in the DPI cycle.
void ApplyDpiStages(const ProfileConfig& config)
{
    uint8_t enableMask = 0;
    for (int level = 0; level < DPI_LEVEL_COUNT; ++level)
        if (config.DPI_SET_EN[level] != 0)
            enableMask |= static_cast<uint8_t>(1u << level);
    for (int level = 0; level < DPI_LEVEL_COUNT; ++level) {
        const uint8_t code = DpiCodeForStep(config.DPI_SET[level]);
        g_AppliedDpiCode[level] = code;
        SendDpiStage(level, config.DPI_LEVEL, code, enableMask);
    }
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

} // namespace

void ApplyConfiguration()
{
    const auto file = ConfigPath();
    const int32_t profile = CurConfig.load();
    // One consistent copy to send: the player may change DPI_LEVEL meanwhile.
    const ProfileConfig config = SnapshotRecord();

    WriteCurConfig(file, profile);
    SaveProfile(file, PROFILE_APPLIED);
    TakeRuleProfileOffMouse(); // the page goes to the mouse, whatever rule held
    SendConfiguration(config);
    SaveProfile(file, profile);
}

void SendConfiguration(const ProfileConfig& config)
{
    ApplyButtons(config);
    SendWheelStatus(config.WHEEL_STATUS);
    ApplyDpiStages(config);
    g_nAppliedLedStatus.store(config.LED_STATUS, std::memory_order_relaxed);
    SendLedStatus(config.LED_STATUS);
    if (Host* host = TheSeams().host)
        host->RequestRepaint();
    ApplySystemSettings(config, ConfigPath());
    SendFireTime(config.FIRE_TIME);
    NoteConfigSent(config);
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
