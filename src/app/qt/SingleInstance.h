// SPDX-License-Identifier: GPL-2.0-or-later
// One running utility per settings folder and per user: the first start takes the lock
// of its settings folder, then listens on the instance socket; a later start asks the
// running one to show its window and ends, or, when that one is ending, waits for it and
// then starts. The same channel carries `orbax --apply-profile N` and `orbax --app-profile
// ...` to the running utility.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "device/InstanceProtocol.h"

class InstanceLock;
class LocalServer;
class LocalConnection;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // settingsFolder: the folder whose lock this instance holds.
    explicit SingleInstance(const std::filesystem::path& settingsFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class ClaimResult {
        First,      // this process is the instance: it holds the lock and listens
        OtherShown, // another instance runs and has been asked to show its window
        Refused,    // neither: error says why (a foreign socket, a locked folder that never answers)
    };
    ClaimResult Claim(QString* error);
    // Stops listening and removes the socket; the lock stays until the process ends, so a
    // later start waits for the rest of the end.
    void Close();

    // Stored: made current in a utility that waits without the mouse. Busy: the instance
    // stayed at its most clients for the whole wait (see below).
    enum class ApplyAnswer { NoInstance, Applied, Stored, Refused, Busy };
    // Asks the instance running on settingsFolder (or this user's) to apply profile n and
    // waits for its answer. An instance that serves its most clients (INSTANCE_MAX_CLIENTS)
    // is asked again, with growing pauses, for up to 10 s.
    static ApplyAnswer AskRunningInstanceToApply(const std::filesystem::path& settingsFolder, int profile);
    // Asks the running instance to carry out a rule request (list, set, remove) and waits
    // for its answer; nothing when no instance runs.
    static std::optional<AppProfileAnswer> AskRunningInstance(const std::filesystem::path& settingsFolder,
                                                              const InstanceRequest& request);

    // What this instance does with the requests; each returns false when the window is
    // ending (a start that asked to show then waits and starts itself). Without a handler
    // (start-up not finished) a show is answered as done and an apply is refused.
    void SetShowHandler(std::function<bool()> handler) { m_ShowHandler = std::move(handler); }
    // An apply handler answers with INSTANCE_APPLIED, INSTANCE_STORED or INSTANCE_REFUSED.
    using ApplyHandler = std::function<std::string_view(int profile)>;
    void SetApplyHandler(ApplyHandler handler) { m_ApplyHandler = std::move(handler); }
    // Rule requests; refused without a handler.
    using AppProfileHandler = std::function<AppProfileAnswer(const InstanceRequest&)>;
    void SetAppProfileHandler(AppProfileHandler handler) { m_AppProfileHandler = std::move(handler); }

private:
    void OnNewConnection();
    void Serve(LocalConnection* client);

    std::unique_ptr<InstanceLock> m_pLock;
    LocalServer* m_pServer = nullptr;
    int m_nClients = 0;
    std::function<bool()> m_ShowHandler;
    ApplyHandler m_ApplyHandler;
    AppProfileHandler m_AppProfileHandler;
};
