// One running utility per user (see SingleInstance.h).
#include "app/qt/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtGlobal>
#include <unistd.h>

namespace {
constexpr char MUTEX_NAME[] = "CZEK_DUrudaApp";
constexpr char SHOW_REQUEST[] = "show\n";
constexpr int CONNECT_TIMEOUT_MS = 1000;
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

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequests = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == SHOW_REQUEST)
                    emit showRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequests);
        readRequests(); // a request may already be waiting
    }
}
