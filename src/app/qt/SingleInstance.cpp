// One running utility per user (see SingleInstance.h).
#include "app/qt/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtGlobal>
#include <unistd.h>

#include "config/ProfileConfig.h"

namespace {
constexpr char MUTEX_NAME[] = "CZEK_DUrudaApp";
constexpr char SHOW_REQUEST[] = "show\n";
constexpr char APPLY_REQUEST[] = "apply "; // + profile number and a newline
constexpr char APPLIED_ANSWER[] = "applied\n";
constexpr char REFUSED_ANSWER[] = "refused\n";
constexpr int CONNECT_TIMEOUT_MS = 1000;
// An apply sends 13 reports and writes the settings file: well under this.
constexpr int APPLY_TIMEOUT_MS = 5000;
} // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

QString SingleInstance::ServerName()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QDir(runtimeDir).exists())
        return QDir(runtimeDir).filePath(QLatin1String(MUTEX_NAME));
    return QStringLiteral("%1-%2").arg(QLatin1String(MUTEX_NAME)).arg(getuid());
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
    QLocalServer::removeServer(ServerName());
    return Listen();
}

bool SingleInstance::Listen()
{
    delete m_pServer;
    m_pServer = new QLocalServer(this);
    // Only this user may ask us to show the window.
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(ServerName())) {
        delete m_pServer;
        m_pServer = nullptr;
        return false;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return true;
}

bool SingleInstance::AskRunningInstanceToShow()
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(CONNECT_TIMEOUT_MS))
        return false;
    socket.write(SHOW_REQUEST);
    socket.waitForBytesWritten(CONNECT_TIMEOUT_MS);
    socket.disconnectFromServer();
    return true;
}

SingleInstance::ApplyAnswer SingleInstance::AskRunningInstanceToApply(int profile)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(CONNECT_TIMEOUT_MS))
        return ApplyAnswer::NoInstance;
    socket.write(APPLY_REQUEST + QByteArray::number(profile) + '\n');
    socket.waitForBytesWritten(CONNECT_TIMEOUT_MS);
    while (!socket.canReadLine() && socket.waitForReadyRead(APPLY_TIMEOUT_MS)) {
    }
    return socket.readLine() == APPLIED_ANSWER ? ApplyAnswer::Applied : ApplyAnswer::Refused;
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequests = [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (line == SHOW_REQUEST) {
                    emit showRequested();
                } else if (line.startsWith(APPLY_REQUEST)) {
                    // Checked again here: the peer is any program of this user.
                    bool ok = false;
                    const int profile = line.mid(sizeof APPLY_REQUEST - 1).trimmed().toInt(&ok);
                    const bool valid = ok && profile >= 1 && profile <= PROFILE_COUNT && m_ApplyHandler;
                    if (valid)
                        m_ApplyHandler(profile);
                    socket->write(valid ? APPLIED_ANSWER : REFUSED_ANSWER);
                }
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequests);
        readRequests(); // a request may already be waiting
    }
}
