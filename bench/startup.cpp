// Start-up and painting costs of the utility: process start to the first painted frame
// (offscreen, simulated mouse) and the peak memory of that process, both next to a bare Qt
// window with the same skin images, and one paint of each page from the decoded-image
// cache against decoding the three images every paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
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

#include "TempFolder.h"
#include "config/AppPaths.h"
#include "config/ConfigStore.h"
#include "config/ProfileConfig.h"
#include "ui/PageState.h"
#include "ui/SkinLayout.h"
#include "ui/qt/InterfaceFonts.h"
#include "ui/qt/MainWindowPainter.h"
#include "ui/qt/PageCanvas.h"
#include "ui/qt/SkinImage.h"
#include "ui/qt/SkinRegion.h"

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

struct Install {
    TempFolder folder;
    Install()
    {
        namespace fs = std::filesystem;
        const fs::path source = ORBAX_SOURCE_DIR;
        for (const auto& entry : fs::directory_iterator(source / "data"))
            fs::copy(entry.path(), folder / entry.path().filename().string(), fs::copy_options::recursive);
        fs::copy(source / "skins", folder / "skins", fs::copy_options::recursive);
        fs::create_directories(folder / "run");
        fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace);
    }
};

// Starts command with env until it reports its first frame ("first frame at <us>" on
// stderr), ten times: the time from the start to that frame, and the process's peak
// resident memory (VmHWM: its own pages, libraries and fonts included; the harness is a
// separate process) as peak_rss_MB.
void MeasureFirstFrame(benchmark::State& state, std::vector<std::string> command, std::vector<std::string> env)
{
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    long peakKb = 0;
    for (auto _ : state) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("pipe");
            break;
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
            state.SkipWithError(("cannot start " + command[0] + " (build the orbax target first)").c_str());
            break;
        }
        // Read stderr until the first-frame line.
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
        peakKb = std::max(peakKb, PeakRssKb(pid));
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        close(pipeFds[0]);
        if (frame == 0) {
            state.SkipWithError(("no first frame: " + text).c_str());
            break;
        }
        state.SetIterationTime(static_cast<double>(frame - start) / 1e6);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}

std::filesystem::path OwnBinary() { return std::filesystem::read_symlink("/proc/self/exe"); }

void BM_StartToFirstFrame(benchmark::State& state)
{
    Install install;
    // Benchmarks live in <build>/bench, the utility in <build>.
    const std::string binary = (OwnBinary().parent_path().parent_path() / "orbax").string();
    const std::string folder = install.folder.Path().string();
    MeasureFirstFrame(state, {binary, "--app-folder", folder, "--simulate-mouse"},
                      {"QT_QPA_PLATFORM=offscreen", "ORBAX_TRACE_STARTUP=1", "ORBAX_UNATTENDED=1",
                       "XDG_RUNTIME_DIR=" + folder + "/run"});
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The yardstick the start-up figures are held against: a bare Qt window with the shipped
// skin's three main page images (this program started again, see BareWindowRun below).
void BM_BareWindowFirstFrame(benchmark::State& state)
{
    Install install;
    const std::string folder = install.folder.Path().string();
    MeasureFirstFrame(state, {OwnBinary().string()},
                      {"QT_QPA_PLATFORM=offscreen", "ORBAX_BENCH_BARE_WINDOW=" + folder + "/skins",
                       "XDG_RUNTIME_DIR=" + folder + "/run"});
}
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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

// The same paint when every paint decodes its images again: what the cache saves.
void BM_PaintPageDecodingImages(benchmark::State& state)
{
    SkinTables& tables = ShippedSkin();
    g_nCurPage = static_cast<int>(state.range(0));
    PageCanvas canvas;
    for (auto _ : state) {
        ResetSkinImageCache();
        ComposeMainWindow(canvas, tables);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_PaintPageDecodingImages)->DenseRange(PAGE_MAIN, PAGE_COLOR)->Unit(benchmark::kMicrosecond);


// With ORBAX_BENCH_BARE_WINDOW=<skin folder> this program is the bare window instead of
// the benchmarks: it decodes main_normal/over/down.jpg, paints the first over the whole
// window and corners of the other two, reports its first frame and waits to be ended.
class BareWindow : public QWidget {
public:
    explicit BareWindow(const QString& skins)
        : m_Normal(skins + "/main_normal.jpg"), m_Over(skins + "/main_over.jpg"), m_Down(skins + "/main_down.jpg")
    {
        setFixedSize(m_Normal.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_Normal);
        painter.drawImage(QPoint(0, 0), m_Over, QRect(0, 0, 64, 64));
        painter.drawImage(QPoint(64, 0), m_Down, QRect(64, 0, 64, 64));
        if (!m_bReported) {
            m_bReported = true;
            std::fprintf(stderr, "bare window: first frame at %lld us\n", static_cast<long long>(MonotonicMicros()));
            std::fflush(stderr);
        }
    }

private:
    QImage m_Normal, m_Over, m_Down;
    bool m_bReported = false;
};

[[maybe_unused]] const bool BareWindowRun = [] {
    const char* skins = std::getenv("ORBAX_BENCH_BARE_WINDOW");
    if (!skins)
        return false;
    int argc = 1;
    char name[] = "bare_window";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    BareWindow window(QString::fromLocal8Bit(skins));
    window.show();
    std::_Exit(app.exec());
}();

} // namespace
