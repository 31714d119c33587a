// SPDX-License-Identifier: GPL-2.0-or-later
// The utility against a broken desktop, a hostile local user and a full disk: a session
// bus that never answers, abuse of the single-instance channel, starts that meet another
// start or its end, foreign files at the socket's place, refused saves and a first start
// with no room for the settings.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "OrbaxRun.h"
#include "SanitizedBuild.h"
#include "TempFolder.h"
#include "config/DesktopLanguage.h"
#include "config/IniFile.h"
#include "device/ipc/LocalSocket.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr auto START_TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;
constexpr int BUTTON_K5 = 246;
const QString BUILT = QStringLiteral(ORBAX_BINARY_DIR "/orbax");

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

QStringList Simulated(const OrbaxInstall& install, const std::string& socket = "mouse.sock")
{
    return {"--simulate-mouse=" + Q(install.SocketPath(socket))};
}

bool WaitForApply(SimConsole& console)
{
    return console.WaitFor([&](const auto&) { return console.FeatureReports().size() >= APPLY_REPORTS; },
                           START_TIMEOUT);
}

fs::path InstanceSocket(const fs::path& runtime) { return runtime / "orbax" / "CZEK_DUrudaApp"; }

// A session bus that takes connections and never says a word, as a hung daemon does.
class SilentBus {
public:
    explicit SilentBus(const fs::path& path) : m_path(path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        m_ok = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(m_fd, 64) == 0;
        // Accepted, so the peer's writes are taken; never read, never answered.
        m_acceptor = std::thread([this] {
            while (true) {
                const int fd = ::accept(m_fd, nullptr, nullptr);
                if (fd < 0)
                    return;
                m_accepted.push_back(fd);
            }
        });
    }
    ~SilentBus()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_acceptor.join();
        for (int fd : m_accepted)
            ::close(fd);
    }
    bool Ok() const { return m_ok; }
    QString Address() const { return "DBUS_SESSION_BUS_ADDRESS=unix:path=" + Q(m_path); }

private:
    fs::path m_path;
    int m_fd = -1;
    bool m_ok = false;
    std::thread m_acceptor;
    std::vector<int> m_accepted;
};

// CPU seconds a process has used so far (user + system), from /proc.
double CpuSeconds(qint64 pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i)
        if (i == 14 || i == 15)
            ticks += std::stol(field);
    return double(ticks) / double(::sysconf(_SC_CLK_TCK));
}

} // namespace

// The tray's set-up and the desktop settings asked the bus first and waited for good:
// now a bus that does not answer within 200 ms is absent for the run.
TEST(HungSessionBus, StartCompletesAndSigtermEndsItTheOrderlyWay)
{
    OrbaxInstall install;
    SilentBus bus(install.RuntimeDir() / "bus");
    ASSERT_TRUE(bus.Ok());
    const auto started = std::chrono::steady_clock::now();
    OrbaxProcess orbax(install, Simulated(install) << "--hidden", {bus.Address(), "XDG_CURRENT_DESKTOP=KDE"});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(WaitForApply(console)) << orbax.Stderr().toStdString();
    const auto startUp = std::chrono::steady_clock::now() - started;
    // The tray is set up right after the apply: the program must still take a signal.
    std::this_thread::sleep_for(300ms);
    orbax.Terminate();
    ASSERT_TRUE(orbax.WaitForExit(3s)) << "SIGTERM did not end it";
    EXPECT_EQ(orbax.ExitCode(), 0);
    console.Drain(300ms);
    EXPECT_EQ(console.Lines().back(), "pointer-speed 10");
    std::printf("start-up with a silent bus: %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(startUp).count()));
    EXPECT_LT(startUp, 3s);
}

TEST(HungSessionBus, KdeApplyProfileEnds)
{
    OrbaxInstall install;
    SilentBus bus(install.RuntimeDir() / "bus");
    ASSERT_TRUE(bus.Ok());
    struct Case {
        QStringList arguments;
        int code;
    };
    // As a user types it (no mouse here: it ends with that reason), and with the
    // simulated mouse and KDE's settings named.
    for (const Case& c : {Case{{"--apply-profile", "1"}, 1},
                          Case{{"--simulate-mouse", "--desktop-settings=kde", "--apply-profile", "1"}, 0}}) {
        const auto started = std::chrono::steady_clock::now();
        OrbaxProcess orbax(install, c.arguments, {bus.Address(), "XDG_CURRENT_DESKTOP=KDE"});
        ASSERT_TRUE(orbax.WaitForExit(5s)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(orbax.ExitCode(), c.code) << orbax.Stderr().toStdString();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    }
}

// Every end removes the instance's socket and the simulated mouse's.
TEST(InstanceEnds, SigtermUnplugAndAStartWithoutMouseLeaveNoSocket)
{
    OrbaxInstall install;
    for (const char* end : {"sigterm", "unplug"}) {
        OrbaxProcess orbax(install, Simulated(install));
        SimConsole console(install.SocketPath());
        ASSERT_TRUE(console.Connect(START_TIMEOUT));
        ASSERT_TRUE(WaitForApply(console));
        EXPECT_TRUE(fs::is_socket(InstanceSocket(install.RuntimeDir())));
        if (std::string(end) == "sigterm")
            orbax.Terminate();
        else
            console.Send("unplug");
        ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT)) << end;
        EXPECT_FALSE(fs::exists(fs::symlink_status(InstanceSocket(install.RuntimeDir())))) << end;
        EXPECT_FALSE(fs::exists(fs::symlink_status(install.SocketPath()))) << end;
    }
    OrbaxProcess absent(install, Simulated(install) << "--sim-absent");
    ASSERT_TRUE(absent.WaitForExit(START_TIMEOUT));
    EXPECT_FALSE(fs::exists(fs::symlink_status(InstanceSocket(install.RuntimeDir()))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(install.SocketPath())));
}

