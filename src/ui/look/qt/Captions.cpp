// SPDX-License-Identifier: GPL-2.0-or-later
// The texts the windows show for functions, slots and the advanced page (see Captions.h).
#include "ui/look/qt/Captions.h"

#include "config/FunctionCodes.h"
#include "config/ProfileConfig.h"
#include "config/SharedField.h"
#include "device/ApplyConfiguration.h"
#include "macros/MacroEdit.h"
#include "macros/RecordingState.h"
#include "platform/session/QtPlatformChoice.h"

// Turns function codes, button slots and live state into display texts. A slot is first resolved
// to its code and then takes the same lookup as any other code. Live values are read at each call,
// so a caller must ask again after they change.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString ButtonSlotCaption(int slot)
{
    if (slot < 0 || slot >= BUTTON_COUNT)
        return {};
    return FunctionCodeText(ReadShared(g_Config.K[slot]));
}

QString FunctionCodeText(int32_t code)
{
    // Macro codes are taken out first, as their names come from the user's macros and not the
    // fixed table: code 43 gives macro 43 − 41 = 2.
    if (code >= FUNC_USER_MACRO_FIRST && code <= FUNC_USER_MACRO_LAST)
        return QString::fromStdU16String(MacroName(code - FUNC_USER_MACRO_FIRST));
    if (code < 0 || code >= FUNCTION_NAME_COUNT)
        return {};
    return FromUtf8(g_strFunctionName[code]);
}

QString AppliedDpiText()
{
    const int32_t level = ReadShared(g_Config.DPI_LEVEL);
    // The level is copied once, so the value tested is the value used as index. One outside the
    // table counts as code 0.
    const int code = level >= 0 && level < DPI_LEVEL_COUNT ? g_AppliedDpiCode[level] : 0;
    return QString::number(DpiForCode(code));
}

QString AdvancedCaption(const AdvancedAreaTable& areas, int k)
{
    const bool english = VER_SEL != 0;
    switch (k) {
    case ADVANCED_RECORD:
        if (g_bRecording)
            return english ? QStringLiteral("Stop") : QStringLiteral("停止");
        return english ? QStringLiteral("Record") : QStringLiteral("录制");
    case ADVANCED_FIRE_TIME_TEXT:
        return QStringLiteral("%1ms").arg(g_Config.FIRE_TIME);
    case ADVANCED_KEY_DOWNS:
        return QStringLiteral("[↓]%1").arg(g_nDownLines);
    case ADVANCED_KEY_UPS:
        return QStringLiteral("[↑]%1").arg(g_nUpLines);
    case ADVANCED_RECORD_NOTE:
        // No Wayland client may take the keyboard: recording sees only its own window.
        if (OnNativeWayland())
            return english ? QStringLiteral("Record, type here, Stop: only keys typed into this window count.")
                           : QString::fromUtf8("录制时只记录在本窗口中按下的键。");
        [[fallthrough]];
    default:
        // Captions without live state come straight from the layout, as does the record note off
        // native Wayland. Here k must be a valid index into areas.
        return FromUtf8(areas[k].caption);
    }
}
