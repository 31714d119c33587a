// SPDX-License-Identifier: GPL-2.0-or-later
// Hyprland's event lines without a compositor: recorded socket2 lines, in pieces and
// over-long, and the request socket's answer.
#include <gtest/gtest.h>

#include "platform/focus/HyprlandEvents.h"

namespace {

// Hyprland gives a single name per window, which goes in the third field; the first two stay
// empty.
FocusedWindow App(const char* id) { return {"", "", id}; }

TEST(HyprlandEvents, ActiveWindowLinesNameTheClass_OtherLinesNothing)
{
    // Three answers must stay apart: a window, the empty window (nothing has focus) and nullopt
    // (the line says nothing about focus). The class ends at the first comma, so the commas in
    // "Elden Ring, the sequel: v1.02, DX12" do no harm. Without a comma the class may be
    // incomplete, hence nullopt for "cut-inside-the-cla". The name before ">>" must match whole,
    // or "activewindowv2>>," would be taken for an empty desktop.
    const std::pair<const char*, std::optional<FocusedWindow>> cases[] = {
        {"activewindow>>firefox,Hyprland wiki — Mozilla Firefox", App("firefox")},
        {"activewindow>>steam_app_1234,Elden Ring, the sequel: v1.02, DX12", App("steam_app_1234")}, // Xwayland
        {"activewindow>>org.gnome.Nautilus,", App("org.gnome.Nautilus")},                         // no title
        {"activewindow>>,", FocusedWindow{}}, // the last window closed, an empty workspace
        {"activewindowv2>>55d0f8a1b2c0", std::nullopt},
        {"activewindowv2>>,", std::nullopt},
        {"workspace>>2", std::nullopt},
        {"openwindow>>55d0f8a1b2c0,2,kitty,kitty", std::nullopt},
        {"activewindow>>cut-inside-the-cla", std::nullopt},
        {"activewindow", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(FocusFromHyprlandLine(line), expected) << line;
}

TEST(HyprlandEvents, LinesComeWholeHoweverTheReadsSplitThem)
{
    const std::string stream = "workspace>>2\nactivewindow>>kitty,~\nactivewindowv2>>55d0f8a1b2c0\n"
                               "activewindow>>steam_app_1234,Game\nfocusedmon>>DP-1,2\n";
    // Piece sizes run from one byte to the whole stream, so reads end inside names, right before a
    // newline and right after one.
    for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
        HyprlandLineReader reader;
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.Feed(std::string_view(stream).substr(at, piece));
            // One Feed can complete no line, one or several, so Next is called until it has
            // nothing more. An unfinished tail stays in the reader for the next piece.
            while (auto line = reader.Next())
                lines.push_back(*line);
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"workspace>>2", "activewindow>>kitty,~",
                                                   "activewindowv2>>55d0f8a1b2c0", "activewindow>>steam_app_1234,Game",
                                                   "focusedmon>>DP-1,2"}))
            << "pieces of " << piece;
    }
}

TEST(HyprlandEvents, AnOverLongLineKeepsItsClass_TheNextLineIsWhole)
{
    // Three times the limit makes the first line too long at whatever value MAX_LINE has.
    const std::string title(3 * HyprlandLineReader::MAX_LINE, 'x');
    // The line passes the limit after many small reads, or after a few large ones; the outcome
    // must not depend on which.
    for (const std::size_t piece : {std::size_t{100}, std::size_t{4096}, std::size_t{100000}}) {
        const std::string stream = "activewindow>>browser," + title + "\nactivewindow>>kitty,~\n";
        HyprlandLineReader reader;
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.Feed(std::string_view(stream).substr(at, piece));
            while (auto line = reader.Next())
                lines.push_back(*line);
        }
        // Two lines, not more: what exceeds the limit is dropped up to the newline and does not
        // come out as a line of its own. This has to be an ASSERT because both entries are indexed
        // below.
        ASSERT_EQ(lines.size(), 2u) << "pieces of " << piece;
        // The line is cut to exactly MAX_LINE, not discarded. Class and comma stand at its front,
        // so the cut only costs part of the title and the focus change is still seen.
        EXPECT_EQ(lines[0].size(), HyprlandLineReader::MAX_LINE);
        EXPECT_EQ(FocusFromHyprlandLine(lines[0]), App("browser"));
        EXPECT_EQ(lines[1], "activewindow>>kitty,~");
    }
}

TEST(HyprlandEvents, TheRequestSocketsAnswerNamesTheWindowFocusedAtTheStart)
{
    // The reply is JSON, and "class" is what counts among several similar keys such as
    // "initialClass" and "title".
    EXPECT_EQ(FocusFromHyprlandReply(R"({"address":"0x55d0f8a1b2c0","mapped":true,"hidden":false,)"
                                     R"("at":[0,0],"size":[1920,1080],"workspace":{"id":1,"name":"1"},)"
                                     R"("floating":false,"class":"steam_app_1234","title":"Game",)"
                                     R"("initialClass":"steam_app_1234","initialTitle":"Game","pid":4242,)"
                                     R"("xwayland":true,"pinned":false,"fullscreen":true})"),
              App("steam_app_1234"));
    // An empty object is a valid answer meaning that no window has focus. Text that is not JSON is
    // no answer, so it gives nullopt and must not be read as an empty desktop.
    EXPECT_EQ(FocusFromHyprlandReply("{}"), FocusedWindow{}); // no window
    EXPECT_EQ(FocusFromHyprlandReply("unknown request"), std::nullopt);
    EXPECT_EQ(FocusFromHyprlandReply(""), std::nullopt);
}

} // namespace
