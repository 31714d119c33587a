// SPDX-License-Identifier: GPL-2.0-or-later
// ResumeWatcher: logind's word that the system woke from sleep (PrepareForSleep(false) of
// org.freedesktop.login1 on the system bus), as a signal on the thread that owns the
// watcher. The bus is reached off that thread and only after it answered a bounded
// probe, so a bus that hangs holds up nothing; no system bus (containers, tests) simply
// means no signal.
#pragma once

#include <QObject>
#include <thread>

class ResumeWatcher : public QObject {
    Q_OBJECT
public:
    explicit ResumeWatcher(QObject* parent = nullptr);
    // Waits for the connecting thread: at most the probe's deadline and, after a bus
    // answered it, Qt's connect.
    ~ResumeWatcher() override;

    // Starts listening, once. Returns at once.
    void Start();

signals:
    void resumed();

private slots:
    // Only logind's own signal gets here: the subscription names its bus name.
    void OnPrepareForSleep(bool goingToSleep);

private:
    std::thread m_connecting;
};
