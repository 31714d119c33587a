// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up and painting costs of the utility: process start to the first painted frame
// (offscreen, simulated mouse) and the peak memory of that process, both next to a bare Qt
// window with the same skin images, and one paint of each page from the decoded-image
// cache against decoding the three images every paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "config/AppPaths.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "ProductCopy.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/look/qt/PageCanvas.h"
#include "ui/mainwindow/qt/MainWindowPainter.h"
#include "ui/PageState.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/qt/SkinRegion.h"
#include "ui/skin/SkinLayout.h"

extern char** environ;

namespace {

int64_t MonotonicMicros()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// VmHWM of a running process, in kB.
long PeakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}


// One program to start: its command line and its environment (the harness's own,
// without the display and runtime-folder settings, which each run sets itself).
struct Launch {
    std::vector<std::string> argv;
    std::vector<std::string> env;

    Launch(std::vector<std::string> command, std::vector<std::string> own) : argv(std::move(command)), env(std::move(own))
    {
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0)
                env.emplace_back(*e);
    }
};

struct FirstFrame {
    double seconds = 0; // from the start to the reported first frame
    long peakKb = 0;    // VmHWM then: its own pages, libraries and fonts included
    std::string error;
};

// Starts the program and reads its stderr until it reports its first frame ("first frame
// at <us>"), then ends it.
FirstFrame RunToFirstFrame(Launch& launch)
{
    std::vector<char*> envp;
    for (auto& e : launch.env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : launch.argv)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    FirstFrame result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        result.error = "pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const int64_t start = MonotonicMicros();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        result.error = "cannot start " + launch.argv[0] + " (build the orbax target first)";
        return result;
    }
    std::string text;
    int64_t frame = 0;
    char buffer[512];
    ssize_t n;
    while (frame == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
        const auto at = text.find("first frame at ");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            frame = std::stoll(text.substr(at + 15));
    }
    result.peakKb = PeakRssKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(pipeFds[0]);
    if (frame == 0)
        result.error = "no first frame: " + text;
    else
        result.seconds = static_cast<double>(frame - start) / 1e6;
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::filesystem::path OwnBinary() { return std::filesystem::read_symlink("/proc/self/exe"); }

// The utility on the simulated mouse, offscreen, in a fresh copy of the product data.
Launch Utility(const ProductCopy& install)
{
    // Benchmarks live in <build>/bench, the utility in <build>.
    const std::string binary = (OwnBinary().parent_path().parent_path() / "orbax").string();
    const std::string folder = install.folder.Path().string();
    return Launch({binary, "--app-folder", folder, "--simulate-mouse"},
                  {"QT_QPA_PLATFORM=offscreen", "ORBAX_TRACE_STARTUP=1", "ORBAX_UNATTENDED=1",
                   "XDG_RUNTIME_DIR=" + folder + "/run"});
}

// The yardstick the start-up figures are held against: a bare Qt window with the shipped
// skin's three main page images (this program started again, see RunBareWindow below).
Launch BareWindow(const ProductCopy& install)
{
    const std::string folder = install.folder.Path().string();
    return Launch({OwnBinary().string()}, {"QT_QPA_PLATFORM=offscreen", "ORBAX_BENCH_BARE_WINDOW=" + folder + "/skins",
                                           "XDG_RUNTIME_DIR=" + folder + "/run"});
}

Launch BareWindowWithTexts(const ProductCopy& install)
{
    Launch launch = BareWindow(install);
    launch.env.insert(launch.env.begin(), "ORBAX_BENCH_BARE_TEXTS=1");
    return launch;
}