// One settings folder, two environments: the start without XDG_RUNTIME_DIR finds the
// first through the settings folder's lock and shows it instead of running beside it.
TEST(InstanceStarts, WithAndWithoutRuntimeDirOnOneSettingsFolder_OneRuns)
{
    OrbaxInstall install;
    TempFolder temp;
    OrbaxProcess first(install, Simulated(install));
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(WaitForApply(console));

    OrbaxProcess second(install, Simulated(install, "second.sock"), {"XDG_RUNTIME_DIR=", "TMPDIR=" + Q(temp.Path())});
    ASSERT_TRUE(second.WaitForExit(START_TIMEOUT));
    EXPECT_EQ(second.ExitCode(), 0) << second.Stderr().toStdString();
    EXPECT_FALSE(fs::exists(install.SocketPath("second.sock")));
    EXPECT_TRUE(first.IsRunning());
}

// A start while the running one ends waits for it, then runs: never nothing running.
TEST(InstanceStarts, DuringThePreviousOnesEnd_WaitsAndThenRuns)
{
    OrbaxInstall install;
    for (int round = 0; round < 3; ++round) {
        OrbaxProcess first(install, Simulated(install));
        SimConsole console(install.SocketPath());
        ASSERT_TRUE(console.Connect(START_TIMEOUT));
        ASSERT_TRUE(WaitForApply(console));
        first.Terminate();
        OrbaxProcess second(install, Simulated(install, "second.sock"));
        ASSERT_TRUE(first.WaitForExit(START_TIMEOUT));
        SimConsole next(install.SocketPath("second.sock"));
        const bool runs = next.Connect(START_TIMEOUT);
        EXPECT_TRUE(runs) << "round " << round << ": " << second.Stderr().toStdString();
        if (!runs)
            return;
        EXPECT_TRUE(WaitForApply(next));
        EXPECT_TRUE(second.IsRunning());
        second.Terminate();
        ASSERT_TRUE(second.WaitForExit(START_TIMEOUT));
    }
}

