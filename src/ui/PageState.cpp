// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's page and pointer state (see PageState.h).
#include "ui/PageState.h"

std::atomic<int> g_nCurPage{PAGE_MAIN};
int g_nHoverMain = NO_AREA;
int g_nHoverAdvanced = NO_AREA;
int g_nHoverColor = NO_AREA;
int g_nLastHoverMain = NO_AREA;
int g_nLastHoverAdvanced = NO_AREA;
int g_nLastHoverColor = NO_AREA;
bool g_bLButtonDown = false;

void ResetPageState()
{
    g_nCurPage = PAGE_MAIN;
    g_nHoverMain = g_nHoverAdvanced = g_nHoverColor = NO_AREA;
    g_nLastHoverMain = g_nLastHoverAdvanced = g_nLastHoverColor = NO_AREA;
    g_bLButtonDown = false;
}
