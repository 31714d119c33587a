// SPDX-License-Identifier: GPL-2.0-or-later
// A headless sway of the test's own (see HeadlessSway.h).
#include "HeadlessSway.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "CoreApplication.h"

// Runs a private sway process and answers a test's questions about it through command-line tools.
// The constructor writes a config into a temporary folder, spawns sway with a filtered
// environment, then polls that folder until the Wayland socket, the IPC socket and Xwayland's
// display have all appeared; a failure ends up in the error string instead of an exception. From
// then on, window queries and commands go through swaymsg and pictures through grim, both started
// by one helper that points them at this compositor. The process id is the shared state: it is
// positive only while there is a child still to be signalled and reaped.
extern char** environ;

using namespace std::chrono_literals;

namespace {

// The timeout message in the constructor spells out 10 s, so the two must change together.
constexpr auto START_TIMEOUT = 10s;

// The test's own session: the windows float (as on GNOME and KDE) without borders, and
// sway reports Xwayland's display through a file once it has one.
std::string SwayConfig(const std::filesystem::path& displayFile)
{
    // BACKGROUND carries an alpha byte, which the mask removes: 0xFF20A060 becomes "#20A060",
    // eight bytes with the terminator.
    char background[16];
    std::snprintf(background, sizeof background, "#%06X", HeadlessSway::BACKGROUND & 0xFFFFFF);
    return "output HEADLESS-1 resolution " + std::to_string(HeadlessSway::WIDTH) + "x"
           + std::to_string(HeadlessSway::HEIGHT) + " position 0 0 bg " + background + " solid_color\n"
           + "xwayland enable\n"
             "default_border none\n"
             "default_floating_border none\n"
             "focus_follows_mouse no\n"

             "for_window [title=\".*\"] floating enable\n"
             "exec printenv DISPLAY > "
           + displayFile.string() + "\n";
}

// Returns the bare file name, not a path. An empty suffix matches any ending, and with several
// matches the directory's unspecified order decides.
std::string FirstWithPrefix(const std::filesystem::path& folder, const std::string& prefix, const std::string& suffix)
{
    // With the error code a folder that cannot be read yields no entries rather than an exception,
    // so the caller just polls again.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() >= suffix.size()
            && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return name;
    }
    return {};
}

// The window with this title, depth first through the tiled and floating children.
std::optional<QJsonObject> FindWindowNode(const QJsonObject& node, const QString& title)
{
    // Sway's outputs, workspaces and plain containers have names too; only a node for a real
    // window carries a pid.
    if (node.value("name").toString() == title && node.contains("pid"))
        return node;
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(children).toArray())
            if (auto found = FindWindowNode(child.toObject(), title))
                return found;
    }
    return std::nullopt;
}

// Nothing of a desktop the tests may run in leaks into the compositor.
bool FromOutsideSession(const std::string& variable)
{
    // The match is anchored at the start and includes the equals sign, so "DISPLAY=" does not
    // catch "WAYLAND_DISPLAY=" and each variable needs its own entry.
    for (const char* name : {"WAYLAND_DISPLAY=", "DISPLAY=", "SWAYSOCK=", "XDG_RUNTIME_DIR="})
        if (variable.rfind(name, 0) == 0)
            return true;
    return false;
}

QRect RectOf(const QJsonValue& value)
{
    // A missing object or key reads as 0, giving an empty rectangle.
    const QJsonObject r = value.toObject();
    return {r.value("x").toInt(), r.value("y").toInt(), r.value("width").toInt(), r.value("height").toInt()};
}

} // namespace