// 1,100 connections held open under a limit of 1,024 descriptors: the channel keeps 16,
// the rest are told and closed, nothing spins, and a DPI switch of the mouse is saved.
TEST(InstanceChannel, HeldConnectionsFloodsAndLongLines_CostNothingTheMouseNeeds)
{
    if (SANITIZED_BUILD)
        GTEST_SKIP() << "the sanitizer runtime in the program needs free descriptors of its own";
    OrbaxInstall install;
    ASSERT_TRUE(WriteIniString(install.ConfigFile(), "Init", "CurConfig", "1"));
    ASSERT_TRUE(WriteIniString(install.ConfigFile(), "Config1", "K5", "6")); // DPI switch
    ASSERT_TRUE(WriteIniString(install.ConfigFile(), "Config1", "DPI_LEVEL", "0"));
    OrbaxProcess orbax("prlimit", QStringList{"--nofile=1024", BUILT, "--app-folder", Q(install.Folder())} + Simulated(install),
                       {"XDG_RUNTIME_DIR=" + Q(install.RuntimeDir())});
    SimConsole console(install.SocketPath());
    ASSERT_TRUE(console.Connect(START_TIMEOUT));
    ASSERT_TRUE(WaitForApply(console));
    const qint64 pid = orbax.Pid(); // prlimit runs it in its own process

    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < 1300) {
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    const QString socket = Q(InstanceSocket(install.RuntimeDir()));
    std::vector<LocalClient> held;
    for (int i = 0; i < 1100; ++i)
        if (auto client = LocalClient::Connect(socket, 1s))
            held.push_back(std::move(*client));
    EXPECT_EQ(held.size(), 1100u);
    std::this_thread::sleep_for(500ms);
    const double cpuBefore = CpuSeconds(pid);
    std::this_thread::sleep_for(1s);
    EXPECT_LT(CpuSeconds(pid) - cpuBefore, 0.3) << "the channel spun";

    console.Send("press " + std::to_string(BUTTON_K5) + " 2");
    console.Send("release " + std::to_string(BUTTON_K5));
    EXPECT_TRUE(WaitForIniValue(install.ConfigFile(), "Config1", "DPI_LEVEL", "2", 5s));
    held.clear();

    // A 10 MB line: one error line, the connection ends, and the program answers at once.
    auto client = LocalClient::Connect(socket, 1s);
    ASSERT_TRUE(client);
    client->Send(std::string(10 * 1024 * 1024, 'x'), 5s);
    const auto answer = client->ReadLine(5s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->rfind("error line too long", 0), 0u) << *answer;
    EXPECT_FALSE(client->ReadLine(2s)) << "the connection should have ended";

    const auto asked = std::chrono::steady_clock::now();
    OrbaxProcess apply(install, {"--apply-profile", "2"});
    ASSERT_TRUE(apply.WaitForExit(START_TIMEOUT));
    EXPECT_EQ(apply.ExitCode(), 0) << apply.Stderr().toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 3s);
}

// What another user made at the socket's place is refused with a message, never obeyed.
// Run as root, "nobody" stands for the other user.
TEST(InstanceStarts, AnotherUsersFolderOrSocket_IsRefusedWithAMessage)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    OrbaxInstall install;
    TempFolder temp;
    const fs::path folder = temp.Path() / ("orbax-" + std::to_string(::geteuid()));
    fs::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    OrbaxProcess orbax(install, Simulated(install), {"XDG_RUNTIME_DIR=", "TMPDIR=" + Q(temp.Path())});
    ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
    EXPECT_EQ(orbax.ExitCode(), 1);
    EXPECT_TRUE(orbax.Stderr().contains("belongs to another user")) << orbax.Stderr().toStdString();
    EXPECT_FALSE(fs::exists(install.SocketPath()));

    // Another user's socket in the user's own runtime folder.
    fs::create_directories(install.RuntimeDir() / "orbax");
    {
        LocalServer server;
        ASSERT_TRUE(server.Listen(Q(InstanceSocket(install.RuntimeDir()))));
        fs::create_hard_link(InstanceSocket(install.RuntimeDir()), install.RuntimeDir() / "orbax" / "kept");
    }
    fs::rename(install.RuntimeDir() / "orbax" / "kept", InstanceSocket(install.RuntimeDir()));
    ASSERT_EQ(::lchown(InstanceSocket(install.RuntimeDir()).c_str(), 65534, 65534), 0);
    OrbaxProcess again(install, Simulated(install));
    ASSERT_TRUE(again.WaitForExit(START_TIMEOUT));
    EXPECT_EQ(again.ExitCode(), 1);
    EXPECT_TRUE(again.Stderr().contains("socket of another user")) << again.Stderr().toStdString();
}

