// SPDX-License-Identifier: GPL-2.0-or-later
// The user at a Wayland compositor (see WaylandUser.h).
#include "WaylandUser.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The two virtual-device protocols, as wayland-scanner would describe them: each
// request's name and argument signature, in protocol order (the order is the opcode).
const wl_interface* NO_TYPES[8] = {};

// Signature letters follow libwayland: u unsigned, i signed, f fixed-point, h file descriptor, o
// object, n new object, ? nullable. libwayland looks up one type entry per argument, so NO_TYPES
// must be at least as long as the longest signature using it, here the five of motion_absolute.
const wl_message VIRTUAL_POINTER_REQUESTS[] = {
    {"motion", "uff", NO_TYPES},       {"motion_absolute", "uuuuu", NO_TYPES},
    {"button", "uuu", NO_TYPES},       {"axis", "uuf", NO_TYPES},
    {"frame", "", NO_TYPES},           {"axis_source", "u", NO_TYPES},
    {"axis_stop", "uu", NO_TYPES},     {"axis_discrete", "uufi", NO_TYPES},
    {"destroy", "", NO_TYPES},
};
// The 9 is the length of the request table and must change with it. The two trailing fields say
// that the interface has no events, so no listener is needed.
const wl_interface VIRTUAL_POINTER = {"zwlr_virtual_pointer_v1", 1, 9, VIRTUAL_POINTER_REQUESTS, 0, nullptr};
const wl_interface* POINTER_MANAGER_TYPES[] = {&wl_seat_interface, &VIRTUAL_POINTER};
// The type array runs parallel to the signature: its first entry types the seat (o), its second
// the object to create (n).
const wl_message POINTER_MANAGER_REQUESTS[] = {{"create_virtual_pointer", "?on", POINTER_MANAGER_TYPES}};
const wl_interface POINTER_MANAGER = {"zwlr_virtual_pointer_manager_v1", 1, 1, POINTER_MANAGER_REQUESTS, 0, nullptr};

const wl_message VIRTUAL_KEYBOARD_REQUESTS[] = {
    {"keymap", "uhu", NO_TYPES}, {"key", "uuu", NO_TYPES}, {"modifiers", "uuuu", NO_TYPES}, {"destroy", "", NO_TYPES}};
const wl_interface VIRTUAL_KEYBOARD = {"zwp_virtual_keyboard_v1", 1, 4, VIRTUAL_KEYBOARD_REQUESTS, 0, nullptr};
const wl_interface* KEYBOARD_MANAGER_TYPES[] = {&wl_seat_interface, &VIRTUAL_KEYBOARD};
// Unlike the pointer's request, the seat has no ? here, so it must not be null.
const wl_message KEYBOARD_MANAGER_REQUESTS[] = {{"create_virtual_keyboard", "on", KEYBOARD_MANAGER_TYPES}};
const wl_interface KEYBOARD_MANAGER = {"zwp_virtual_keyboard_manager_v1", 1, 1, KEYBOARD_MANAGER_REQUESTS, 0, nullptr};

// Each value is the index of its row in the request tables above: frame is the fifth row of the
// pointer's, hence 4. Inserting or reordering rows shifts these.
enum PointerRequest : uint32_t { MOTION_ABSOLUTE = 1, BUTTON = 2, FRAME = 4, POINTER_DESTROY = 8 };
enum KeyboardRequest : uint32_t { KEYMAP = 0, KEY = 1, KEYBOARD_DESTROY = 3 };
constexpr uint32_t KEYMAP_FORMAT_XKB_V1 = 1;

// The cast keeps the low 32 bits, so the value wraps after about 49.7 days of steady clock. Input
// timestamps have no fixed base, so differences are what count.
uint32_t Milliseconds()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Runs once for each global the registry announces, inside Bind's round trip. data is Bind's
// array: slot 0 the seat, 1 the pointer manager, 2 the keyboard manager; a slot stays null if
// nothing matches.
void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<wl_proxy**>(data);
    // Version 1 matches the tables above, which describe that version.
    const auto bind = [&](const wl_interface* type) {
        return static_cast<wl_proxy*>(wl_registry_bind(registry, name, type, 1));
    };
    // The first seat announced wins; a further one would otherwise overwrite the slot and leave
    // its proxy without an owner.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals[0])
        globals[0] = bind(&wl_seat_interface);
    else if (std::strcmp(interface, POINTER_MANAGER.name) == 0)
        globals[1] = bind(&POINTER_MANAGER);
    else if (std::strcmp(interface, KEYBOARD_MANAGER.name) == 0)
        globals[2] = bind(&KEYBOARD_MANAGER);
}

// Does nothing, but has to exist: libwayland calls listener entries without a fallback for a null
// one.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener REGISTRY_LISTENER = {OnGlobal, OnGlobalRemove};

} // namespace

WaylandUser::WaylandUser(const std::string& socket, int screenWidth, int screenHeight)
    : m_pDisplay(wl_display_connect(socket.c_str())), m_nWidth(screenWidth), m_nHeight(screenHeight)
{
    if (!m_pDisplay) {
        m_Error = "cannot connect to " + socket;
        return;
    }
    // The order matters: SendKeymap sends through the keyboard that Bind creates. The closing
    // Flush lets the compositor handle both before the first input.
    if (Bind() && SendKeymap())
        Flush();
}

