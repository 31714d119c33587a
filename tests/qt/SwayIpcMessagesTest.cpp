// SPDX-License-Identifier: GPL-2.0-or-later
// Sway's IPC without a compositor: messages recorded from a real sway (golden/sway) fed
// to the framing and the focus tracker, in pieces and broken.
#include <gtest/gtest.h>

#include "SwayRecordings.h"
#include "platform/focus/SwayIpcMessages.h"

namespace {

using SwayIpc::Message;

// Only the third field is filled, the app id of a native Wayland window. RECORDED_GAME is the
// opposite: its first two fields are filled and the app id is empty.
const FocusedWindow FOOT{"", "", "foot"};

// OnMessage has three outcomes. A filled window names the new focus, an empty FocusedWindow says
// that nothing is focused, and nullopt says that the message brings no news, so the caller keeps
// what it knows.
TEST(SwayFocusTracker, RecordedMessagesNameTheFocusedWindowOrNothing)
{
    struct Case {
        const char* what;
        std::uint32_t type;
        std::string payload;
        std::optional<FocusedWindow> expected;
    };
    // The two workspace cases differ on purpose. An empty workspace sends no window event, so its
    // own message must report the empty window; one with windows returns nullopt, or a moment
    // without focus would be reported before the window event arrives.
    const Case cases[] = {
        {"the tree at the start", SwayIpc::GET_TREE, Recorded("get-tree.json"), RECORDED_GAME},
        {"an Xwayland window (Proton game)", SwayIpc::EVENT_WINDOW, Recorded("focus-xwayland-game.json"),
         RECORDED_GAME},
        {"a native window", SwayIpc::EVENT_WINDOW, Recorded("focus-native.json"), FOOT},
        {"an empty workspace", SwayIpc::EVENT_WORKSPACE, Recorded("workspace-empty.json"), FocusedWindow{}},
        {"a workspace whose window event follows", SwayIpc::EVENT_WORKSPACE, Recorded("workspace-with-windows.json"),
         std::nullopt},
        {"a new window, not focused yet", SwayIpc::EVENT_WINDOW, Recorded("new-window.json"), std::nullopt},
        {"the subscription's reply", SwayIpc::SUBSCRIBE, R"({"success":true})", std::nullopt},
        {"garbage JSON", SwayIpc::EVENT_WINDOW, R"({"change":"focus","container":{"app_id":"fo)", std::nullopt},
        {"JSON of the wrong shape", SwayIpc::EVENT_WINDOW, R"([1,2,{"change":"focus"}])", std::nullopt},
        {"a focused split container", SwayIpc::EVENT_WINDOW,
         R"({"change":"focus","container":{"id":30,"type":"con","nodes":[{"id":5}]}})", std::nullopt},
        {"a tree without focus", SwayIpc::GET_TREE, R"({"id":1,"type":"root","nodes":[]})", std::nullopt},
    };
    for (const Case& c : cases) {
        // A new tracker for each case, since it remembers the focused container and an earlier
        // case could otherwise change the answer.
        SwayFocusTracker tracker;
        EXPECT_EQ(tracker.OnMessage({c.type, c.payload}), c.expected) << c.what;
    }
}

TEST(SwayFocusTracker, ClosingTheFocusedApplicationLeavesNoWindow_ClosingAnotherChangesNothing)
{
    // The same close message is used twice, and only the window focused before it differs. The
    // tracker therefore has to compare the container's id with the focused one, not just react to
    // "close".
    const Message close{SwayIpc::EVENT_WINDOW, Recorded("close-focused.json")}; // container 5, the game
    SwayFocusTracker tracker;
    ASSERT_EQ(tracker.OnMessage({SwayIpc::EVENT_WINDOW, Recorded("focus-native.json")}), FOOT);
    // The focus is on foot, so the end of container 5 is no news.
    EXPECT_EQ(tracker.OnMessage(close), std::nullopt);
    ASSERT_EQ(tracker.OnMessage({SwayIpc::EVENT_WINDOW, Recorded("focus-xwayland-game.json")}), RECORDED_GAME);
    // Now container 5 holds the focus, and no other message will say that it is gone: the close
    // itself must yield the empty window.
    EXPECT_EQ(tracker.OnMessage(close), FocusedWindow{});
}

TEST(SwayIpcReader, MessagesComeWholeHoweverTheReadsSplitThem)
{
    const std::string tree = Recorded("get-tree.json");
    // Four messages back to back. The third has no payload, so its header alone must complete it
    // and the next header must start right behind it.
    const std::string stream = SwayIpc::Encode(SwayIpc::SUBSCRIBE, R"({"success":true})")
                               + SwayIpc::Encode(SwayIpc::GET_TREE, tree) + SwayIpc::Encode(SwayIpc::EVENT_WINDOW, "")
                               + SwayIpc::Encode(SwayIpc::EVENT_WORKSPACE, "{}");
    // The header is 14 bytes: 6 of magic, 4 of payload length, 4 of type. Here the length is 16
    // (0x10), the size of {"success":true}, and the type is 2. The explicit 14 is needed because
    // the literal contains zero bytes.
    ASSERT_EQ(stream.substr(0, 14), std::string("i3-ipc\x10\0\0\0\x02\0\0\0", 14)); // little-endian, as on x86
    // The sizes aim at the header's edges: 5 ends inside the magic, 13 is one byte short of a
    // header, 14 is exactly one. The last size hands over all four messages in one read.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{13}, std::size_t{14}, std::size_t{700},
                                    stream.size()}) {
        SwayIpc::Reader reader;
        std::vector<Message> messages;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            // substr shortens the last piece by itself when fewer than "piece" bytes are left.
            ASSERT_TRUE(reader.Feed(std::string_view(stream).substr(at, piece))) << reader.Error();
            // One read can complete several messages, so Next is called until it has no more;
            // taking one per read would leave the rest in the reader.
            while (auto message = reader.Next())
                messages.push_back(*message);
        }
        ASSERT_EQ(messages.size(), 4u) << "pieces of " << piece;
        EXPECT_EQ(messages[0].type, SwayIpc::SUBSCRIBE);
        EXPECT_EQ(messages[1].type, SwayIpc::GET_TREE);
        EXPECT_EQ(messages[1].payload, tree);
        EXPECT_EQ(messages[2].type, SwayIpc::EVENT_WINDOW);
        EXPECT_EQ(messages[2].payload, "");
        EXPECT_EQ(messages[3].type, SwayIpc::EVENT_WORKSPACE);
    }
}

