// SPDX-License-Identifier: GPL-2.0-or-later
// The focused window of a Hyprland session (see HyprlandFocusSource.h).
#include "platform/HyprlandFocusSource.h"

#include <cstdio>

#include "device/ipc/LocalSocket.h"
#include "ui/appprofiles/AppProfileTexts.h"

namespace {

// Follows the focus over two sockets in one session folder: a lasting one that streams events, and
// a brief one asked once for the window already active. Start finds the folder, opens the event
// socket and then sends the question; ReadEvents and the reply handler feed the same listener.
// Once an event has named a window, the reply is ignored as older. Stop drops the event
// connection, and a reply that comes after it is not reported.
constexpr const char* EVENT_SOCKET = "/.socket2.sock";
constexpr const char* REQUEST_SOCKET = "/.socket.sock";

// The answer to one request is a window's description; more is not Hyprland's.
constexpr qsizetype MAX_REPLY = 64 * 1024;

} // namespace

HyprlandFocusSource::HyprlandFocusSource(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder))
{
}

bool HyprlandFocusSource::Start(Listener listener, std::string& reason)
{
    QStringList folders{m_folder};
    if (m_folder.isEmpty()) {
        const QString signature = qEnvironmentVariable("HYPRLAND_INSTANCE_SIGNATURE");
        // The signature becomes one folder name in a path, so a slash or a leading dot, which
        // could lead elsewhere, is turned down like an empty one.
        if (signature.isEmpty() || signature.contains('/') || signature.startsWith('.')) {
            reason = "no Hyprland session ($HYPRLAND_INSTANCE_SIGNATURE is not set)";
            return false;
        }
        folders.clear();
        if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty())
            folders << runtime + "/hypr/" + signature;
        folders << "/tmp/hypr/" + signature;
    }
    QString firstError;
    for (const QString& folder : folders) {
        QString error;
        // The first folder that accepts the connection is kept in m_folder, so the later request
        // goes to the same session.
        if ((m_pEvents = LocalConnection::ConnectTo(folder + EVENT_SOCKET, this, &error))) {
            m_folder = folder;
            break;
        }
        if (firstError.isEmpty())
            firstError = error; // the current place's reason, not the old one's
    }
    if (!m_pEvents) {
        reason = firstError.toStdString();
        return false;
    }
    m_Listener = std::move(listener);
    connect(m_pEvents, &LocalConnection::readyRead, this, [this] { ReadEvents(); });
    connect(m_pEvents, &LocalConnection::disconnected, this, [this] { Stop("Hyprland closed its event socket"); });
    // Asked once the event socket is connected: a focus change in the meantime still arrives as an
    // event.
    AskActiveWindow();
    return true;
}

void HyprlandFocusSource::AskActiveWindow()
{
    QString error;
    m_pRequest = LocalConnection::ConnectTo(m_folder + REQUEST_SOCKET, this, &error);
    if (!m_pRequest)
        return; // the first change will tell
    connect(m_pRequest, &LocalConnection::readyRead, this, [this] {
        m_reply += m_pRequest->ReadAll();
        if (m_reply.size() > MAX_REPLY)
            m_pRequest->DisconnectWhenWritten();
    });
    // Hyprland answers and closes.
    connect(m_pRequest, &LocalConnection::disconnected, this, [this] {
        // A reply of exactly 65536 bytes is still parsed; one byte more and it is dropped.
        if (m_reply.size() <= MAX_REPLY && !m_bEventSeen && m_pEvents)
            if (const auto window = FocusFromHyprlandReply(std::string_view(m_reply.constData(), m_reply.size())))
                m_Listener(*window);
        m_reply.clear();
        // Deleted later, because this runs inside the object's own signal.
        m_pRequest->deleteLater();
        m_pRequest = nullptr;
    });
    m_pRequest->Write("j/activewindow");
}

void HyprlandFocusSource::ReadEvents()
{
    const QByteArray bytes = m_pEvents->ReadAll();
    m_Reader.Feed(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    while (const auto line = m_Reader.Next()) {
        if (const auto window = FocusFromHyprlandLine(*line)) {
            m_bEventSeen = true;
            m_Listener(*window);
        }
    }
}

void HyprlandFocusSource::Stop(const std::string& why)
{
    if (!m_pEvents)
        return;
    std::fprintf(stderr, "orbax: %s\n", FocusSourceFailedText("hyprland: " + why).c_str());
    // Unhooked first, so this object hears nothing more from it; the null pointer below makes a
    // second call return early.
    m_pEvents->disconnect(this);
    m_pEvents->deleteLater();
    m_pEvents = nullptr;
}
