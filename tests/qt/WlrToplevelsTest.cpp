// SPDX-License-Identifier: GPL-2.0-or-later
// A wlroots compositor's window list without a compositor: recorded event sequences of
// the foreign-toplevel protocol, fed as the connection would, batch by batch.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "platform/focus/WlrToplevels.h"

namespace {

using Id = WlrToplevels::Id;
// These are entries of a list, not bits to be combined: a focused fullscreen window has the states
// {2, 3}.
constexpr std::uint32_t MAXIMIZED = 0, MINIMIZED = 1, ACTIVATED = 2, FULLSCREEN = 3;

// One protocol event, or the end of a read (where the connection asks for the focus).
struct Added { Id id; };
// The new app id counts only from the window's next Done.
struct AppIdIs { Id id; std::string appId; };
// The list is the whole new state and replaces the earlier one, so StateIs{1, {}} takes the
// activation away from window 1. Like the app id, it waits for Done.
struct StateIs { Id id; std::vector<std::uint32_t> states; };
struct Done { Id id; };
// Takes effect without a Done, as no further event follows for that window.
struct Closed { Id id; };
struct ReadEnds {};
using Event = std::variant<Added, AppIdIs, StateIs, Done, Closed, ReadEnds>;

// What the listener heard, an empty id for "nothing focused".
std::vector<std::string> Play(WlrToplevels& toplevels, const std::vector<Event>& events)
{
    // One entry for each Settle that had something to tell, so a read without a change of focus
    // leaves no trace here.
    std::vector<std::string> told;
    for (const Event& event : events) {
        // The last branch has no test of its own: whatever is not matched above counts as
        // ReadEnds. A new event type needs its own branch before it, or it would call Settle.
        if (const auto* e = std::get_if<Added>(&event))
            toplevels.Add(e->id);
        else if (const auto* e = std::get_if<AppIdIs>(&event))
            toplevels.AppId(e->id, e->appId);
        else if (const auto* e = std::get_if<StateIs>(&event))
            toplevels.State(e->id, e->states);
        else if (const auto* e = std::get_if<Done>(&event))
            toplevels.Done(e->id);
        else if (const auto* e = std::get_if<Closed>(&event))
            toplevels.Closed(e->id);
        else if (const auto window = toplevels.Settle())
            told.push_back(window->appId);
    }
    return told;
}

// A window as sway announces it: id, app id, states, done.
std::vector<Event> Window(Id id, std::string appId, std::vector<std::uint32_t> states)
{
    // The order matters: Add must make the id known before the other events can apply to it, and
    // Done must come last to put app id and states into force together.
    return {Added{id}, AppIdIs{id, std::move(appId)}, StateIs{id, std::move(states)}, Done{id}};
}

// Joins sequences so that a case reads from left to right in time. The left side is taken by value
// and extended, so the constants used in the cases stay unchanged.
std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Ends a read. Without it at the end of a case, Settle is not called and the last changes are not
// told.
const std::vector<Event> READ{ReadEnds{}};

TEST(WlrToplevels, TheActivatedWindowIsReportedOnEveryChange_NothingActivatedIsTheEmptyWindow)
{
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<std::string> told;
    };
    // Two rules explain the expected lists. The first Settle reports even when nothing is focused,
    // hence the leading "" in several cases; later ones report only when the app id differs from
    // the last one told. So a move between two windows called "foot" is silent, while a focus move
    // split over two reads tells "foot-a", "", "foot-b".
    const Case cases[] = {
        {"the list at the start names the focused window",
         Window(1, "foot-a", {}) + Window(2, "foot-b", {ACTIVATED}) + READ, {"foot-b"}},
        {"nothing focused at the start is told too", Window(1, "foot-a", {MAXIMIZED}) + READ, {""}},
        {"an empty desktop", READ, {""}},
        {"focus moves within one read: no empty moment between the two",
         Window(1, "foot-a", {ACTIVATED}) + Window(2, "foot-b", {}) + READ
             + std::vector<Event>{StateIs{1, {}}, Done{1}, StateIs{2, {ACTIVATED}}, Done{2}} + READ,
         {"foot-a", "foot-b"}},
        {"the same focus move split over two reads",
         Window(1, "foot-a", {ACTIVATED}) + Window(2, "foot-b", {}) + READ
             + std::vector<Event>{StateIs{1, {}}, Done{1}} + READ + std::vector<Event>{StateIs{2, {ACTIVATED}}, Done{2}}
             + READ,
         {"foot-a", "", "foot-b"}},
        {"a state waits for its done",
         Window(1, "foot-a", {}) + READ + std::vector<Event>{StateIs{1, {ACTIVATED}}} + READ
             + std::vector<Event>{Done{1}} + READ,
         {"", "foot-a"}},
        {"the focused window's app id changes (a client sets it after mapping)",
         Window(1, "", {ACTIVATED}) + READ + std::vector<Event>{AppIdIs{1, "org.gnome.Nautilus"}} + READ
             + std::vector<Event>{Done{1}} + READ,
         {"", "org.gnome.Nautilus"}},
        {"the focused window closes", Window(1, "game", {ACTIVATED}) + READ + std::vector<Event>{Closed{1}} + READ,
         {"game", ""}},
        {"the focused window is minimised",
         Window(1, "game", {ACTIVATED, FULLSCREEN}) + READ + std::vector<Event>{StateIs{1, {MINIMIZED}}, Done{1}} + READ,
         {"game", ""}},
        {"focus between two windows of one application is no change",
         Window(1, "foot", {ACTIVATED}) + Window(2, "foot", {}) + READ
             + std::vector<Event>{StateIs{1, {}}, Done{1}, StateIs{2, {ACTIVATED}}, Done{2}} + READ,
         {"foot"}},
        {"a done without news changes nothing",
         Window(1, "foot", {ACTIVATED}) + READ + std::vector<Event>{Done{1}} + READ, {"foot"}},
        {"two seats: the window activated last has the focus, the other takes it back",
         Window(1, "foot-a", {ACTIVATED}) + READ + Window(2, "foot-b", {ACTIVATED}) + READ
             + std::vector<Event>{StateIs{2, {}}, Done{2}} + READ,
         {"foot-a", "foot-b", "foot-a"}},
        {"events of a window never announced or already closed are ignored",
         Window(1, "foot", {ACTIVATED}) + READ
             + std::vector<Event>{AppIdIs{7, "ghost"}, StateIs{7, {ACTIVATED}}, Done{7}, Closed{7}} + READ,
         {"foot"}},
        {"a closed window's handle names a new window afterwards, without the old app id",
         Window(1, "game", {}) + std::vector<Event>{Closed{1}, Added{1}, StateIs{1, {ACTIVATED}}, Done{1}} + READ, {""}},
    };
    for (const auto& [what, events, told] : cases) {
        // Each case needs its own list, because both the windows and the last report are kept
        // between calls of Play.
        WlrToplevels toplevels;
        EXPECT_EQ(Play(toplevels, events), told) << what;
    }
}

