// SPDX-License-Identifier: GPL-2.0-or-later
// One running utility per settings folder and user (see SingleInstance.h).
#include "app/qt/SingleInstance.h"

#include <optional>
#include <string>
#include <thread>

#include "app/qt/InstancePlace.h"
#include "device/InstanceProtocol.h"
#include "device/ipc/LocalSocket.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds CONNECT_TIMEOUT{1000};
// An apply sends 13 reports and writes the settings file: well under this.
constexpr std::chrono::milliseconds APPLY_TIMEOUT{5000};
// An ending instance finishes its writes within 2 s and ends; a starting one listens
// within moments of taking the lock.
constexpr std::chrono::seconds HOLDER_WAIT{10};
constexpr std::chrono::milliseconds HOLDER_POLL{20};

QByteArray Line(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())) + '\n'; }

enum class ShowAnswer { NoAnswer, Shown, Ending };

ShowAnswer AskToShow(const QString& path)
{
    std::optional<LocalClient> client = LocalClient::Connect(path, CONNECT_TIMEOUT);
    if (!client || !client->Send(ShowRequestLine(), CONNECT_TIMEOUT))
        return ShowAnswer::NoAnswer;
    const std::optional<std::string> answer = client->ReadLine(CONNECT_TIMEOUT);
    if (!answer)
        return ShowAnswer::NoAnswer;
    return *answer == INSTANCE_SHOWN ? ShowAnswer::Shown : ShowAnswer::Ending;
}

// Where the holder of lock listens: what it published, else where this start would.
QString HolderSocket(const InstanceLock& lock)
{
    const QString published = lock.Published();
    return published.isEmpty() ? InstanceSocketPath(nullptr) : published;
}

} // namespace

SingleInstance::SingleInstance(const std::filesystem::path& settingsFolder, QObject* parent)
    : QObject(parent), m_pLock(std::make_unique<InstanceLock>(InstanceLockFile(settingsFolder)))
{
}

SingleInstance::~SingleInstance() { Close(); }

SingleInstance::ClaimResult SingleInstance::Claim(QString* error)
{
    auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        return ClaimResult::Refused;
    };
    // Another start holds this settings folder: it shows its window, or it is ending
    // (or not listening yet) and this start waits for the lock.
    const auto deadline = Clock::now() + HOLDER_WAIT;
    while (m_pLock->Usable() && !m_pLock->TryTake()) {
        const QString holder = HolderSocket(*m_pLock);
        if (!holder.isEmpty()) {
            if (const QString why = InstanceSocketRefusal(holder); !why.isEmpty())
                return refuse(why);
            if (AskToShow(holder) == ShowAnswer::Shown)
                return ClaimResult::OtherShown;
        }
        if (Clock::now() >= deadline)
            return refuse(QString::fromStdString(m_pLock->File().string())
                          + QStringLiteral(" is held by another start that does not answer"));
        std::this_thread::sleep_for(HOLDER_POLL);
    }

    QString why;
    const QString path = InstanceSocketPath(&why);
    if (path.isEmpty())
        return refuse(why);
    if (why = InstanceSocketRefusal(path); !why.isEmpty())
        return refuse(why);
    // A socket of this user: an instance on another settings folder (one utility per
    // user), or one left by a run that was killed.
    if (AskToShow(path) == ShowAnswer::Shown)
        return ClaimResult::OtherShown;
    LocalServer::RemoveSocket(path);
    auto* server = new LocalServer(this);
    if (!server->Listen(path, &why)) {
        delete server;
        return refuse(why);
    }
    m_pServer = server;
    m_pLock->Publish(path);
    connect(m_pServer, &LocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return ClaimResult::First;
}

void SingleInstance::Close()
{
    delete m_pServer; // removes the socket file
    m_pServer = nullptr;
    m_nClients = 0;
}

