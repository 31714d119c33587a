// SPDX-License-Identifier: GPL-2.0-or-later
// The event context menu's two resources name the same commands item for item, and every
// command of either decodes to its action.
#include <gtest/gtest.h>

#include <vector>

#include "macros/EventMenu.h"
#include "ui/menus/MenuResources.h"

namespace {

// Command items depth first, with the path of texts that leads to each.
void Commands(const MenuResourceItem& menu, std::vector<int>& out)
{
    for (const MenuResourceItem& item : menu.items) {
        if (item.command == MENU_SUBMENU)
            Commands(item, out);
        else
            out.push_back(item.command);
    }
}

bool operator==(const EventMenuCommand& a, const EventMenuCommand& b)
{
    return a.kind == b.kind && a.code == b.code && a.type == b.type;
}

TEST(MenuResources, BothLanguagesOfTheEventMenuDecodeItemForItemToTheSameAction)
{
    std::vector<int> english, chinese;
    Commands(EventContextMenuResource(true), english);
    Commands(EventContextMenuResource(false), chinese);
    ASSERT_EQ(english.size(), 14u);
    ASSERT_EQ(chinese.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i]);
        EXPECT_NE(DecodeEventMenuCommand(english[i]).kind, EventMenuCommand::Kind::None);
        EXPECT_TRUE(DecodeEventMenuCommand(english[i]) == DecodeEventMenuCommand(chinese[i]));
    }
}

TEST(MenuResources, DecodesPlacesButtonsAndDirections)
{
    using Kind = EventMenuCommand::Kind;
    const struct {
        int command;
        EventMenuCommand expected;
    } cases[] = {
        {32802, {Kind::AddBefore, 240, 1}}, {32807, {Kind::AddBefore, 242, 2}}, {32824, {Kind::AddBefore, 242, 2}},
        {32809, {Kind::AddAfter, 240, 1}},  {32832, {Kind::AddAfter, 241, 2}},  {32780, {Kind::ModifyDelay, 0, 0}},
        {32835, {Kind::ModifyDelay, 0, 0}}, {32836, {Kind::Delete, 0, 0}},      {32808, {}},
        {32801, {}},                        {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(DecodeEventMenuCommand(c.command) == c.expected) << c.command;
}

} // namespace
