// SPDX-License-Identifier: GPL-2.0-or-later
// The focused window of a wlroots-family compositor (see WlrFocusSource.h).
#include "platform/focus/WlrFocusSource.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <span>
#include <wayland-client.h>

#include "wlr-foreign-toplevel-management-unstable-v1-client.h"

namespace {

// Version 3 adds only the parent event, which we ignore; anything newer we do not know.
constexpr std::uint32_t MANAGER_VERSION = 3;

// A compositor answers its globals in a millisecond; this bounds the start when it does
// not answer at all.
constexpr std::chrono::milliseconds GLOBALS_WAIT{1000};

// The handle's address serves as its id, which Disconnect casts back to destroy the handles still
// listed.
WlrToplevels::Id Key(zwlr_foreign_toplevel_handle_v1* handle) { return reinterpret_cast<WlrToplevels::Id>(handle); }

} // namespace

// The C callbacks libwayland calls while events are dispatched, with the source as their data
// pointer. They only record what came in; listeners are told later, from Read, once the whole
// batch is dispatched.
struct WlrFocusSource::Callbacks {
    static WlrFocusSource& Self(void* data) { return *static_cast<WlrFocusSource*>(data); }

    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version)
    {
        WlrFocusSource& self = Self(data);
        // Only the first manager announced is bound; a second would list the same windows again.
        if (self.m_pManager || std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) != 0)
            return;
        // Binding above the offered version is a protocol error: an offer of 1 binds 1, an offer
        // of 4 binds 3.
        self.m_pManager = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, MANAGER_VERSION)));
        // The listener is added before control returns to the dispatcher, so no window announced
        // by the manager is missed.
        zwlr_foreign_toplevel_manager_v1_add_listener(self.m_pManager, &MANAGER, data);
    }
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

    static void SyncDone(void* data, wl_callback* callback, std::uint32_t)
    {
        WlrFocusSource& self = Self(data);
        wl_callback_destroy(callback);
        self.m_pSync = nullptr;
        // The first answer means that the globals are known, the second that the windows open at
        // the start are. Clearing m_pSync is also what ends the loop in WaitForSync.
        self.m_stage = self.m_stage == Stage::Globals ? Stage::Windows : Stage::Following;
    }

    static void Toplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
    {
        if (!Self(data).m_Toplevels.Add(Key(handle))) {
            zwlr_foreign_toplevel_handle_v1_destroy(handle); // the compositor stops telling of it
            return;
        }
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &HANDLE, data);
    }
    static void Finished(void* data, zwlr_foreign_toplevel_manager_v1*)
    {
        // Only noted here, because this runs inside a dispatch. Read turns it into Lost
        // afterwards.
        Self(data).m_stopped = "the compositor stopped publishing its windows";
    }

    // An empty handler is still needed: libwayland aborts when an event arrives for a null
    // listener entry.
    static void Title(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
    static void AppId(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appId)
    {
        Self(data).m_Toplevels.AppId(Key(handle), appId);
    }
    static void Output(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
    static void State(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states)
    {
        // wl_array counts its size in bytes, so 8 bytes are two states.
        const std::span<const std::uint32_t> values(static_cast<const std::uint32_t*>(states->data),
                                                    states->size / sizeof(std::uint32_t));
        Self(data).m_Toplevels.State(Key(handle), values);
    }
    static void Done(void* data, zwlr_foreign_toplevel_handle_v1* handle)
    {
        Self(data).m_Toplevels.Done(Key(handle));
    }
    static void Closed(void* data, zwlr_foreign_toplevel_handle_v1* handle)
    {
        // The id is given up before the handle is destroyed, since a later handle may get the same
        // address.
        Self(data).m_Toplevels.Closed(Key(handle));
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
    }
    static void Parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

    static constexpr wl_registry_listener REGISTRY{Global, GlobalRemove};
    static constexpr wl_callback_listener SYNC{SyncDone};
    static constexpr zwlr_foreign_toplevel_manager_v1_listener MANAGER{Toplevel, Finished};
    // The entries follow the protocol's event order. Output stands twice, for a window entering
    // and leaving an output.
    static constexpr zwlr_foreign_toplevel_handle_v1_listener HANDLE{Title,  AppId, Output, Output, State,
                                                                     Done,   Closed, Parent};
};

WlrFocusSource::WlrFocusSource(std::string display, QObject* parent)
    : QObject(parent), m_name(std::move(display))
{
}

WlrFocusSource::~WlrFocusSource() { Disconnect(); }

bool WlrFocusSource::Start(Listener listener, std::string& reason)
{
    if (m_name.empty()) {
        reason = "no Wayland session ($WAYLAND_DISPLAY is not set)";
        return false;
    }
    m_pDisplay = wl_display_connect(m_name.c_str());
    if (!m_pDisplay) {
        reason = m_name + ": " + std::strerror(errno);
        return false;
    }
    // Another user's compositor would steer our profiles with its windows.
    ucred peer{};
    socklen_t size = sizeof peer;
    const int fd = wl_display_get_fd(m_pDisplay);
    // Credentials that cannot be read count as another user's.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid())
        reason = m_name + ": served by another user";
    else {
        m_pRegistry = wl_display_get_registry(m_pDisplay);
        wl_registry_add_listener(m_pRegistry, &Callbacks::REGISTRY, this);
        Sync();
        // The compositor handles requests in order, so once the sync is answered all globals have
        // been announced and a null manager means there is none.
        if (WaitForSync(reason) && !m_pManager)
            reason = "the compositor publishes no window list (zwlr_foreign_toplevel_manager_v1)";
    }
    // Covers each failure above; Disconnect copes with whatever part was set up.
    if (!reason.empty()) {
        Disconnect();
        return false;
    }
    m_Listener = std::move(listener);
    Sync(); // answered once the windows open now are told
    m_pReadable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_pReadable, &QSocketNotifier::activated, this, [this] { Read(); });
    m_pWritable = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    // A socket is writable nearly all the time, so this notifier would fire without end. Flush
    // enables it only while something is unsent.
    m_pWritable->setEnabled(false);
    connect(m_pWritable, &QSocketNotifier::activated, this, [this] { Flush(); });
    // Sends the second sync now; left in the buffer, it would get no answer to wake Read.
    Flush();
    return true;
}