namespace {

// The instance running on settingsFolder (or this user's), with request sent to it.
std::optional<LocalClient> SendToRunningInstance(const std::filesystem::path& settingsFolder,
                                                 const std::string& request)
{
    InstanceLock lock(InstanceLockFile(settingsFolder));
    const bool held = lock.Usable() && !lock.TryTake();
    lock.Release();
    const QString path = held ? HolderSocket(lock) : InstanceSocketPath(nullptr);
    if (path.isEmpty() || !InstanceSocketRefusal(path).isEmpty())
        return std::nullopt;
    std::optional<LocalClient> client = LocalClient::Connect(path, CONNECT_TIMEOUT);
    if (client)
        client->Send(request, CONNECT_TIMEOUT);
    return client;
}

} // namespace

SingleInstance::ApplyAnswer SingleInstance::AskRunningInstanceToApply(const std::filesystem::path& settingsFolder,
                                                                       int profile)
{
    std::optional<LocalClient> client = SendToRunningInstance(settingsFolder, ApplyRequestLine(profile));
    if (!client)
        return ApplyAnswer::NoInstance;
    const std::optional<std::string> answer = client->ReadLine(APPLY_TIMEOUT);
    if (answer == INSTANCE_APPLIED)
        return ApplyAnswer::Applied;
    return answer == INSTANCE_STORED ? ApplyAnswer::Stored : ApplyAnswer::Refused;
}

std::optional<AppProfileAnswer> SingleInstance::AskRunningInstance(const std::filesystem::path& settingsFolder,
                                                                   const InstanceRequest& request)
{
    std::optional<LocalClient> client = SendToRunningInstance(settingsFolder, InstanceRequestLine(request));
    if (!client)
        return std::nullopt;
    AppProfileAnswerReader reader;
    const auto deadline = Clock::now() + APPLY_TIMEOUT;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const std::optional<std::string> line = left.count() > 0 ? client->ReadLine(left) : std::nullopt;
        if (!line) {
            return AppProfileAnswer{Result::Failure("the running utility did not answer"), {}};
        }
        if (reader.Take(*line))
            return reader.Answer();
    }
}

void SingleInstance::OnNewConnection()
{
    while (LocalConnection* client = m_pServer->NextPendingConnection()) {
        connect(client, &LocalConnection::disconnected, client, &QObject::deleteLater);
        if (m_nClients >= static_cast<int>(INSTANCE_MAX_CLIENTS)) {
            client->Write("error too many clients (at most " + QByteArray::number(qulonglong(INSTANCE_MAX_CLIENTS))
                          + ")\n");
            client->DisconnectWhenWritten();
            continue;
        }
        ++m_nClients;
        connect(client, &LocalConnection::disconnected, this, [this] { --m_nClients; });
        Serve(client);
    }
}

void SingleInstance::Serve(LocalConnection* client)
{
    auto reader = std::make_shared<InstanceRequestReader>();
    connect(client, &LocalConnection::readyRead, this, [this, client, reader] {
        const QByteArray bytes = client->ReadAll();
        const InstanceRequestReader::Step step = reader->Take(std::string_view(bytes.constData(), bytes.size()));
        for (const InstanceRequest& request : step.requests) {
            switch (request.kind) {
            case InstanceRequest::Kind::Show: {
                const bool shown = !m_ShowHandler || m_ShowHandler();
                client->Write(Line(shown ? INSTANCE_SHOWN : INSTANCE_ENDING));
                break;
            }
            case InstanceRequest::Kind::Apply: {
                client->Write(Line(m_ApplyHandler ? m_ApplyHandler(request.profile) : INSTANCE_REFUSED));
                break;
            }
            case InstanceRequest::Kind::ListRules:
            case InstanceRequest::Kind::SetRule:
            case InstanceRequest::Kind::RemoveRule:
                client->Write(m_AppProfileHandler ? QByteArray::fromStdString(AppProfileAnswerLines(
                                                        m_AppProfileHandler(request)))
                                                  : Line(INSTANCE_REFUSED));
                break;
            case InstanceRequest::Kind::Invalid:
                client->Write(Line("error " + request.error));
                break;
            }
        }
        if (!step.refusal.empty()) {
            client->Write(Line(step.refusal));
            client->DisconnectWhenWritten();
        }
    });
}
