// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "SeamsFixture.h"
#include "macros/MacroEdit.h"
#include "macros/MacroSlot.h"

namespace {

// Tests editing of the user macro table: inserting and deleting events, removing and clearing
// whole slots, and finding and setting names. The edits work on the global slots and the global
// macro count, which the tests set up directly and then inspect. The two helpers turn a slot's
// events into plain triples and back, so that a whole list can be compared at once. Where bytes
// beyond the counted events matter, the tests look at the slot itself.
class MacroEditTest : public SeamsFixture {
protected:
    // Events as (code, type, delay) triples of user slot m.
    static std::vector<std::array<int, 3>> Events(int m)
    {
        std::vector<std::array<int, 3>> events;
        const MacroSlot& slot = g_UserMacros[m];
        // Reads only as far as the count, so leftovers of deleted events do not show up in the
        // result.
        for (int e = 0; e < slot.nEventCount; ++e)
            events.push_back({slot.Events[e].code, slot.Events[e].type, slot.Delay(e)});
        return events;
    }
    static void SetEvents(int m, const std::vector<std::array<int, 3>>& events)
    {
        MacroSlot& slot = g_UserMacros[m];
        // The count is one byte, so a longer list than 255 would wrap. Entries past the new count
        // are not cleared.
        slot.nEventCount = static_cast<uint8_t>(events.size());
        for (std::size_t e = 0; e < events.size(); ++e) {
            slot.Events[e] = {static_cast<uint8_t>(events[e][0]), static_cast<uint8_t>(events[e][1])};
            slot.SetDelay(static_cast<int>(e), static_cast<uint16_t>(events[e][2]));
        }
    }
};

TEST_F(MacroEditTest, InsertMacroEvent_PlacesBeforePositionWithDefaultDelay)
{
    SetEvents(2, {{4, 1, 100}, {4, 2, 200}});
    // Position 1 puts the new event between the two, and the old second event moves up together
    // with its delay of 200. The new one gets a delay of 30.
    EXPECT_EQ(InsertMacroEvent(2, 1, 225, 1), InsertResult::Inserted);
    EXPECT_EQ(Events(2), (std::vector<std::array<int, 3>>{{4, 1, 100}, {225, 1, 30}, {4, 2, 200}}));
    EXPECT_EQ(InsertMacroEvent(2, 3, 225, 2), InsertResult::Inserted); // at the count: appends
    EXPECT_EQ(InsertMacroEvent(2, 0, 240, 1), InsertResult::Inserted);
    EXPECT_EQ(Events(2), (std::vector<std::array<int, 3>>{{240, 1, 30}, {4, 1, 100}, {225, 1, 30}, {4, 2, 200}, {225, 2, 30}}));
}

TEST_F(MacroEditTest, InsertMacroEvent_254thFitsThe255thOverflows)
{
    // Only the count is set, as the content of the events does not matter here. Position 253
    // equals the count, so the insert appends.
    g_UserMacros[0].nEventCount = 253;
    EXPECT_EQ(InsertMacroEvent(0, 253, 4, 1), InsertResult::Inserted);
    EXPECT_EQ(g_UserMacros[0].nEventCount, 254);

    // The whole slot is copied, so the comparison after the refused insert covers name, header,
    // events and delays alike.
    const MacroSlot before = g_UserMacros[0];
    EXPECT_EQ(InsertMacroEvent(0, 0, 5, 1), InsertResult::Overflow);
    EXPECT_EQ(std::memcmp(&before, &g_UserMacros[0], sizeof(MacroSlot)), 0);
    // The table size is the first index outside the table.
    EXPECT_EQ(InsertMacroEvent(MACRO_TABLE_SLOTS, 0, 5, 1), InsertResult::NoSuchSlot);
}

TEST_F(MacroEditTest, DeleteMacroEvent_ShiftsDownAndKeepsOldLastEntry)
{
    SetEvents(0, {{4, 1, 10}, {5, 1, 20}, {6, 1, 30}});
    // The later events move down by one along with their delays, so entry 1 becomes a copy of
    // entry 2, which itself stays in place.
    DeleteMacroEvent(0, 0);
    EXPECT_EQ(Events(0), (std::vector<std::array<int, 3>>{{5, 1, 20}, {6, 1, 30}}));
    EXPECT_EQ(g_UserMacros[0].Events[2].code, 6); // stale, past the count

    DeleteMacroEvent(0, 1); // the last one: only the count drops
    EXPECT_EQ(Events(0), (std::vector<std::array<int, 3>>{{5, 1, 20}}));
    EXPECT_EQ(g_UserMacros[0].Events[1].code, 6);

    DeleteMacroEvent(0, 0);
    // The count must stay at 0; as an unsigned byte it would otherwise wrap to 255.
    DeleteMacroEvent(0, 0); // already empty
    EXPECT_EQ(g_UserMacros[0].nEventCount, 0);
}

TEST_F(MacroEditTest, RemoveMacro_ClosesTheGapAndResetsTheFreedHeader)
{
    g_nMacroCount = 3;
    for (int m = 0; m < 3; ++m) {
        SetMacroName(m, std::u16string(1, static_cast<char16_t>(u'a' + m)));
        g_UserMacros[m].bRepeat = 1;
        // Counts above 255 need both bytes: 302 is 1 * 256 + 46. A move that lost the high byte
        // would show up below.
        g_UserMacros[m].SetRepeatCount(static_cast<uint16_t>(300 + m));
        SetEvents(m, {{4, 1, m}});
    }
    RemoveMacro(0);

    EXPECT_EQ(g_nMacroCount, 2);
    EXPECT_EQ(MacroName(0), u"b");
    EXPECT_EQ(MacroName(1), u"c");
    // 302 belonged to the third macro, so the header has moved down along with the name.
    EXPECT_EQ(g_UserMacros[1].RepeatCount(), 302);
    const MacroSlot& freed = g_UserMacros[2];
    EXPECT_EQ(freed.bRepeat, 0);
    // A freed slot gets a repeat count of 1, stored as low byte 1 and high byte 0.
    EXPECT_EQ(freed.nRepeatLow, 1);
    EXPECT_EQ(freed.nRepeatHigh, 0);
    EXPECT_EQ(freed.nEventCount, 0);
    EXPECT_EQ(MacroName(2), u"c"); // name and event bytes are left as they were
    EXPECT_EQ(freed.Events[0].code, 4);
}

TEST_F(MacroEditTest, RemoveMacro_IndexOutsideTheListChangesNothing)
{
    g_nMacroCount = 2;
    // With two macros the valid indexes are 0 and 1, so 2 is already outside although the table
    // has such a slot.
    for (int index : {-1, 2, 12, 13}) {
        RemoveMacro(index);
        EXPECT_EQ(g_nMacroCount, 2) << index;
    }
    g_nMacroCount = 0;
    RemoveMacro(0);
    EXPECT_EQ(g_nMacroCount, 0);
}

TEST_F(MacroEditTest, ClearMacroSlot_ZeroesAllBytes)
{
    SetMacroName(4, u"name");
    SetEvents(4, {{4, 1, 500}});
    ClearMacroSlot(4);
    const MacroSlot zero{};
    // Unlike removal, clearing wipes the name and events as well and leaves the repeat count at 0.
    EXPECT_EQ(std::memcmp(&zero, &g_UserMacros[4], sizeof(MacroSlot)), 0);
    ClearMacroSlot(13); // outside the table: ignored
}

TEST_F(MacroEditTest, FindMacroByName_ExactCaseSensitiveWholeName)
{
    EXPECT_EQ(FindMacroByName(u"a"), 0); // no macros: the count
    g_nMacroCount = 3;
    SetMacroName(0, u"Copy");
    SetMacroName(1, u"复制");
    SetMacroName(2, u"Copy");
    SetMacroName(3, u"beyond"); // past the count
    // Slots 0 and 2 share this name, and the lowest index wins.
    EXPECT_EQ(FindMacroByName(u"Copy"), 0);
    EXPECT_EQ(FindMacroByName(u"复制"), 1);
    // A result equal to the count, here 3, means not found. Another letter case or a mere
    // beginning of the name is no match.
    EXPECT_EQ(FindMacroByName(u"copy"), 3);
    EXPECT_EQ(FindMacroByName(u"Cop"), 3);
    EXPECT_EQ(FindMacroByName(u"beyond"), 3);
}

TEST_F(MacroEditTest, SetMacroName_TruncatesTo19UnitsWithoutSplittingACharacter)
{
    struct Case {
        std::u16string offered;
        std::u16string stored;
    };
    // The emoji takes two UTF-16 units. After 18 letters only its first half would fit, so it is
    // dropped whole; after 17 letters it fills units 18 and 19, and the x is cut.
    const Case cases[] = {
        {u"short", u"short"},
        {u"abcdefghijklmnopqrs", u"abcdefghijklmnopqrs"},
        {u"abcdefghijklmnopqrstuvwxyz", u"abcdefghijklmnopqrs"},
        {u"abcdefghijklmnopqr😀", u"abcdefghijklmnopqr"}, // the pair would be units 19 and 20
        {u"abcdefghijklmnopq😀x", u"abcdefghijklmnopq😀"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        // A longer name goes in first, so that anything the second call failed to clear would be
        // seen in the loop below.
        SetMacroName(1, u"a previous longer name");
        SetMacroName(1, c.offered);
        EXPECT_EQ(MacroName(1), c.stored);
        for (std::size_t u = c.stored.size(); u < MACRO_NAME_UNITS; ++u)
            EXPECT_EQ(g_UserMacros[1].szName[u], 0) << u;
    }
}

} // namespace
