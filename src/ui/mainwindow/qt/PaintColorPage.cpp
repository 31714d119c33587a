// SPDX-License-Identifier: GPL-2.0-or-later
// The colour page's own state: hovered area, the LED mode and the animated LED preview.
#include "config/ProfileConfig.h"
#include "device/LedPreview.h"
#include "ui/mainwindow/qt/PagePainting.h"
#include "ui/PageState.h"
#include "ui/skin/ColorAreas.h"
#include "ui/skin/qt/SkinImage.h"

void ComposeColorPage(PageCanvas& N, const QImage& O, const QImage& D, const SkinTables& tables)
{
    const ColorAreaTable& areas = tables.m_ColorAreas;
    ComposeHoveredArea(N, O, D, AreaAt(areas, g_nHoverColor));

    if (g_Config.LED_STATUS < COLOR_LED_MODE_COUNT)
        N.Copy(D, areas[g_Config.LED_STATUS]);

    // The preview: grey when dark, else level 0 blue, 1 pink (N as it is), 2 red, 3 purple.
    const SkinArea& preview = areas[COLOR_LED_PREVIEW];
    if (g_bLedPreviewDark) {
        N.Copy(LoadSkinImage(QStringLiteral("color_normal_gray.jpg")), preview);
        return;
    }
    switch (g_nLedPreviewLevel.load()) {
    case 0:
        N.Copy(LoadSkinImage(QStringLiteral("color_over_blue.jpg")), preview);
        break;
    case 2:
        N.Copy(O, preview);
        break;
    case 3:
        N.Copy(D, preview);
        break;
    default:
        break;
    }
}