WaylandUser::~WaylandUser()
{
    if (!m_pDisplay)
        return;
    // After a failed Bind the devices are null while some globals may be set, so each is tested by
    // itself. The flag frees the proxy along with sending the destroy request.
    if (m_pPointer)
        wl_proxy_marshal_flags(m_pPointer, POINTER_DESTROY, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    if (m_pKeyboard)
        wl_proxy_marshal_flags(m_pKeyboard, KEYBOARD_DESTROY, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    // Frees the client's side and sends no request; the devices made from these managers are
    // already gone.
    for (wl_proxy* global : {m_pSeat, m_pPointerManager, m_pKeyboardManager})
        if (global)
            wl_proxy_destroy(global);
    // The destroy requests are still buffered; this writes them out before the socket closes.
    wl_display_flush(m_pDisplay);
    wl_display_disconnect(m_pDisplay);
}

bool WaylandUser::Bind()
{
    wl_registry* registry = wl_display_get_registry(m_pDisplay);
    wl_proxy* globals[3] = {};
    wl_registry_add_listener(registry, &REGISTRY_LISTENER, globals);
    // Blocks until the compositor has answered, by which time OnGlobal has seen the globals and
    // filled the array. The registry goes right after, so no later event can write to this local
    // array.
    wl_display_roundtrip(m_pDisplay);
    wl_registry_destroy(registry);
    m_pSeat = globals[0];
    m_pPointerManager = globals[1];
    m_pKeyboardManager = globals[2];
    // Whatever was found is already in the members, so the destructor releases it on this path
    // too.
    if (!m_pSeat || !m_pPointerManager || !m_pKeyboardManager) {
        m_Error = "the compositor offers no seat or no virtual pointer and keyboard";
        return false;
    }
    // 0 is the opcode of the manager's create request. The final nullptr holds the place of the
    // new object's id, which libwayland fills in.
    m_pPointer = wl_proxy_marshal_flags(m_pPointerManager, 0, &VIRTUAL_POINTER, 1, 0, m_pSeat, nullptr);
    m_pKeyboard = wl_proxy_marshal_flags(m_pKeyboardManager, 0, &VIRTUAL_KEYBOARD, 1, 0, m_pSeat, nullptr);
    return true;
}

// Compiles the layout, turns it into text and passes that to the compositor in a memory file. The
// protocol wants a keymap before the first key event, so this runs in the constructor.
bool WaylandUser::SendKeymap()
{
    // The US layout, as a real keyboard's compositor would hand it out: the test types
    // by Linux key codes, and the utility names keys by them.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    bool sent = false;
    if (text) {
        // Counts the terminating NUL, which goes into the file and into the size sent.
        const std::size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("orbax-test-keymap", MFD_CLOEXEC);
        // A short write counts as failure, so the compositor is not handed a truncated keymap.
        if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
            wl_proxy_marshal_flags(m_pKeyboard, KEYMAP, nullptr, 1, 0, KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<uint32_t>(size));
            sent = true;
        }
        // libwayland duplicates the descriptor while marshalling, so this one can be closed before
        // the request leaves.
        if (fd >= 0)
            close(fd);
        std::free(text);
    }
    // Both unref calls accept null, which covers a context or keymap that failed to build.
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    if (!sent)
        m_Error = "no US keymap from xkbcommon";
    return sent;
}

void WaylandUser::Flush()
{
    wl_display_roundtrip(m_pDisplay);
    std::this_thread::sleep_for(60ms); // the client sees each step, as with a real device
}

void WaylandUser::MoveTo(Point p)
{
    // A jump into another window brings only an enter event, which toolkits do not take
    // for a move; a hand's pointer ends with a motion inside, as the second step here.
    for (const int step : {1, 0}) {
        // With origin (100, 50) and p (10, 20) the pointer goes to (109, 70), then (110, 70). The
        // casts are to unsigned, so origin plus p must be at least 1 in x and 0 in y.
        const auto x = static_cast<uint32_t>(m_Origin.x + p.x - step), y = static_cast<uint32_t>(m_Origin.y + p.y);
        // The last two arguments are the extents that x and y are measured against; passing the
        // output's size makes them plain pixels.
        wl_proxy_marshal_flags(m_pPointer, MOTION_ABSOLUTE, nullptr, 1, 0, Milliseconds(), x, y,
                               static_cast<uint32_t>(m_nWidth), static_cast<uint32_t>(m_nHeight));
        // Ends the group of pointer events that belong together.
        wl_proxy_marshal_flags(m_pPointer, FRAME, nullptr, 1, 0);
        Flush();
    }
}

// Press and release get a frame and a Flush each, so they reach the client at least 60 ms apart.
// With MoveTo's two steps a click takes at least 240 ms.
void WaylandUser::Click(Point p)
{
    MoveTo(p);
    for (const uint32_t state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
        wl_proxy_marshal_flags(m_pPointer, BUTTON, nullptr, 1, 0, Milliseconds(), uint32_t{BTN_LEFT}, state);
        wl_proxy_marshal_flags(m_pPointer, FRAME, nullptr, 1, 0);
        Flush();
    }
}

// Sends one edge, so a keystroke takes two calls. It waits for the compositor but skips Flush's
// pause, leaving the spacing between keys to the caller.
void WaylandUser::Key(uint32_t code, bool press)
{
    wl_proxy_marshal_flags(m_pKeyboard, KEY, nullptr, 1, 0, Milliseconds(), code,
                           uint32_t{press ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED});
    wl_display_roundtrip(m_pDisplay);
}
