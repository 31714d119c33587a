// SPDX-License-Identifier: GPL-2.0-or-later
// The focused window of a KDE Plasma session, from our KWin script (see KdeFocusSource.h).
#include "platform/focus/KdeFocusSource.h"

#include <QDBusMessage>
#include <QSaveFile>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>


namespace {

// Gets focus changes out of KWin by running a script inside it. Start checks the bus and the
// folder, writes the script and publishes our bus service, which takes the listener. The rest is a
// chain of asynchronous replies, each starting the next step: name owned, isScriptLoaded,
// unloadScript if needed, loadScript, run. A step that fails ends the chain in Trouble, except the
// unload, whose reply is ignored. The destructor undoes the work by m_bLoadAsked and m_script.
const QString KWIN_SERVICE = QStringLiteral("org.kde.KWin");
const QString SCRIPTING_PATH = QStringLiteral("/Scripting");
const QString SCRIPTING_INTERFACE = QStringLiteral("org.kde.kwin.Scripting");

QDBusMessage ScriptingCall(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(KWIN_SERVICE, SCRIPTING_PATH, SCRIPTING_INTERFACE, method);
    call.setArguments(arguments);
    return call;
}

QDBusMessage UnloadCall()
{
    return ScriptingCall(QStringLiteral("unloadScript"), {QLatin1String(KWIN_FOCUS_PLUGIN)});
}

// KWin reads the script from a path we name; only a folder of the user's own that
// nobody else may enter keeps another user from swapping it.
bool UsableFolder(const std::filesystem::path& folder, std::string& reason)
{
    ::mkdir(folder.c_str(), 0700);
    struct stat status {};
    // lstat does not follow links, so a symbolic link in the folder's place is refused too. The
    // mkdir result needs no check, because a folder that already exists is fine and one that could
    // not be made fails here.
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        reason = folder.string() + " is not a folder";
        return false;
    }
    // The mask keeps the group and other bits: mode 0700 gives 0 and passes, 0750 gives 050 and is
    // refused.
    if (status.st_uid != ::getuid() || (status.st_mode & 077) != 0) {
        reason = folder.string() + " is not the user's own (owner only)";
        return false;
    }
    return true;
}

} // namespace

const std::string& KWinFocusScript()
{
    // The raw string is closed and reopened around each constant, so the script calls the same bus
    // name, path and interface that the C++ side is built with. It is put together once, at the
    // first call.
    static const std::string script = std::string(R"(// Written by the ORBAX mouse utility: tells it which application has the focus.
function text(value) {
    if (value === undefined || value === null)
        return "";
    // KWin 5 hands byte arrays (resourceClass, resourceName) over as ArrayBuffer.
    if (value instanceof ArrayBuffer)
        return String.fromCharCode.apply(null, new Uint8Array(value));
    return String(value);
}

function report(window) {
    // No window (an empty desktop) is told as empty ids: the user's own profile goes back.
    if (!window)
        window = {};
    callDBus(")") + FOCUS_BUS_NAME + R"(", ")" + FOCUS_OBJECT_PATH + R"(", ")" + FOCUS_INTERFACE +
                                          R"(", "WindowFocused",
             text(window.desktopFileName), text(window.resourceClass), text(window.resourceName));
}

if (workspace.windowActivated) {
    workspace.windowActivated.connect(report);
    report(workspace.activeWindow);
} else {
    workspace.clientActivated.connect(report);
    report(workspace.activeClient);
}
)";
    return script;
}

std::filesystem::path KWinScriptFolder(const DesktopSession& session)
{
    return session.runtimeDir.empty() ? std::filesystem::path() : std::filesystem::path(session.runtimeDir) / "orbax";
}

KdeFocusSource::KdeFocusSource(std::filesystem::path folder, const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus), m_folder(std::move(folder))
{
}

KdeFocusSource::~KdeFocusSource()
{
    // This call blocks because no object is left afterwards to take a reply. The flag is set when
    // the load is sent, so a script whose load was not answered yet is unloaded as well.
    if (m_bLoadAsked)
        m_bus.call(UnloadCall(), QDBus::Block, FOCUS_CALL_TIMEOUT_MS);
    // Empty unless Start got as far as writing the file. A failed removal is ignored, as a
    // destructor has nobody to tell.
    if (!m_script.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_script, ignored);
    }
}

