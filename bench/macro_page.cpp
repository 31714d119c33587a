// SPDX-License-Identifier: GPL-2.0-or-later
// Entering the macro page with a full user table: twelve macros of 255 events, the
// last one selected, so the four controls are made, both lists filled (509 event
// lines) and painted once. Target: a median of 16 ms or less, offscreen.
#include <benchmark/benchmark.h>

#include "ProductCopy.h"

#include <QApplication>
#include <QWidget>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "macros/MacroEdit.h"
#include "macros/MacroSlot.h"
#include "RecordingMainWindow.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/macropage/qt/MacroPage.h"
#include "ui/macropage/qt/MacroPageControls.h"
#include "ui/mainwindow/ProgramState.h"
#include "ui/skin/SkinLayout.h"

namespace {

void FillUserTable()
{
    for (int m = 0; m < MAX_USER_MACROS; ++m) {
        SetMacroName(m, u"macro " + std::u16string(1, static_cast<char16_t>(u'A' + m)));
        MacroSlot& slot = g_UserMacros[m];
        slot.nEventCount = MACRO_EVENT_CAPACITY;
        for (int e = 0; e < MACRO_EVENT_CAPACITY; ++e) {
            slot.Events[e] = {static_cast<uint8_t>(4 + (e / 2) % 26), static_cast<uint8_t>(e % 2 ? MACRO_EVENT_UP : MACRO_EVENT_DOWN)};
            slot.SetDelay(e, static_cast<uint16_t>(30 + e));
        }
    }
    g_nMacroCount = MAX_USER_MACROS;
    g_nCurMacro = MAX_USER_MACROS - 1;
}

void BM_EnterMacroPage_TwelveFullMacros(benchmark::State& state)
{
    ResetProgramState();
    const ProductCopy product;
    SetAppFolder(product.Path());
    VER_SEL = 1;
    RecordingMainWindow actions;
    if (!LoadAdvancedSkin(actions.skin)) {
        state.SkipWithError("the default skin's advanced layout is missing");
        return;
    }
    CreateInterfaceFonts();
    FillUserTable();
    QWidget window;
    window.resize(1000, 640);
    window.show();
    CMacroPage page(window, actions);

    for (auto _ : state) {
        page.CreateMacroPageControls();
        page.RefreshMacroList();
        window.repaint(); // the lists lay out and paint their visible lines
        state.PauseTiming();
        if (!g_pEventList || g_pEventList->count() != 2 * MACRO_EVENT_CAPACITY - 1)
            state.SkipWithError("the event list was not filled");
        page.DestroyMacroPageControls();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterMacroPage_TwelveFullMacros)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
