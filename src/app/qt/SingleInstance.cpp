// One running utility per user (see SingleInstance.h).
#include "app/qt/SingleInstance.h"

#include <QDir>
#include <QtGlobal>
#include <unistd.h>

#include "config/ProfileConfig.h"
#include "device/ipc/LocalSocket.h"

namespace {
constexpr char MUTEX_NAME[] = "CZEK_DUrudaApp";
constexpr char SHOW_REQUEST[] = "show\n";
constexpr char APPLY_REQUEST[] = "apply "; // + profile number and a newline
constexpr char APPLIED_ANSWER[] = "applied\n";
constexpr char REFUSED_ANSWER[] = "refused\n";
constexpr std::chrono::milliseconds CONNECT_TIMEOUT{1000};
// An apply sends 13 reports and writes the settings file: well under this.
constexpr std::chrono::milliseconds APPLY_TIMEOUT{5000};
} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

QString SingleInstance::ServerName()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QDir(runtimeDir).exists())
        return QDir(runtimeDir).filePath(QLatin1String(MUTEX_NAME));
    return QDir::temp().filePath(QStringLiteral("%1-%2").arg(QLatin1String(MUTEX_NAME)).arg(getuid()));
}

bool SingleInstance::Claim()
{
    if (AskRunningInstanceToShow())
        return false;
    if (Listen())
        return true;
    // Listening failed: either another start won the race a moment ago, or a crashed
    // instance left its socket behind. Only a second failed connect proves the latter.
    if (AskRunningInstanceToShow())
        return false;
    LocalServer::RemoveSocket(ServerName());
    return Listen();
}

bool SingleInstance::Listen()
{
    delete m_pServer;
    // Only this user may ask us to show the window.
    m_pServer = new LocalServer(this);
    if (!m_pServer->Listen(ServerName())) {
        delete m_pServer;
        m_pServer = nullptr;
        return false;
    }
    connect(m_pServer, &LocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return true;
}

bool SingleInstance::AskRunningInstanceToShow()
{
    std::optional<LocalClient> client = LocalClient::Connect(ServerName(), CONNECT_TIMEOUT);
    if (!client)
        return false;
    client->Send(SHOW_REQUEST, CONNECT_TIMEOUT);
    return true;
}

SingleInstance::ApplyAnswer SingleInstance::AskRunningInstanceToApply(int profile)
{
    std::optional<LocalClient> client = LocalClient::Connect(ServerName(), CONNECT_TIMEOUT);
    if (!client)
        return ApplyAnswer::NoInstance;
    client->Send(APPLY_REQUEST + std::to_string(profile) + '\n', CONNECT_TIMEOUT);
    const std::optional<std::string> answer = client->ReadLine(APPLY_TIMEOUT);
    return answer && *answer + '\n' == APPLIED_ANSWER ? ApplyAnswer::Applied : ApplyAnswer::Refused;
}

void SingleInstance::OnNewConnection()
{
    while (LocalConnection* socket = m_pServer->NextPendingConnection()) {
        connect(socket, &LocalConnection::disconnected, socket, &QObject::deleteLater);
        auto readRequests = [this, socket] {
            while (socket->CanReadLine()) {
                const QByteArray line = socket->ReadLine();
                if (line == SHOW_REQUEST) {
                    emit showRequested();
                } else if (line.startsWith(APPLY_REQUEST)) {
                    // Checked again here: the peer is any program of this user.
                    bool ok = false;
                    const int profile = line.mid(sizeof APPLY_REQUEST - 1).trimmed().toInt(&ok);
                    const bool valid = ok && profile >= 1 && profile <= PROFILE_COUNT && m_ApplyHandler;
                    if (valid)
                        m_ApplyHandler(profile);
                    socket->Write(valid ? APPLIED_ANSWER : REFUSED_ANSWER);
                }
            }
        };
        connect(socket, &LocalConnection::readyRead, this, readRequests);
    }
}