HeadlessSway::HeadlessSway()
{
    EnsureCoreApplication();
    const auto runtime = m_Folder / "run";
    std::filesystem::create_directories(runtime);
    // A runtime directory is expected to be accessible to its owner alone.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    const auto displayFile = m_Folder / "xdisplay";
    TempFolder::Write(m_Folder / "sway.cfg", SwayConfig(displayFile));

    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!FromOutsideSession(*entry))
            variables.emplace_back(*entry);
    for (const std::string& extra : {"XDG_RUNTIME_DIR=" + runtime.string(), std::string("WLR_BACKENDS=headless"),
                                    std::string("WLR_LIBINPUT_NO_DEVICES=1"), std::string("WLR_RENDERER=pixman"),
                                    std::string("WLR_HEADLESS_OUTPUTS=1")})
        variables.push_back(extra);
    // These pointers lead into the strings of variables, which must not grow or change until the
    // spawn is done.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    // Sway refuses to run as root (it could not drop the rights for good); a user
    // namespace of its own, where root is an ordinary user, is enough for a headless
    // session. The user is mapped, so Xwayland may switch to it to run xkbcomp.
    const std::string config = (m_Folder / "sway.cfg").string();
    // As root this becomes "unshare --map-user=1000 --map-group=1000 sway -c <config>", otherwise
    // it starts at "sway". The config string has to outlive the spawn, as only its pointer is
    // stored.
    std::vector<const char*> argv;
    if (::geteuid() == 0)
        argv = {"unshare", "--map-user=1000", "--map-group=1000"};
    for (const char* arg : {"sway", "-c", config.c_str()})
        argv.push_back(arg);
    argv.push_back(nullptr);
    const std::string log = (m_Folder / "sway.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the open: stderr is duplicated from stdout once that already leads to the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawnp(&m_pid, argv[0], &actions, nullptr, const_cast<char**>(argv.data()), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, and the pid is unspecified after a failure,
    // hence the reset.
    if (spawned != 0) {
        m_pid = -1;
        m_Error = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG gives 0 while sway runs. Once it returns the pid the child is reaped and the
        // number may be reused, so it is forgotten before the destructor could signal it.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_Error = "sway ended at its start: " + TempFolder::Read(log);
            return;
        }
        // The lock file "wayland-1.lock" shares the prefix and may be listed first; cutting its
        // five last characters gives the socket's name, "wayland-1".
        m_WaylandName = FirstWithPrefix(runtime, "wayland-", "");
        if (m_WaylandName.ends_with(".lock"))
            m_WaylandName.resize(m_WaylandName.size() - 5);
        const std::string ipc = FirstWithPrefix(runtime, "sway-ipc.", ".sock");
        std::string display = TempFolder::Read(displayFile);
        // The shell creates the display file before printenv writes to it; the closing newline
        // shows that the value is complete, as in ":0\n", which is stored as ":0".
        if (!m_WaylandName.empty() && !ipc.empty() && display.ends_with('\n')) {
            display.pop_back();
            m_XDisplay = display;
            m_SwaySocket = (runtime / ipc).string();
            break;
        }
        std::this_thread::sleep_for(50ms);
    }
    // The socket is set only when everything was found, so empty here means the deadline passed.
    // Sway may still be running then, and the destructor ends it.
    if (m_SwaySocket.empty())
        m_Error = "sway did not come up within 10 s: " + TempFolder::Read(log);
    else if (m_XDisplay.empty())
        m_Error = "sway runs without Xwayland (is the xwayland package installed?)";
}

HeadlessSway::~HeadlessSway()
{
    // Waiting for the exit also keeps the folder, a member destroyed after this body, in place
    // until sway is gone.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void HeadlessSway::Kill()
{
    // Makes a second call harmless: kill with -1 would signal every process the user may signal.
    if (m_pid <= 0)
        return;
    // unshare runs sway in its own place (no fork): the pid is the compositor's.
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

std::string HeadlessSway::WaylandSocket() const { return (m_Folder / "run" / m_WaylandName).string(); }

std::string HeadlessSway::RuntimeDir() const { return (m_Folder / "run").string(); }

// Blocks for up to five seconds. A program that cannot start, times out, crashes or exits non-zero
// sets ok to false, and whatever it printed is returned regardless.
QByteArray HeadlessSway::Run(const QString& program, const QStringList& arguments, bool* ok)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WAYLAND_DISPLAY", QString::fromStdString(WaylandSocket()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((m_Folder / "run").string()));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    const bool done = process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0;
    if (ok)
        *ok = done;
    return process.readAllStandardOutput();
}

std::optional<QRect> HeadlessSway::VisibleWindow(const QString& title)
{
    const QByteArray tree = Run("swaymsg", {"-s", QString::fromStdString(m_SwaySocket), "-r", "-t", "get_tree"});
    // If swaymsg fails, its output parses to an empty object and no window is found.
    const auto node = FindWindowNode(QJsonDocument::fromJson(tree).object(), title);
    if (!node || !node->value("visible").toBool())
        return std::nullopt;
    const QRect outer = RectOf(node->value("rect"));
    const QRect inner = RectOf(node->value("window_rect"));
    // window_rect is relative to rect: an outer corner at (100, 50) and an inner one at (2, 3) put
    // the content at (102, 53).
    return QRect(outer.topLeft() + inner.topLeft(), inner.size());
}

std::optional<QRect> HeadlessSway::WaitForWindow(const QString& title, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Looks at least once, even with a zero timeout; a slow query can run past the deadline.
    do {
        if (const auto rect = VisibleWindow(title))
            return rect;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool HeadlessSway::Command(const QString& command)
{
    bool ok = false;
    Run("swaymsg", {"-s", QString::fromStdString(m_SwaySocket), command}, &ok);
    return ok;
}

bool HeadlessSway::WindowCommand(const QString& title, const QString& command)
{
    // The title lands in an anchored regular expression, so special characters in it act as such.
    // "Demo" with "move scratchpad" gives [title="^Demo$"] move scratchpad. Filling both places in
    // one call keeps a "%2" inside the title from being replaced.
    return Command(QStringLiteral("[title=\"^%1$\"] %2").arg(title, command));
}

QImage HeadlessSway::Screenshot()
{
    const QString file = QString::fromStdString((m_Folder / "screen.png").string());
    bool ok = false;
    Run("grim", {"-t", "png", file}, &ok);
    // Each call reuses the same file, so checking ok keeps an earlier picture from being returned
    // when grim fails.
    return ok ? QImage(file).convertToFormat(QImage::Format_RGB32) : QImage();
}
