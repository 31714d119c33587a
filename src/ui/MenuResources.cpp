/*
 * Holds the event list's context menu and the tray menu as constant trees, once in English and
 * once in Chinese, and turns a chosen event command number back into what it means. The trees are
 * built from the leaves up: an entry marked SUB refers to an array declared above it, and any
 * other entry carries a command number. The two languages use different event numbers, so
 * DecodeEventMenuCommand needs no language and gives the same command for either. A leaf added to
 * an event menu needs its number in EVENT_COMMANDS too, or choosing it decodes to the default
 * command.
 */
#include "ui/MenuResources.h"

#include <cstdint>

#include "macros/MacroSlot.h"

namespace {

using Item = MenuResourceItem;
constexpr int SUB = MENU_SUBMENU;

// Menu 154.
constexpr Item EN_FORWARD_LEFT[] = {{"Down ", 32802, {}}, {"Up", 32803, {}}};
constexpr Item EN_FORWARD_RIGHT[] = {{"Down", 32804, {}}, {"Up", 32805, {}}};
constexpr Item EN_FORWARD_MIDDLE[] = {{"Down", 32806, {}}, {"Up", 32807, {}}};
constexpr Item EN_BACKWARD_LEFT[] = {{"Down ", 32809, {}}, {"Up", 32810, {}}};
constexpr Item EN_BACKWARD_RIGHT[] = {{"Down", 32811, {}}, {"Up", 32812, {}}};
constexpr Item EN_BACKWARD_MIDDLE[] = {{"Down", 32813, {}}, {"Up", 32814, {}}};
constexpr Item EN_FORWARD[] = {{"Left Button", SUB, EN_FORWARD_LEFT},
                               {"Right Button", SUB, EN_FORWARD_RIGHT},
                               {"Mid Button", SUB, EN_FORWARD_MIDDLE}};
constexpr Item EN_BACKWARD[] = {{"Left Button", SUB, EN_BACKWARD_LEFT},
                                {"Right Button", SUB, EN_BACKWARD_RIGHT},
                                {"Mid Button", SUB, EN_BACKWARD_MIDDLE}};
// Forward means before and Backward means after: the numbers under EN_FORWARD decode to AddBefore,
// those under EN_BACKWARD to AddAfter.
constexpr Item EN_EVENT_ITEMS[] = {{"Add Forward", SUB, EN_FORWARD},
                                   {"Add Backward", SUB, EN_BACKWARD},
                                   {"Modify Delay", 32780, {}},
                                   {"Delete", 32781, {}}};
constexpr Item EN_EVENT_MENU = {"MENU_CN", SUB, EN_EVENT_ITEMS};

// Menu 161.
constexpr Item CN_FORWARD_LEFT[] = {{"向下    ", 32817, {}}, {"向上", 32818, {}}};
constexpr Item CN_FORWARD_RIGHT[] = {{"向下    ", 32820, {}}, {"向上", 32821, {}}};
constexpr Item CN_FORWARD_MIDDLE[] = {{"向下    ", 32823, {}}, {"向上", 32824, {}}};
constexpr Item CN_BACKWARD_LEFT[] = {{"向下  ", 32829, {}}, {"向上", 32830, {}}};
constexpr Item CN_BACKWARD_RIGHT[] = {{"向下   ", 32831, {}}, {"向上", 32832, {}}};
constexpr Item CN_BACKWARD_MIDDLE[] = {{"向下   ", 32833, {}}, {"向上", 32834, {}}};
constexpr Item CN_FORWARD[] = {{"左键    ", SUB, CN_FORWARD_LEFT},
                               {"右键", SUB, CN_FORWARD_RIGHT},
                               {"中键", SUB, CN_FORWARD_MIDDLE}};
constexpr Item CN_BACKWARD[] = {{"左键   ", SUB, CN_BACKWARD_LEFT},
                                {"右键   ", SUB, CN_BACKWARD_RIGHT},
                                {"中键   ", SUB, CN_BACKWARD_MIDDLE}};
constexpr Item CN_EVENT_ITEMS[] = {{"项前插入    ", SUB, CN_FORWARD},
                                   {"项后插入", SUB, CN_BACKWARD},
                                   {"修改延迟", 32835, {}},
                                   {"删除", 32836, {}}};
constexpr Item CN_EVENT_MENU = {"插入菜单", SUB, CN_EVENT_ITEMS};

// Menus 157 and 162.
constexpr Item EN_TRAY_ITEMS[] = {{"Show Window", ID_SHOW_WINDOW_EN, {}}, {"Exit Driver", ID_EXIT_DRIVER_EN, {}}};
constexpr Item EN_TRAY_MENU = {"Menu_Tray", SUB, EN_TRAY_ITEMS};
constexpr Item CN_TRAY_ITEMS[] = {{"显示窗口   ", ID_SHOW_WINDOW_CN, {}}, {"关闭驱动", ID_EXIT_DRIVER_CN, {}}};
constexpr Item CN_TRAY_MENU = {"托盘菜单", SUB, CN_TRAY_ITEMS};

using Kind = EventMenuCommand::Kind;

// Both languages' numbers for each command.
struct CommandRow {
    int english;
    int chinese;
    EventMenuCommand command;
};
// The Chinese numbers keep no fixed distance from the English ones (32802 pairs with 32817, 15
// apart, but 32804 with 32820, 16 apart), so each pair is written out. No number appears twice in
// the two columns, so at most one row can match.
constexpr CommandRow EVENT_COMMANDS[] = {
    {32802, 32817, {Kind::AddBefore, MACRO_MOUSE_LEFT, MACRO_EVENT_DOWN}},
    {32803, 32818, {Kind::AddBefore, MACRO_MOUSE_LEFT, MACRO_EVENT_UP}},
    {32804, 32820, {Kind::AddBefore, MACRO_MOUSE_RIGHT, MACRO_EVENT_DOWN}},
    {32805, 32821, {Kind::AddBefore, MACRO_MOUSE_RIGHT, MACRO_EVENT_UP}},
    {32806, 32823, {Kind::AddBefore, MACRO_MOUSE_MIDDLE, MACRO_EVENT_DOWN}},
    {32807, 32824, {Kind::AddBefore, MACRO_MOUSE_MIDDLE, MACRO_EVENT_UP}},
    {32809, 32829, {Kind::AddAfter, MACRO_MOUSE_LEFT, MACRO_EVENT_DOWN}},
    {32810, 32830, {Kind::AddAfter, MACRO_MOUSE_LEFT, MACRO_EVENT_UP}},
    {32811, 32831, {Kind::AddAfter, MACRO_MOUSE_RIGHT, MACRO_EVENT_DOWN}},
    {32812, 32832, {Kind::AddAfter, MACRO_MOUSE_RIGHT, MACRO_EVENT_UP}},
    {32813, 32833, {Kind::AddAfter, MACRO_MOUSE_MIDDLE, MACRO_EVENT_DOWN}},
    {32814, 32834, {Kind::AddAfter, MACRO_MOUSE_MIDDLE, MACRO_EVENT_UP}},
    {32780, 32835, {Kind::ModifyDelay, 0, 0}},
    {32781, 32836, {Kind::Delete, 0, 0}},
};

} // namespace

// The trees are constants at namespace scope, so the returned reference stays good until the
// program ends.
const MenuResourceItem& EventContextMenuResource(bool english) { return english ? EN_EVENT_MENU : CN_EVENT_MENU; }

const MenuResourceItem& TrayMenuResource(bool english) { return english ? EN_TRAY_MENU : CN_TRAY_MENU; }

// Example: 32821, the up entry under the right button in CN_FORWARD, matches the fourth row and
// gives AddBefore, MACRO_MOUSE_RIGHT, MACRO_EVENT_UP, as the English 32805 does.
EventMenuCommand DecodeEventMenuCommand(int command)
{
    for (const CommandRow& row : EVENT_COMMANDS)
        if (row.english == command || row.chinese == command)
            return row.command;
    // A number in neither column, such as 32808, gives a default EventMenuCommand rather than an
    // error.
    return {};
}