void MeasureFirstFrame(benchmark::State& state, Launch launch)
{
    long peakKb = 0;
    for (auto _ : state) {
        const FirstFrame run = RunToFirstFrame(launch);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        peakKb = std::max(peakKb, run.peakKb);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    ProductCopy install;
    MeasureFirstFrame(state, Utility(install));
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareWindowFirstFrame(benchmark::State& state)
{
    ProductCopy install;
    MeasureFirstFrame(state, BareWindow(install));
}
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The programs started in turn, so a busy moment of the machine weighs on all: the
// medians of the start to the first frame and of the peak memory, and the utility's
// ratios to the bare window (the target) and to the bare window with texts (what is
// left once text is paid for on both sides).
void BM_StartupAgainstBareWindow(benchmark::State& state)
{
    ProductCopy install;
    Launch programs[] = {Utility(install), BareWindow(install), BareWindowWithTexts(install)};
    const char* names[] = {"", "bare_", "text_floor_"};
    std::vector<double> ms[3], mb[3];
    for (auto _ : state) {
        double seconds = 0;
        for (int p = 0; p < 3; ++p) {
            const FirstFrame run = RunToFirstFrame(programs[p]);
            if (!run.error.empty()) {
                state.SkipWithError(run.error.c_str());
                return;
            }
            ms[p].push_back(run.seconds * 1000);
            mb[p].push_back(static_cast<double>(run.peakKb) / 1024);
            seconds += run.seconds;
        }
        state.SetIterationTime(seconds);
    }
    for (int p = 0; p < 3; ++p) {
        state.counters[std::string(names[p]) + "first_frame_ms"] = Median(ms[p]);
        state.counters[std::string(names[p]) + "peak_rss_MB"] = Median(mb[p]);
    }
    state.counters["first_frame_ratio"] = Median(ms[0]) / Median(ms[1]);
    state.counters["peak_rss_ratio"] = Median(mb[0]) / Median(mb[1]);
    state.counters["text_floor_first_frame_ratio"] = Median(ms[0]) / Median(ms[2]);
    state.counters["text_floor_peak_rss_ratio"] = Median(mb[0]) / Median(mb[2]);
}
BENCHMARK(BM_StartupAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

// The shipped skin, laid out once for the paint benchmarks.
SkinTables& ShippedSkin()
{
    static SkinTables* tables = [] {
        static int argc = 1;
        static char name[] = "bench_startup";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
        SetAppFolder(std::filesystem::path(ORBAX_SOURCE_DIR));
        VER_SEL = 1;
        CurConfig = 1;
        LoadProfile(std::filesystem::path(ORBAX_SOURCE_DIR) / "data" / "config.ini", 1, false);
        auto* t = new SkinTables;
        LoadSkinLayout(*t);
        CreateInterfaceFonts();
        KeepSkinGeometry(BuildMainWindowShape(QSize(800, 600)));
        return t;
    }();
    return *tables;
}

void BM_PaintPage(benchmark::State& state)
{
    SkinTables& tables = ShippedSkin();
    g_nCurPage = static_cast<int>(state.range(0));
    PageCanvas canvas;
    ComposeMainWindow(canvas, tables); // fills the image cache
    for (auto _ : state) {
        ComposeMainWindow(canvas, tables);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_PaintPage)->DenseRange(PAGE_MAIN, PAGE_COLOR)->Unit(benchmark::kMicrosecond);

// A paint that decodes its page's three images first, with Qt's own reader and memory as
// a program without the cache would (our decoder's page-sized memory pays off once per
// image, not per paint), against the cached paint, in turn within one run: how many times
// faster the cached paint is.
// A paint of the page at a device pixel ratio against decoding the page's images for it:
// at a ratio other than 1 a program without the cache would also enlarge each decoded
// image to the screen's pixels before drawing it, so the floor does that too.
void PaintCacheSpeedup(benchmark::State& state, qreal ratio)
{
    SkinTables& tables = ShippedSkin();
    const int page = static_cast<int>(state.range(0));
    g_nCurPage = page;
    PageCanvas canvas;
    canvas.SetDevicePixelRatio(ratio);
    ComposeMainWindow(canvas, tables); // fills the image caches
    const auto skins = std::filesystem::path(ORBAX_SOURCE_DIR) / "skins";
    std::vector<QString> paths;
    for (const QString& name : PageImageNames(page))
        paths.push_back(QString::fromStdString((skins / name.toStdString()).string()));
    constexpr int CACHED_PAINTS = 50;
    std::vector<double> decoding, cached;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const QString& path : paths) {
            const QImage decoded = QImage(path).convertToFormat(QImage::Format_RGB32);
            benchmark::DoNotOptimize((ratio == 1 ? decoded : ScaleSkinImage(decoded, ratio)).constBits());
        }
        const double decodeUs =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < CACHED_PAINTS; ++i)
            benchmark::DoNotOptimize(ComposeMainWindow(canvas, tables).constBits());
        const double paintUs =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count()
            / CACHED_PAINTS;
        cached.push_back(paintUs);
        decoding.push_back(decodeUs + paintUs);
    }
    state.counters["cached_us"] = Median(cached);
    state.counters["decoding_us"] = Median(decoding);
    state.counters["cached_times_faster"] = Median(decoding) / Median(cached);
}

void BM_PaintCacheSpeedup(benchmark::State& state) { PaintCacheSpeedup(state, 1); }
BENCHMARK(BM_PaintCacheSpeedup)->DenseRange(PAGE_MAIN, PAGE_COLOR)->Unit(benchmark::kMillisecond)->Iterations(40);

// The same on a screen at ratio 2: four times the pixels, texts at full resolution.
void BM_PaintCacheSpeedupRatio2(benchmark::State& state) { PaintCacheSpeedup(state, 2); }
BENCHMARK(BM_PaintCacheSpeedupRatio2)->DenseRange(PAGE_MAIN, PAGE_COLOR)->Unit(benchmark::kMillisecond)->Iterations(40);

// With ORBAX_BENCH_BARE_WINDOW=<skin folder> this program is the bare window instead of
// the benchmarks: it decodes main_normal/over/down.jpg, paints the first over the whole
// window and corners of the other two, reports its first frame and waits to be ended.
// With ORBAX_BENCH_BARE_TEXTS=1 as well, it also draws the main page's captions in the
// utility's English face, "中文" included: a floor that pays for text as the utility does.
class BareSkinWindow : public QWidget {
public:
    explicit BareSkinWindow(const QString& skins)
        : m_Normal(skins + "/main_normal.jpg"), m_Over(skins + "/main_over.jpg"), m_Down(skins + "/main_down.jpg")
    {
        setFixedSize(m_Normal.size());
        if (qEnvironmentVariableIsSet("ORBAX_BENCH_BARE_TEXTS")) {
            SetAppFolder(std::filesystem::path(skins.toStdString()).parent_path());
            VER_SEL = 1;
            SkinTables tables;
            LoadSkinLayout(tables);
            for (const SkinArea& area : tables.m_MainAreas)
                if (!area.caption.empty())
                    m_Texts.emplace_back(QRect(area.x, area.y, area.width, area.height),
                                         QString::fromStdString(area.caption));
            CreateInterfaceFonts();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_Normal);
        painter.drawImage(QPoint(0, 0), m_Over, QRect(0, 0, 64, 64));
        painter.drawImage(QPoint(64, 0), m_Down, QRect(64, 0, 64, 64));
        painter.setFont(g_fontEnglish);
        painter.setPen(Qt::white);
        for (const auto& [rect, text] : m_Texts)
            painter.drawText(rect, Qt::AlignCenter, text);
        if (!m_bReported) {
            m_bReported = true;
            std::fprintf(stderr, "bare window: first frame at %lld us\n", static_cast<long long>(MonotonicMicros()));
            std::fflush(stderr);
        }
    }

private:
    QImage m_Normal, m_Over, m_Down;
    std::vector<std::pair<QRect, QString>> m_Texts;
    bool m_bReported = false;
};

int RunBareWindow(const char* skins)
{
    int argc = 1;
    char name[] = "bare_window";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    BareSkinWindow window(QString::fromLocal8Bit(skins));
    window.show();
    std::_Exit(app.exec());
}

} // namespace

// Its own main: started with ORBAX_BENCH_BARE_WINDOW this program is the floor window.
int main(int argc, char** argv)
{
    if (const char* skins = std::getenv("ORBAX_BENCH_BARE_WINDOW"))
        return RunBareWindow(skins);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
