// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's shape from the default mask: one 1x1 exclusive-or per light pixel
// (the documented way) against runs of dark pixels (ours), checked to give the same
// region; and a skin image decoded from disk against the cached copy a paint gets.
// The ratio benchmarks time both ways in one run and report how many times faster ours is.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "config/AppPaths.h"
#include "PerPixelRegion.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/qt/SkinRegion.h"

namespace {

const std::filesystem::path SKINS = std::filesystem::path(ORBAX_SOURCE_DIR) / "skins";

QImage MainMask()
{
    static const QImage mask = QImage(QString::fromStdString((SKINS / "main_mask.jpg").string()))
                                   .convertToFormat(QImage::Format_RGB32);
    if (mask.isNull()) {
        std::fprintf(stderr, "skins/main_mask.jpg is missing\n");
        std::exit(1);
    }
    return mask;
}

// A round-cornered window cuts out many more pixels than the default skin's chamfers:
// the case where the per-pixel way hurts most.
QImage RoundMask()
{
    const QImage base = MainMask();
    QImage mask(base.size(), QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(mask.rect(), 120, 120);
    return mask;
}

QImage MaskFor(const benchmark::State& state) { return state.range(0) == 0 ? MainMask() : RoundMask(); }

template <typename F>
double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MainRegion_Runs(benchmark::State& state)
{
    const QImage mask = MainMask();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildRegionFromMask(mask));
}
BENCHMARK(BM_MainRegion_Runs)->Unit(benchmark::kMillisecond);

void BM_MainRegion_PerPixelXor(benchmark::State& state)
{
    const QImage mask = MainMask();
    for (auto _ : state)
        benchmark::DoNotOptimize(PerPixelRegion(mask));
}
BENCHMARK(BM_MainRegion_PerPixelXor)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both ways in one run: the ratio and whether the regions agree.
void BM_MainRegion_RunsSpeedup(benchmark::State& state)
{
    const QImage mask = MaskFor(state);
    state.SetLabel(state.range(0) == 0 ? "default mask" : "round-cornered mask");
    double perPixel = 0, runs = 0;
    bool same = true;
    for (auto _ : state) {
        QRegion a, b;
        perPixel += Seconds([&] { a = PerPixelRegion(mask); });
        runs += Seconds([&] {
            for (int i = 0; i < 20; ++i)
                b = BuildRegionFromMask(mask);
        }) / 20;
        same = same && a == b;
    }
    state.counters["runs_times_faster"] = perPixel / runs;
    state.counters["same_region"] = same ? 1 : 0;
    state.counters["runs_ms"] = runs * 1000 / state.iterations();
}
BENCHMARK(BM_MainRegion_RunsSpeedup)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);

void BM_SkinImage_Decode(benchmark::State& state)
{
    const QString path = QString::fromStdString((SKINS / "main_normal.jpg").string());
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage(path).convertToFormat(QImage::Format_RGB32));
}
BENCHMARK(BM_SkinImage_Decode)->Unit(benchmark::kMillisecond);

void BM_SkinImage_Cached(benchmark::State& state)
{
    SetAppFolder(SKINS.parent_path());
    ResetSkinImageCache();
    LoadSkinImage("main_normal.jpg");
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadSkinImage("main_normal.jpg"));
}
BENCHMARK(BM_SkinImage_Cached)->Unit(benchmark::kMicrosecond);

void BM_SkinImage_CacheSpeedup(benchmark::State& state)
{
    SetAppFolder(SKINS.parent_path());
    const QString path = QString::fromStdString((SKINS / "main_normal.jpg").string());
    double decode = 0, cached = 0;
    for (auto _ : state) {
        ResetSkinImageCache();
        decode += Seconds([&] { benchmark::DoNotOptimize(QImage(path).convertToFormat(QImage::Format_RGB32)); });
        LoadSkinImage("main_normal.jpg");
        cached += Seconds([&] {
            for (int i = 0; i < 100; ++i)
                benchmark::DoNotOptimize(LoadSkinImage("main_normal.jpg"));
        }) / 100;
    }
    state.counters["cached_times_faster"] = decode / cached;
    state.counters["cached_us"] = cached * 1e6 / state.iterations();
}
BENCHMARK(BM_SkinImage_CacheSpeedup)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
