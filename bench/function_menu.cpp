// SPDX-License-Identifier: GPL-2.0-or-later
// A press on a button slot of the main page to the function menu's first painted frame
// (offscreen, default skin), with the decoded skin images already cached as they are
// after the main window's first paint. Target: 16 ms median.
#include <benchmark/benchmark.h>

#include "ProductCopy.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <vector>

#include "config/AppPaths.h"
#include "config/ConfigRules.h"
#include "config/ProfileConfig.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/menus/FunctionMenu.h"
#include "ui/menus/qt/MenuDlg.h"
#include "ui/skin/MainAreas.h"
#include "ui/skin/SkinLayout.h"

namespace {

QApplication& Application()
{
    // QApplication keeps referring to argc and argv for as long as it lives, so they are static
    // like the object itself; locals would dangle after the first return.
    static int argc = 1;
    static char name[] = "bench_function_menu";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Counts the paints a window receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint and 0 for anything else. Returning false passes the
        // event on, so the window still paints itself.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// sendEvent delivers at once, so the window's handlers have run by the time this returns and the
// caller can look for their effects without spinning the event loop. The move puts the pointer at
// p before the button goes down; no release follows.
void Press(QWidget& window, QPoint p)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(window.mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(window.mapToGlobal(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

void BM_SlotPressToMenuFrame(benchmark::State& state)
{
    Application();
    const ProductCopy product;
    SetAppFolder(product.Path());
    VER_SEL = 1;
    CZEK_DUrudaDlg window;
    if (!LoadSkinLayout(window)) {
        state.SkipWithError("the default skin's layout files are missing");
        return;
    }
    CreateInterfaceFonts();
    SetBuiltInDefaults();
    window.resize(1000, 640);
    window.show();
    QCoreApplication::processEvents();
    const SkinArea slot = window.m_MainAreas[MAIN_SLOT_FIRST + 1];
    const QPoint centre(slot.x + slot.width / 2, slot.y + slot.height / 2);

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Press(window, centre);
        if (!g_pMenuDlg) {
            state.SkipWithError("the menu did not open");
            return;
        }
        PaintCounter counter;
        g_pMenuDlg->installEventFilter(&counter);
        // The filter counts a paint before the window handles it, but the count is tested only
        // after processEvents returns, so the measured time includes the painting itself.
        while (g_pMenuDlg && counter.paints == 0)
            QCoreApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

        state.PauseTiming();
        if (g_pMenuDlg)
            g_pMenuDlg->removeEventFilter(&counter);
        DestroyMenuWindow();
        // processEvents leaves deleteLater requests pending when no event loop is running, so they
        // are flushed here, untimed, instead of piling up over the iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    // With 50 samples this takes index 25, the upper of the two middle values. The early returns
    // above keep an incomplete run from getting here.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["target_ms"] = 16;
}
BENCHMARK(BM_SlotPressToMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