TEST(SwayIpcReader, ABadHeaderOrAnOversizedLengthEndsTheStream_WhatCameBeforeIsKept)
{
    const std::string good = SwayIpc::Encode(SwayIpc::EVENT_WINDOW, Recorded("focus-native.json"));
    std::string huge = SwayIpc::Encode(SwayIpc::EVENT_WINDOW, "");
    const std::uint32_t gigabytes = 0xC0000000;
    // Bytes 6 to 9 are the length field. 0xC0000000 is 3 GiB, and as a signed 32-bit number it
    // would be negative and slip under a limit compared that way.
    huge.replace(6, 4, reinterpret_cast<const char*>(&gigabytes), 4);
    // A payload of MAX_PAYLOAD + 1 bytes is built only so that Encode writes that length; the case
    // below feeds just the 14 header bytes.
    const std::string justTooLong = SwayIpc::Encode(SwayIpc::GET_TREE, std::string(SwayIpc::MAX_PAYLOAD + 1, ' '));
    for (const auto& [what, bad] : {std::pair<const char*, std::string>{"a length of 3 GiB", huge},
                                    {"one byte over the limit", justTooLong.substr(0, 14)},
                                    {"no magic", "i3-IPC" + huge.substr(6)},
                                    {"text", "HTTP/1.1 400 Bad Request\r\n\r\n"}}) {
        SwayIpc::Reader reader;
        // The header alone is enough to refuse: no payload is waited for or kept.
        EXPECT_FALSE(reader.Feed(good + bad)) << what;
        EXPECT_FALSE(reader.Error().empty()) << what;
        // Feed returned false, yet the message completed before the bad header can still be
        // fetched. A caller should drain Next before it drops the connection.
        const auto first = reader.Next();
        ASSERT_TRUE(first) << what;
        EXPECT_EQ(first->payload, Recorded("focus-native.json"));
        EXPECT_FALSE(reader.Next()) << what;
        // The failure lasts: after a bad header the reader cannot know where the next message
        // starts, so even a well-formed one is refused.
        EXPECT_FALSE(reader.Feed(good)) << what << ": nothing after it is trusted";
    }
}

} // namespace
