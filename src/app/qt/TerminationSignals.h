// SPDX-License-Identifier: GPL-2.0-or-later
// SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C, a closed terminal) end the utility the
// orderly way, through ExitDriver, so the mouse hears that the driver is gone and the
// pointer speed goes back to neutral.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the handlers could not be installed; the signals then keep their
    // default action.
    bool Install();

signals:
    // On the thread that owns this object, never inside the signal handler.
    void terminationRequested();

private:
    void OnReadable();

    QSocketNotifier* m_pNotifier = nullptr;
};