void WlrFocusSource::Sync()
{
    m_pSync = wl_display_sync(m_pDisplay);
    wl_callback_add_listener(m_pSync, &Callbacks::SYNC, this);
}

// Dispatches events by hand until SyncDone clears m_pSync, the connection fails or GLOBALS_WAIT is
// over. False always comes with a reason.
bool WlrFocusSource::WaitForSync(std::string& reason)
{
    const auto end = std::chrono::steady_clock::now() + GLOBALS_WAIT;
    const int fd = wl_display_get_fd(m_pDisplay);
    while (m_pSync) {
        // Non-zero means that events are already queued; they are dispatched before another read
        // may be prepared.
        if (wl_display_prepare_read(m_pDisplay) != 0) {
            if (wl_display_dispatch_pending(m_pDisplay) < 0)
                break;
            continue;
        }
        // Neither the write nor the read may wait past the deadline.
        const bool unsent = wl_display_flush(m_pDisplay) < 0;
        if (unsent && errno != EAGAIN) {
            // A prepared read must be either read or cancelled, so each way out from here on does
            // one of them.
            wl_display_cancel_read(m_pDisplay);
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // After a partial flush the poll also wakes when the socket takes more, and the next round
        // flushes again.
        pollfd ready{fd, short(POLLIN | (unsent ? POLLOUT : 0)), 0};
        // The cast cuts fractions off, so one millisecond is added: 400.7 ms left becomes 400 and
        // polls for 401. With less than a whole millisecond left, the wait counts as over.
        const int polled = left.count() > 0 ? ::poll(&ready, 1, int(left.count()) + 1) : 0;
        if (polled > 0 && (ready.revents & POLLIN)) {
            if (wl_display_read_events(m_pDisplay) < 0 && errno != EAGAIN)
                break;
            if (wl_display_dispatch_pending(m_pDisplay) < 0)
                break;
            continue;
        }
        wl_display_cancel_read(m_pDisplay);
        if (polled == 0) {
            reason = m_name + ": the compositor did not answer within a second";
            return false;
        }
        // A signal only interrupts the wait; the loop goes on with the same deadline.
        if (polled < 0 && errno != EINTR)
            break;
        if (ready.revents & (POLLERR | POLLHUP))
            break;
    }
    if (!m_pSync)
        return true;
    const int error = wl_display_get_error(m_pDisplay);
    // A connection that ended without a recorded error is told as a broken pipe.
    reason = m_name + ": " + std::strerror(error != 0 ? error : EPIPE);
    return false;
}

void WlrFocusSource::Read()
{
    if (m_bLost)
        return;
    // Events already queued first: a read may only be prepared on an empty queue.
    bool failed = false;
    while (!failed && wl_display_prepare_read(m_pDisplay) != 0)
        failed = wl_display_dispatch_pending(m_pDisplay) < 0;
    if (!failed) {
        // The descriptor is readable, so this does not wait; EAGAIN is a wake-up for nothing.
        failed = wl_display_read_events(m_pDisplay) < 0 && errno != EAGAIN;
        // Reading only queues the events; this runs their callbacks. It is skipped when the read
        // failed.
        failed = failed || wl_display_dispatch_pending(m_pDisplay) < 0;
    }
    if (failed) {
        const int error = wl_display_get_error(m_pDisplay);
        // A recorded error of 0 is also told as a close.
        Lost(error == EPIPE || error == ECONNRESET || error == 0
                 ? std::string("the compositor closed its Wayland connection")
                 : std::string("the Wayland connection failed: ") + std::strerror(error));
        return;
    }
    // Checked before Report, so no window is told once the list has ended.
    if (!m_stopped.empty()) {
        Lost(m_stopped);
        return;
    }
    Report();
    Flush(); // what the events asked of us (handles let go)
}

void WlrFocusSource::Flush()
{
    if (m_bLost)
        return;
    // Never waits: what the compositor does not take now goes when it can take it.
    const bool unsent = wl_display_flush(m_pDisplay) < 0 && errno == EAGAIN;
    // Other errors leave the notifier off; Read finds a broken connection and tells of it.
    m_pWritable->setEnabled(unsent);
}

void WlrFocusSource::Report()
{
    // Until the second sync is answered the window list is incomplete, and a report could name a
    // window on partial data.
    if (m_stage != Stage::Following)
        return;
    if (const auto window = m_Toplevels.Settle())
        m_Listener(*window);
}

void WlrFocusSource::Lost(const std::string& why)
{
    // Read and Flush return at once from now on. The connection itself stays until the destructor.
    m_bLost = true;
    // Switched off, not deleted: this may run inside their activation. A closed
    // connection stays readable, so a live notifier would spin.
    m_pReadable->setEnabled(false);
    m_pWritable->setEnabled(false);
    Tell({FocusSourceNews::Kind::Trouble, "wlr: " + why});
}

void WlrFocusSource::Disconnect()
{
    // The notifiers go first, as they watch the descriptor that wl_display_disconnect closes.
    // Deleting null is fine when Start failed before making them.
    delete m_pReadable;
    delete m_pWritable;
    m_pReadable = m_pWritable = nullptr;
    if (!m_pDisplay)
        return;
    // Proxies belong to the display, so handles, manager, sync and registry are destroyed before
    // it is disconnected.
    for (const WlrToplevels::Id id : m_Toplevels.Ids())
        zwlr_foreign_toplevel_handle_v1_destroy(reinterpret_cast<zwlr_foreign_toplevel_handle_v1*>(id));
    if (m_pManager)
        zwlr_foreign_toplevel_manager_v1_destroy(m_pManager);
    if (m_pSync)
        wl_callback_destroy(m_pSync);
    if (m_pRegistry)
        wl_registry_destroy(m_pRegistry);
    wl_display_disconnect(m_pDisplay);
    // Makes a second call harmless: after a failed Start the destructor comes here again.
    m_pDisplay = nullptr;
}