TEST(WlrToplevels, AnOverLongAppIdKeepsItsFirstBytes_WholeCharacters)
{
    // Single bytes only, so the cut falls exactly at MAX_APP_ID and nothing more is lost.
    const std::string plain(WlrToplevels::MAX_APP_ID + 100, 'a');
    // "é" is two bytes: the cut would fall inside the last one.
    const std::string wide = std::string(WlrToplevels::MAX_APP_ID - 1, 'a') + "é" + "tail";
    // The second text has its two-byte character at bytes MAX_APP_ID and MAX_APP_ID + 1. Keeping
    // MAX_APP_ID bytes would leave half of it, which is not valid UTF-8, so the whole character
    // goes and MAX_APP_ID - 1 bytes remain. The third is short and shows that a final two-byte
    // character is kept when it fits.
    const std::pair<std::string, std::string> cases[] = {
        {plain, plain.substr(0, WlrToplevels::MAX_APP_ID)},
        {wide, wide.substr(0, WlrToplevels::MAX_APP_ID - 1)},
        {"é", "é"},
    };
    for (const auto& [appId, kept] : cases) {
        WlrToplevels toplevels;
        EXPECT_EQ(Play(toplevels, Window(1, appId, {ACTIVATED}) + READ), std::vector{kept});
    }
}

TEST(WlrToplevels, WindowsPastTheLimitAreNotFollowed_AClosedOneMakesRoom)
{
    WlrToplevels toplevels;
    // Fills the list to the last place with ids 1 to MAX_TOPLEVELS; the limit itself is still
    // accepted.
    for (Id id = 1; id <= WlrToplevels::MAX_TOPLEVELS; ++id)
        ASSERT_TRUE(toplevels.Add(id));
    const Id extra = WlrToplevels::MAX_TOPLEVELS + 1;
    EXPECT_FALSE(toplevels.Add(extra));
    // Add refused this id, so its events are those of an unknown window. The single "" is the
    // first report of this list: none of the followed windows is activated.
    EXPECT_EQ(Play(toplevels, {AppIdIs{extra, "flood"}, StateIs{extra, {ACTIVATED}}, Done{extra}, ReadEnds{}}),
              std::vector<std::string>{""});
    EXPECT_EQ(toplevels.Ids().size(), WlrToplevels::MAX_TOPLEVELS);

    // Frees one place, which the window refused before can now take under the same id.
    toplevels.Closed(1);
    EXPECT_TRUE(toplevels.Add(extra));
    // The same object goes on: "" was told by the previous Play, so "game" is the only news.
    EXPECT_EQ(Play(toplevels, {AppIdIs{extra, "game"}, StateIs{extra, {ACTIVATED}}, Done{extra}, ReadEnds{}}),
              std::vector<std::string>{"game"});
}

} // namespace
