// SPDX-License-Identifier: GPL-2.0-or-later
// A headless GNOME Shell of the test's own (see HeadlessGnomeShell.h).
#include "HeadlessGnomeShell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <vector>

#include "PollUntil.h"
#include "TiedChild.h"

using namespace std::chrono_literals;

namespace {

constexpr auto START_TIMEOUT = 60s;

// Xwayland wants a /tmp/.X11-unix of mode 1777, and with /run/systemd present the Shell
// asks logind on the system bus: a mount namespace of its own gets a fresh one of the
// first and an empty second, and the Shell its own buses. The Shell's end ends the buses.
constexpr char SCRIPT[] = R"(set -eu
mkdir -p /tmp/.X11-unix
mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
if [ -d /run/systemd ]; then mount -t tmpfs tmpfs /run/systemd; fi
bus() { dbus-daemon "$@" --fork --print-address=1 --print-pid=1; }
set -- $(bus --config-file="$ROOT/system.conf")
export DBUS_SYSTEM_BUS_ADDRESS=$1; system=$2
set -- $(bus --session --address="unix:tmpdir=$ROOT")
export DBUS_SESSION_BUS_ADDRESS=$1; session=$2
printf '%s\n' "$DBUS_SESSION_BUS_ADDRESS" > "$ROOT/bus.tmp" && mv "$ROOT/bus.tmp" "$ROOT/bus"
gnome-shell --headless --wayland --virtual-monitor 1280x800 &
shell=$!
trap 'kill $shell' TERM
wait $shell || wait $shell || true
kill $session $system
)";

constexpr char SYSTEM_BUS[] = R"(<busconfig>
  <type>system</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)";

// The Shell answers on its bus before it has looked for extensions: a marker extension
// of the test's own tells when it has.
constexpr char MARKER_UUID[] = "orbax-test-marker@orbax.org";

void InstallMarker(const std::filesystem::path& extensions)
{
    const auto folder = extensions / MARKER_UUID;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "metadata.json") << R"({"uuid": ")" << MARKER_UUID
                                            << R"(", "name": "marker", "description": "marker", "shell-version": ["43"]})";
    std::ofstream(folder / "extension.js") << "function init() { return { enable() {}, disable() {} }; }\n";
}

bool ShellKnowsItsExtensions(const std::string& address)
{
    const QString name = QStringLiteral("gnome-shell-probe");
    bool known = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address), name);
        QDBusMessage call = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                           "org.gnome.Shell.Extensions", "GetExtensionInfo");
        call.setArguments({QLatin1String(MARKER_UUID)});
        const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
        known = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                && QDBusReply<QVariantMap>(reply).value().contains(QStringLiteral("uuid"));
    }
    QDBusConnection::disconnectFromBus(name);
    return known;
}

} // namespace

HeadlessGnomeShell::HeadlessGnomeShell()
{
    for (const char* folder : {"home", "config", "data", "runtime"})
        std::filesystem::create_directories(m_Folder.Path() / folder);
    std::filesystem::permissions(m_Folder.Path() / "runtime", std::filesystem::perms::owner_all);
    std::ofstream(m_Folder.Path() / "system.conf") << SYSTEM_BUS;
}

HeadlessGnomeShell::~HeadlessGnomeShell() { Stop(); }

bool HeadlessGnomeShell::Start()
{
    Stop();
    m_Error.clear();
    if (::access("/usr/bin/gnome-shell", X_OK) != 0) {
        m_Error = "gnome-shell is not installed (package gnome-shell; make test installs it)";
        return false;
    }
    const auto root = m_Folder.Path();
    std::filesystem::remove(root / "bus");
    InstallMarker(ExtensionsFolder());
    const std::vector<std::string> environment = {
        "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
        "ROOT=" + root.string(),
        "HOME=" + (root / "home").string(),
        "XDG_CONFIG_HOME=" + ConfigHome().string(),
        "XDG_DATA_HOME=" + (root / "data").string(),
        "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
        "XDG_CURRENT_DESKTOP=GNOME",
        "XDG_SESSION_TYPE=wayland",
    };
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    // A session of its own: what the Shell signals to its process group stays there.
    const char* argv[] = {"setsid", "unshare", "-m", "--propagation", "private", "sh", "-c", SCRIPT, nullptr};
    m_pid = StartTiedChild(const_cast<char* const*>(argv), envp.data(), [] {
        // The script ends the Shell on SIGTERM, which a test may ignore for itself.
        ::signal(SIGTERM, SIG_DFL);
        // The Shell's many lines would bury the test's own.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    });
    if (m_pid < 0) {
        m_Error = "unshare could not be started";
        return false;
    }
    const bool ready = PollUntil(
        [&] {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return true;
            }
            std::ifstream file(root / "bus");
            std::string address;
            return std::getline(file, address) && ShellKnowsItsExtensions(address) && (m_BusAddress = address, true);
        },
        START_TIMEOUT, 500ms);
    if (m_pid < 0 || !ready || m_BusAddress.empty()) {
        m_Error = m_pid < 0 ? "GNOME Shell ended at its start (no mount namespace, or it cannot run here)"
                            : "GNOME Shell did not load its extensions within a minute";
        Stop();
        return false;
    }
    return true;
}

void HeadlessGnomeShell::Stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    m_BusAddress.clear();
}
