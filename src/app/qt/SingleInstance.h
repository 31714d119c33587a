// One running utility per user: the first start listens on a local socket named after
// the instance mutex; a later start asks it to show its window and ends. The same channel
// carries `orbax --apply-profile N` to the running utility.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class LocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);

    // The socket for this user: in $XDG_RUNTIME_DIR when set, else a per-uid name in
    // the temporary folder.
    static QString ServerName();

    // True when this process is the first instance (it now listens). False when another
    // instance answered: it has been asked to show its window.
    bool Claim();

    enum class ApplyAnswer { NoInstance, Applied, Refused };
    // Asks a running instance to apply profile n and waits for its answer.
    static ApplyAnswer AskRunningInstanceToApply(int profile);
    // What this instance does with such a request; without one (start-up not finished)
    // the request is refused.
    void SetApplyHandler(std::function<void(int profile)> handler) { m_ApplyHandler = std::move(handler); }

signals:
    // Another start asked this instance to show its window.
    void showRequested();

private:
    bool Listen();
    static bool AskRunningInstanceToShow();
    void OnNewConnection();

    LocalServer* m_pServer = nullptr;
    std::function<void(int)> m_ApplyHandler;
};
