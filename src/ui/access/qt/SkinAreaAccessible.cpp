// SPDX-License-Identifier: GPL-2.0-or-later
// The accessible interface of one painted area (see SkinAreaAccessible.h).
#include "ui/access/qt/SkinAreaAccessible.h"

#include "ui/access/AreaFocus.h"
#include "ui/access/qt/AreaKeys.h"
#include "ui/access/qt/SkinnedWindowAccessible.h"

// Presents one painted area to screen readers as an accessible object that holds only a guarded
// window pointer and an area id. Each query goes through Window() to the window's interface and
// looks the id up again, so an area that has gone gives empty or invalid answers. Actions take the
// same path and end in the window's SkinnedAreas, which does the work.
SkinAreaAccessible::SkinAreaAccessible(QWidget* window, int id) : m_pWindow(window), m_Id(id) {}

SkinnedWindowAccessible* SkinAreaAccessible::Window() const
{
    // The QPointer turns null when the widget is destroyed. The dynamic_cast also gives null if
    // the widget has some other kind of interface, and callers treat both cases as "no area".
    return m_pWindow ? dynamic_cast<SkinnedWindowAccessible*>(QAccessible::queryAccessibleInterface(m_pWindow.data()))
                     : nullptr;
}

bool SkinAreaAccessible::isValid() const
{
    const SkinnedWindowAccessible* window = Window();
    return window && window->Area(m_Id).has_value();
}

QWindow* SkinAreaAccessible::window() const
{
    // The native handle belongs to the top-level widget, and is null until that has been created.
    return m_pWindow ? m_pWindow->window()->windowHandle() : nullptr;
}

QAccessibleInterface* SkinAreaAccessible::parent() const { return Window(); }

QString SkinAreaAccessible::text(QAccessible::Text t) const
{
    const SkinnedWindowAccessible* window = Window();
    const std::optional<AccessibleArea> area = window ? window->Area(m_Id) : std::nullopt;
    if (!area)
        return {};
    switch (t) {
    case QAccessible::Name: return QString::fromStdString(area->name);
    case QAccessible::Value: return QString::fromStdString(area->value);
    default: return {};
    }
}

QRect SkinAreaAccessible::rect() const
{
    const SkinnedWindowAccessible* window = Window();
    const std::optional<AccessibleArea> area = window ? window->Area(m_Id) : std::nullopt;
    if (!area)
        return {};
    // Right and bottom lie outside the area, so plain differences give the size: left 10 and right
    // 60 make a width of 50. Accessibility wants screen coordinates, hence mapToGlobal.
    const SkinRect& r = area->rect;
    return {m_pWindow->mapToGlobal(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top)};
}

QAccessible::Role AccessibleRoleOf(AreaRole role)
{
    switch (role) {
    case AreaRole::PageTab: return QAccessible::PageTab;
    case AreaRole::PushButton: return QAccessible::Button;
    case AreaRole::CheckBox: return QAccessible::CheckBox;
    case AreaRole::RadioButton: return QAccessible::RadioButton;
    case AreaRole::Slider: return QAccessible::Slider;
    case AreaRole::MenuItem: return QAccessible::MenuItem;
    case AreaRole::StaticText: return QAccessible::StaticText;
    case AreaRole::ListItem: return QAccessible::ListItem;
    }
    // Reached only by a value outside the enumerators.
    return QAccessible::NoRole;
}

QAccessible::Role SkinAreaAccessible::role() const
{
    const SkinnedWindowAccessible* window = Window();
    const std::optional<AccessibleArea> area = window ? window->Area(m_Id) : std::nullopt;
    return area ? AccessibleRoleOf(area->role) : QAccessible::NoRole;
}

QAccessible::State SkinAreaAccessible::state() const
{
    QAccessible::State s;
    const SkinnedWindowAccessible* window = Window();
    const std::optional<AccessibleArea> area = window ? window->Area(m_Id) : std::nullopt;
    if (!area) {
        s.invalid = true;
        return s;
    }
    s.invisible = !m_pWindow->isVisible();
    s.focusable = TakesFocus(*area);
    // The window remembers its focused area while another widget has the keyboard, so the mark
    // alone is not enough to report focus.
    s.focused = s.focusable && m_pWindow->hasFocus() && window->Owner().FocusedArea() == m_Id;
    s.pressed = area->state.pressed;
    // Follows from the role, so an unchecked box is still announced as one that can be checked.
    s.checkable = area->role == AreaRole::CheckBox || area->role == AreaRole::RadioButton;
    s.checked = area->state.checked;
    s.selectable = area->role == AreaRole::PageTab || area->role == AreaRole::ListItem;
    s.selected = area->state.selected;
    s.disabled = area->state.disabled;
    s.hasPopup = area->state.hasPopup;
    s.readOnly = area->role == AreaRole::StaticText;
    return s;
}

void* SkinAreaAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters because the result is a void pointer: the action interface is the second
    // base, and its address inside the object can differ from this.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList SkinAreaAccessible::actionNames() const
{
    const SkinnedWindowAccessible* window = Window();
    const std::optional<AccessibleArea> area = window ? window->Area(m_Id) : std::nullopt;
    // A disabled area offers no actions, which also makes doAction() refuse them.
    if (!area || area->state.disabled)
        return {};
    QStringList names;
    // A static text that acts (the mouse state line offering help) is listed as a
    // button by its window; a plain one only takes the focus.
    if (area->role == AreaRole::CheckBox)
        names << toggleAction();
    else if (area->role == AreaRole::Slider)
        names << increaseAction() << decreaseAction();
    else if (area->role != AreaRole::StaticText)
        names << pressAction();
    if (area->state.hasPopup)
        names << showMenuAction();
    if (TakesFocus(*area))
        names << setFocusAction();
    return names;
}

void SkinAreaAccessible::doAction(const QString& actionName)
{
    SkinnedWindowAccessible* window = Window();
    // Checks against a freshly built list, so an action the area has lost since the screen reader
    // asked is ignored.
    if (!window || !actionNames().contains(actionName))
        return;
    if (actionName == setFocusAction()) {
        // The widget takes the keyboard first; otherwise state() would not yet report the area as
        // focused when MoveAreaFocus announces it.
        m_pWindow->setFocus(Qt::OtherFocusReason);
        MoveAreaFocus(*m_pWindow, window->Owner(), m_Id);
    } else if (actionName == increaseAction() || actionName == decreaseAction()) {
        // Only sliders list these two actions, so no other role gets here.
        window->Owner().StepArea(m_Id, actionName == increaseAction() ? +1 : -1);
    } else {
        // Press, toggle and show-menu all end here, as one activation of the area.
        window->Owner().ActivateArea(m_Id);
    }
}
