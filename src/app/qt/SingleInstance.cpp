// SPDX-License-Identifier: GPL-2.0-or-later
// One running utility per settings folder and user (see SingleInstance.h).
#include "app/qt/SingleInstance.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <unistd.h>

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
// A command that finds the instance busy with its most clients waits its turn this long;
// each client is served in moments, so only a flood keeps it waiting.
constexpr std::chrono::seconds BUSY_WAIT{10};
constexpr std::chrono::milliseconds BUSY_FIRST_PAUSE{10};
constexpr std::chrono::milliseconds BUSY_LONGEST_PAUSE{200};

QByteArray Line(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())) + '\n'; }

enum class ShowAnswer { NoAnswer, Shown, Ending };

// A connection to the instance that took the request, and the first line of its answer
// (nothing when it did not answer in time).
struct Asked {
    LocalClient client;
    std::optional<std::string> firstLine;
};

// Sends request to the instance listening at path and waits for the first answer line.
// An instance that already serves its most clients answers "busy" and closes: the
// request is sent again after a pause that grows (with a random part, so many waiting
// commands do not come back together) until BUSY_WAIT has passed; then the busy line
// is the answer. Nothing when no instance listens.
std::optional<Asked> AskInTurn(const QString& path, const std::string& request, std::chrono::milliseconds answerTimeout)
{
    const auto deadline = Clock::now() + BUSY_WAIT;
    std::minstd_rand jitter(static_cast<unsigned>(::getpid()));
    std::chrono::milliseconds pause = BUSY_FIRST_PAUSE;
    for (;;) {
        std::optional<LocalClient> client = LocalClient::Connect(path, CONNECT_TIMEOUT);
        if (!client)
            return std::nullopt;
        // A busy instance may close before the request is out: its busy line still waits.
        client->Send(request, CONNECT_TIMEOUT);
        std::optional<std::string> line = client->ReadLine(answerTimeout);
        if (!line || !IsBusyAnswer(*line) || Clock::now() >= deadline)
            return Asked{std::move(*client), std::move(line)};
        client.reset(); // its place goes to the next in line
        const auto randomPart = std::chrono::milliseconds(jitter() % static_cast<unsigned>(pause.count() + 1));
        std::this_thread::sleep_for(std::min(pause + randomPart, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                     deadline - Clock::now())));
        pause = std::min(pause * 2, BUSY_LONGEST_PAUSE);
    }
}

ShowAnswer AskToShow(const QString& path)
{
    const std::optional<Asked> asked = AskInTurn(path, ShowRequestLine(), CONNECT_TIMEOUT);
    if (!asked || !asked->firstLine)
        return ShowAnswer::NoAnswer;
    return *asked->firstLine == INSTANCE_SHOWN ? ShowAnswer::Shown : ShowAnswer::Ending;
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

// The instance running on settingsFolder (or this user's), with request sent to it in
// its turn and the first line of its answer.
std::optional<Asked> AskRunningInstanceInTurn(const std::filesystem::path& settingsFolder, const std::string& request)
{
    InstanceLock lock(InstanceLockFile(settingsFolder));
    const bool held = lock.Usable() && !lock.TryTake();
    lock.Release();
    const QString path = held ? HolderSocket(lock) : InstanceSocketPath(nullptr);
    if (path.isEmpty() || !InstanceSocketRefusal(path).isEmpty())
        return std::nullopt;
    return AskInTurn(path, request, APPLY_TIMEOUT);
}

} // namespace

SingleInstance::ApplyAnswer SingleInstance::AskRunningInstanceToApply(const std::filesystem::path& settingsFolder,
                                                                       int profile)
{
    const std::optional<Asked> asked = AskRunningInstanceInTurn(settingsFolder, ApplyRequestLine(profile));
    if (!asked)
        return ApplyAnswer::NoInstance;
    if (asked->firstLine == INSTANCE_APPLIED)
        return ApplyAnswer::Applied;
    if (asked->firstLine && IsBusyAnswer(*asked->firstLine))
        return ApplyAnswer::Busy;
    return asked->firstLine == INSTANCE_STORED ? ApplyAnswer::Stored : ApplyAnswer::Refused;
}

std::optional<AppProfileAnswer> SingleInstance::AskRunningInstance(const std::filesystem::path& settingsFolder,
                                                                   const InstanceRequest& request)
{
    std::optional<Asked> asked = AskRunningInstanceInTurn(settingsFolder, InstanceRequestLine(request));
    if (!asked)
        return std::nullopt;
    if (!asked->firstLine)
        return AppProfileAnswer{Result::Failure("the running utility did not answer"), {}};
    AppProfileAnswerReader reader;
    if (reader.Take(*asked->firstLine))
        return reader.Answer();
    LocalClient& client = asked->client;
    const auto deadline = Clock::now() + APPLY_TIMEOUT;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const std::optional<std::string> line = left.count() > 0 ? client.ReadLine(left) : std::nullopt;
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
            client->Write(Line(BusyAnswerLine()));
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
