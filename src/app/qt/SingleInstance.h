// One running utility per user: the first start listens on a local socket named after
// the instance mutex; a later start asks it to show its window and ends.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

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

signals:
    // Another start asked this instance to show its window.
    void showRequested();

private:
    bool Listen();
    static bool AskRunningInstanceToShow();
    void OnNewConnection();

    QLocalServer* m_pServer = nullptr;
};
