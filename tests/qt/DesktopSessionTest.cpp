// SPDX-License-Identifier: GPL-2.0-or-later
// What the desktop session is read from, and the one desktop-name check every choice
// shares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/session/DesktopSession.h"

namespace {

// Sets a variable for one test and puts back what was there.
class ScopedVariable {
public:
    // A null value removes the variable, while an empty string sets it to empty. The two are
    // separate cases for the tests below.
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied into a string, because the pointer from getenv may no longer be
        // valid once the variable is changed.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Objects for the same variable are destroyed in reverse order, so nested ones unwind
    // correctly down to the original value.
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object. String literals do.
    const char* m_name;
    // No value means the variable was unset before, which is different from set but empty.
    std::optional<std::string> m_old;
};

TEST(DesktopSession, EachVariableLandsInItsField_UnsetOrEmptyReadsEmpty)
{
    // The member pointer lets one loop check every field, so a variable read into the wrong field
    // fails under its own name.
    struct Case {
        const char* variable;
        std::string DesktopSession::*field;
        const char* value;
    };
    const Case cases[] = {
        {"XDG_CURRENT_DESKTOP", &DesktopSession::desktops, "ubuntu:GNOME"},
        {"XDG_SESSION_TYPE", &DesktopSession::sessionType, "wayland"},
        {"WAYLAND_DISPLAY", &DesktopSession::waylandDisplay, "wayland-1"},
        {"DISPLAY", &DesktopSession::x11Display, ":7"},
        {"XDG_RUNTIME_DIR", &DesktopSession::runtimeDir, "/run/user/4242"},
        {"SWAYSOCK", &DesktopSession::swaySocket, "/run/user/4242/sway-ipc.4242.99.sock"},
        {"HYPRLAND_INSTANCE_SIGNATURE", &DesktopSession::hyprlandSignature, "abc_1700000000_1"},
        {"QT_QPA_PLATFORM", &DesktopSession::qtPlatform, "offscreen"},
    };
    for (const Case& c : cases) {
        {
            ScopedVariable set(c.variable, c.value);
            EXPECT_EQ(ReadDesktopSession().*c.field, c.value) << c.variable;
            EXPECT_EQ(EnvironmentValue(c.variable), c.value) << c.variable;
        }
        {
            // Needed because the session running the tests may have the variable set itself.
            ScopedVariable unset(c.variable, nullptr);
            EXPECT_EQ(ReadDesktopSession().*c.field, "") << c.variable;
            EXPECT_EQ(EnvironmentValue(c.variable), "") << c.variable;
        }
        ScopedVariable empty(c.variable, "");
        EXPECT_EQ(ReadDesktopSession().*c.field, "") << c.variable;
    }
    // Read once: a later change of the environment does not reach a value already read.
    ScopedVariable before("XDG_CURRENT_DESKTOP", "KDE");
    const DesktopSession session = ReadDesktopSession();
    // Set while the first object is still alive. On leaving, this one puts back KDE and the first
    // one then restores the original.
    ScopedVariable after("XDG_CURRENT_DESKTOP", "GNOME");
    EXPECT_EQ(session.desktops, "KDE");
}

TEST(DesktopSession, ListsDesktop_MatchesOneWholeEntryOfTheColonListInAnyCase)
{
    struct Case {
        const char* desktops;
        const char* name;
        bool listed;
    };
    // The near misses matter most: a prefix test would accept GNOME-Classic, and a plain substring
    // search would accept GNOMEISH:KDE.
    const Case cases[] = {
        {"GNOME", "GNOME", true},
        {"ubuntu:GNOME", "GNOME", true},     // distributions put their own name first
        {"gnome", "GNOME", true},            // letter case as some write it
        {"KDE:GNOME", "KDE", true},
        {"GNOME-Classic", "GNOME", false},   // a whole entry only
        {"GNOMEISH:KDE", "GNOME", false},
        {"", "GNOME", false},
        {"ubuntu:", "GNOME", false},         // an empty entry lists nothing
        {":GNOME", "GNOME", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopSession{.desktops = c.desktops}.ListsDesktop(c.name), c.listed)
            << '"' << c.desktops << "\" lists " << c.name;
}

TEST(DesktopSession, SessionTypeIs_IgnoresLetterCase)
{
    EXPECT_TRUE(DesktopSession{.sessionType = "wayland"}.SessionTypeIs("wayland"));
    EXPECT_TRUE(DesktopSession{.sessionType = "Wayland"}.SessionTypeIs("wayland"));
    EXPECT_FALSE(DesktopSession{.sessionType = "x11"}.SessionTypeIs("wayland"));
    // An unset session type is empty and must not count as Wayland.
    EXPECT_FALSE(DesktopSession{}.SessionTypeIs("wayland"));
}

} // namespace
