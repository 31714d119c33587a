// SPDX-License-Identifier: GPL-2.0-or-later
// FakeKWinScripting: KWin's scripting service (org.kde.KWin /Scripting) as far as the KDE
// focus source uses it, on a private session bus, answering from a thread of its own
// (the source's unload at the end waits for the answer). It logs each call, keeps the
// text of the script it was given, and exports a loaded script where KWin 6
// (/Scripting/ScriptN) or KWin 5 (/N) does. Qt only: for the ui and e2e tests.
#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FakeKWinScripting {
public:
    struct Kind {
        bool kwin5 = false;
        std::set<QString> loaded = {}; // plugins loaded before the utility starts
        bool refuse = false;           // loadScript fails
    };

    FakeKWinScripting(const std::string& address, const Kind& kind) : m_object(std::make_unique<Object>(*this, kind))
    {
        bus = QDBusConnection::connectToBus(QString::fromStdString(address), CONNECTION);
        ok = bus.isConnected() && bus.registerVirtualObject(QStringLiteral("/"), m_object.get(), QDBusConnection::SubPath);
        // Moved only once registered: what the connection hangs on the object moves along.
        m_thread.start();
        m_object->moveToThread(&m_thread);
        ok = ok && bus.registerService(QStringLiteral("org.kde.KWin"));
    }
    ~FakeKWinScripting()
    {
        QDBusConnection::disconnectFromBus(CONNECTION);
        m_thread.quit();
        m_thread.wait();
    }

    // "isScriptLoaded orbax-focus", "loadScript PATH orbax-focus", "run /Scripting/Script1"...
    std::vector<std::string> Log() const
    {
        QMutexLocker lock(&m_mutex);
        return m_log;
    }
    std::string ScriptText() const
    {
        QMutexLocker lock(&m_mutex);
        return m_text;
    }

    QDBusConnection bus{QString()}; // KWin's own connection: its calls come from KWin
    bool ok = false;

private:
    static constexpr char CONNECTION[] = "fake-kwin";

    class Object : public QDBusVirtualObject {
    public:
        Object(FakeKWinScripting& fake, const Kind& kind) : m_fake(fake), m_kind(kind) {}
        QString introspect(const QString&) const override { return {}; }
        bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
        {
            const QString plugin = message.arguments().value(0).toString();
            const QString path = message.path();
            const QString member = message.member();
            QDBusMessage reply = message.createErrorReply(QDBusError::UnknownObject, path);
            if (path == QLatin1String("/Scripting") && member == QLatin1String("isScriptLoaded")) {
                m_fake.Note("isScriptLoaded " + plugin);
                reply = message.createReply(m_kind.loaded.contains(plugin));
            } else if (path == QLatin1String("/Scripting") && member == QLatin1String("unloadScript")) {
                m_fake.Note("unloadScript " + plugin);
                reply = message.createReply(m_kind.loaded.erase(plugin) == 1);
            } else if (path == QLatin1String("/Scripting") && member == QLatin1String("loadScript")) {
                reply = message.createReply(Load(message.arguments().value(0).toString(),
                                                 message.arguments().value(1).toString()));
            } else if (member == QLatin1String("run") && m_scripts.contains(path)) {
                m_fake.Note("run " + path);
                reply = message.createReply();
            }
            connection.send(reply);
            return true;
        }

    private:
        int Load(const QString& file, const QString& plugin)
        {
            m_fake.Note("loadScript " + file + ' ' + plugin);
            QFile script(file);
            if (m_kind.refuse || m_kind.loaded.contains(plugin) || !script.open(QIODevice::ReadOnly))
                return -1;
            {
                QMutexLocker lock(&m_fake.m_mutex);
                m_fake.m_text = script.readAll().toStdString();
            }
            m_kind.loaded.insert(plugin);
            const int id = ++m_lastId;
            m_scripts.insert(m_kind.kwin5 ? QStringLiteral("/%1").arg(id) : QStringLiteral("/Scripting/Script%1").arg(id));
            return id;
        }

        FakeKWinScripting& m_fake;
        Kind m_kind;
        std::set<QString> m_scripts; // object paths of the loaded scripts
        int m_lastId = 0;
    };

    void Note(const QString& line)
    {
        QMutexLocker lock(&m_mutex);
        m_log.push_back(line.toStdString());
    }

    mutable QMutex m_mutex;
    std::vector<std::string> m_log;
    std::string m_text;
    QThread m_thread;
    std::unique_ptr<Object> m_object;
};