// A config.ini the user made read-only stays as it is (same file, same bytes), a link to
// nothing stays a link; each time the user hears once why the settings were not saved.
TEST(RefusedSaves, ReadOnlyOrDanglingConfigIsKeptAndTheUserIsToldOnce)
{
    auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
            ++n;
        return n;
    };
    struct Case {
        const char* what;
        std::function<void(const OrbaxInstall&)> make;
        const char* reason;
        const char* window; // in the window's language: a link to nothing leaves the desktop's
    };
    const Case cases[] = {
        {"read-only",
         [](const OrbaxInstall& install) {
             fs::permissions(install.ConfigFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "is read-only", "The settings could not be saved"},
        {"link to nothing",
         [](const OrbaxInstall& install) {
             fs::remove(install.ConfigFile());
             fs::create_symlink(install.Folder() / "gone.ini", install.ConfigFile());
         },
         "link to nothing", SessionWantsEnglish() ? "The settings could not be saved" : "设置无法保存"},
    };
    for (const Case& c : cases) {
        OrbaxInstall install;
        ASSERT_TRUE(WriteIniString(install.ConfigFile(), "Init", "VER_SEL", "1"));
        c.make(install);
        struct stat before {};
        ::lstat(install.ConfigFile().c_str(), &before);
        const std::string bytes = fs::is_regular_file(install.ConfigFile()) ? TempFolder::Read(install.ConfigFile()) : "";

        OrbaxProcess orbax(install, Simulated(install));
        SimConsole console(install.SocketPath());
        ASSERT_TRUE(console.Connect(START_TIMEOUT)) << c.what;
        ASSERT_TRUE(WaitForApply(console)) << c.what;
        // The start's apply saved (or tried to); each apply asked for tries again.
        for (const char* profile : {"2", "3"}) {
            OrbaxProcess apply(install, {"--apply-profile", profile});
            ASSERT_TRUE(apply.WaitForExit(START_TIMEOUT));
        }
        console.Drain(300ms);
        orbax.Terminate();
        ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
        const std::string err = orbax.Stderr().toStdString();

        struct stat after {};
        ::lstat(install.ConfigFile().c_str(), &after);
        EXPECT_EQ(before.st_ino, after.st_ino) << c.what;
        EXPECT_EQ(before.st_mode, after.st_mode) << c.what;
        if (!bytes.empty()) {
            EXPECT_EQ(TempFolder::Read(install.ConfigFile()), bytes) << c.what;
        }
        EXPECT_EQ(count(err, "orbax: the settings could not be saved: "), 1u) << c.what << "\n" << err;
        EXPECT_EQ(count(err, std::string("orbax: message [orbax]: ") + c.window), 1u) << c.what << "\n" << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

// The first start of an installed copy on a 16 KiB settings file system: each file is
// seeded whole or not at all, the user hears of it, and once there is room a later
// start seeds what is missing.
TEST(FirstStart, SeedingOnAFullDiskLeavesNoBrokenFileAndALaterStartCompletesIt)
{
    TempFolder prefix, config, runtime;
    QProcess installer;
    installer.start("cmake", {"--install", ORBAX_BINARY_DIR, "--prefix", Q(prefix.Path())});
    ASSERT_TRUE(installer.waitForFinished(60000));
    ASSERT_EQ(installer.exitCode(), 0);
    const fs::path settings = config.Path() / "orbax";
    fs::create_directories(settings);
    if (::mount("tmpfs", settings.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{settings};

    const QString program = Q(prefix.Path() / "bin" / "orbax");
    // An English session: the seeded copy then keeps the shipped file's language.
    const QStringList environment{"XDG_CONFIG_HOME=" + Q(config.Path()), "XDG_RUNTIME_DIR=" + Q(runtime.Path()),
                                  "LC_ALL=C.UTF-8"};
    const fs::path shipped = prefix.Path() / "share" / "orbax";
    auto wholeOrMissing = [&] {
        for (const char* name : {"config.ini", "Macro_CN.dat", "Macro_EN.dat"}) {
            if (fs::exists(settings / name)) {
                EXPECT_EQ(TempFolder::Read(settings / name), TempFolder::Read(shipped / name)) << name;
            }
        }
    };
    {
        OrbaxProcess orbax(program, {"--show-profile", "1"}, environment);
        ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
        EXPECT_TRUE(orbax.Stderr().contains("could not be set up")) << orbax.Stderr().toStdString();
    }
    wholeOrMissing();

    ASSERT_EQ(::mount("tmpfs", settings.c_str(), "tmpfs", MS_REMOUNT, "size=1m"), 0);
    OrbaxProcess orbax(program, {"--show-profile", "1"}, environment);
    ASSERT_TRUE(orbax.WaitForExit(START_TIMEOUT));
    EXPECT_FALSE(orbax.Stderr().contains("could not be set up")) << orbax.Stderr().toStdString();
    for (const char* name : {"config.ini", "Macro_CN.dat", "Macro_EN.dat"})
        EXPECT_TRUE(fs::exists(settings / name)) << name;
    wholeOrMissing();
}