bool KdeFocusSource::Start(Listener listener, std::string& reason)
{
    if (!m_bus.isConnected()) {
        reason = "no session bus";
        return false;
    }
    if (m_folder.empty()) {
        reason = "no XDG_RUNTIME_DIR for the KWin script";
        return false;
    }
    if (!UsableFolder(m_folder, reason))
        return false;
    const auto script = m_folder / (std::string(KWIN_FOCUS_PLUGIN) + ".js");
    // Whole or not at all: KWin never reads half a script.
    QSaveFile file(QString::fromStdString(script.string()));
    const std::string& text = KWinFocusScript();
    // A short write counts as a failure. The text reaches the final name only at commit, so an
    // early return leaves an older file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        reason = "cannot write " + script.string() + ": " + file.errorString().toStdString();
        return false;
    }
    // Set before Publish, since LoadScript reads it from the callbacks.
    m_script = script;
    // The source is the service's parent, so Qt deletes the service with it.
    auto* service = new FocusBusService(m_bus, KWIN_SERVICE, std::move(listener), this);
    return service->Publish(reason, [this](bool owned, const std::string& why) {
        if (!owned)
            return Trouble(why);
        // A script of ours that a killed run left loaded would report twice, and the
        // load of a plugin name already taken fails: it goes first.
        CallAsync(m_bus, ScriptingCall(QStringLiteral("isScriptLoaded"), {QLatin1String(KWIN_FOCUS_PLUGIN)}), this,
                  [this](const QDBusMessage& loaded) {
                      if (loaded.type() != QDBusMessage::ReplyMessage)
                          return Trouble("KWin did not answer: " + loaded.errorMessage().toStdString());
                      // An empty reply gives an invalid QVariant, which reads as false, so the
                      // script is then loaded directly.
                      if (!loaded.arguments().value(0).toBool())
                          return LoadScript();
                      // Loading waits for the unload's reply, so the plugin name is free by then.
                      // An error reply is passed over: if the name is still taken, the load
                      // reports it.
                      CallAsync(m_bus, UnloadCall(), this, [this](const QDBusMessage&) { LoadScript(); });
                  });
    });
}

void KdeFocusSource::LoadScript()
{
    m_bLoadAsked = true;
    CallAsync(m_bus,
              ScriptingCall(QStringLiteral("loadScript"),
                            {QString::fromStdString(m_script.string()), QLatin1String(KWIN_FOCUS_PLUGIN)}),
              this, [this](const QDBusMessage& reply) {
                  // toInt sets number to false when the reply carries no integer. Without that
                  // check a missing id would read as 0, which is a valid one.
                  bool number = false;
                  const int id = reply.arguments().value(0).toInt(&number);
                  if (reply.type() != QDBusMessage::ReplyMessage || !number || id < 0)
                      return Trouble("KWin did not load the script " + m_script.string() + ": " +
                                     reply.errorMessage().toStdString());
                  // Starts with the KWin 6 path; RunScript falls back by itself.
                  RunScript(id, false);
              });
}

void KdeFocusSource::RunScript(int id, bool kwin5Path)
{
    // KWin 6 exports a loaded script as /Scripting/Script<N>, KWin 5 as /<N>.
    const QString path = kwin5Path ? QStringLiteral("/%1").arg(id) : QStringLiteral("/Scripting/Script%1").arg(id);
    const QDBusMessage run =
        QDBusMessage::createMethodCall(KWIN_SERVICE, path, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"));
    // Any error on the first path leads to one more try on the other. Script 3 is run at
    // /Scripting/Script3, then at /3; there kwin5Path is true, so a second error ends in Trouble.
    CallAsync(m_bus, run, this, [this, id, kwin5Path](const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ReplyMessage)
            return;
        if (!kwin5Path)
            return RunScript(id, true);
        Trouble("KWin did not run the script: " + reply.errorMessage().toStdString());
    });
}

void KdeFocusSource::Trouble(const std::string& what) { Tell({FocusSourceNews::Kind::Trouble, "kde: " + what}); }
