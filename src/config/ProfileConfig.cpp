#include "config/ProfileConfig.h"

#include "config/SharedField.h"

ProfileConfig g_Config{};
std::atomic<int32_t> CurConfig{0};
std::atomic<int32_t> VER_SEL{0};

void ResetConfigModel()
{
    g_Config = ProfileConfig{};
    CurConfig = 0;
    VER_SEL = 0;
}

void SetRecord(const ProfileConfig& from)
{
    ProfileConfig& c = g_Config;
    for (int i = 0; i < BUTTON_COUNT; ++i)
        WriteShared(c.K[i], from.K[i]);
    WriteShared(c.DPI_LEVEL, from.DPI_LEVEL);
    c.WHEEL_STATUS = from.WHEEL_STATUS;
    WriteShared(c.MACRO_MODE2, from.MACRO_MODE2);
    for (int i = 0; i < DPI_LEVEL_COUNT; ++i) {
        c.DPI_SET[i] = from.DPI_SET[i];
        c.DPI_SET_EN[i] = from.DPI_SET_EN[i];
    }
    c.LED_STATUS = from.LED_STATUS;
    c.DPI_SPEED = from.DPI_SPEED;
    c.WHEEL_SPEED = from.WHEEL_SPEED;
    WriteShared(c.USB_SPEED, from.USB_SPEED);
    c.FIRE_TIME = from.FIRE_TIME;
}

ProfileConfig SnapshotRecord()
{
    const ProfileConfig& c = g_Config;
    ProfileConfig copy{};
    for (int i = 0; i < BUTTON_COUNT; ++i)
        copy.K[i] = ReadShared(c.K[i]);
    copy.DPI_LEVEL = ReadShared(c.DPI_LEVEL);
    copy.WHEEL_STATUS = c.WHEEL_STATUS;
    copy.MACRO_MODE2 = ReadShared(c.MACRO_MODE2);
    for (int i = 0; i < DPI_LEVEL_COUNT; ++i) {
        copy.DPI_SET[i] = c.DPI_SET[i];
        copy.DPI_SET_EN[i] = c.DPI_SET_EN[i];
    }
    copy.LED_STATUS = c.LED_STATUS;
    copy.DPI_SPEED = c.DPI_SPEED;
    copy.WHEEL_SPEED = c.WHEEL_SPEED;
    copy.USB_SPEED = ReadShared(c.USB_SPEED);
    copy.FIRE_TIME = c.FIRE_TIME;
    return copy;
}
