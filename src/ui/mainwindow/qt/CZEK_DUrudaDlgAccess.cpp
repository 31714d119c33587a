// SPDX-License-Identifier: GPL-2.0-or-later
// The main window for screen readers and the keyboard: its areas, the focus mark, the
// keys that move and act, and the announcements of what changed.
#include <QAccessible>
#include <algorithm>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "ui/access/AreaFocus.h"
#include "ui/access/qt/AreaAnnouncements.h"
#include "ui/access/qt/AreaKeys.h"
#include "ui/access/qt/FocusMark.h"
#include "ui/mainwindow/AreaClick.h"
#include "ui/mainwindow/qt/CZEK_DUrudaDlg.h"
#include "ui/mainwindow/qt/MainWindowAreas.h"
#include "ui/PageState.h"
#include "ui/skin/AdvancedAreas.h"
#include "ui/skin/MainAreas.h"

namespace {

constexpr int PAGE_TABS[] = {MAIN_TAB_MAIN, MAIN_TAB_ADVANCED, MAIN_TAB_COLOR};
constexpr int PAGE_COUNT = 3;

} // namespace

std::vector<AccessibleArea> CZEK_DUrudaDlg::AccessibleAreas() const { return MainWindowAreas(*this); }

void CZEK_DUrudaDlg::FocusArea(int id)
{
    if (id == m_nFocusArea)
        return;
    m_nFocusArea = id;
    update();
}

void CZEK_DUrudaDlg::ActivateArea(int id)
{
    const std::vector<AccessibleArea> areas = AccessibleAreas();
    const AccessibleArea* area = FindArea(areas, id);
    // Sliders move by steps, and a line that only reports does nothing on a click.
    if (!area || area->state.disabled || area->role == AreaRole::Slider || area->role == AreaRole::StaticText)
        return;
    ClickArea(id, m_Mouse);
}

void CZEK_DUrudaDlg::StepArea(int id, int step)
{
    if (step == 0)
        return;
    if (id == AdvancedAreaId(ADVANCED_FIRE_TIME_TRACK)) {
        ClickArea(AdvancedAreaId(step > 0 ? ADVANCED_FIRE_TIME_PLUS : ADVANCED_FIRE_TIME_MINUS), m_Mouse);
        return;
    }
    const int current = StepOfSlider(id);
    const int target = current < 0 ? -1 : SliderStepId(id, current + (step > 0 ? 1 : -1));
    if (target >= 0)
        ClickArea(target, m_Mouse);
}

void CZEK_DUrudaDlg::StepPage(int step)
{
    const int page = (g_nCurPage + PAGE_COUNT + step) % PAGE_COUNT;
    const bool tabFocused = m_nFocusArea == PAGE_TABS[g_nCurPage];
    ClickArea(PAGE_TABS[page], m_Mouse);
    // The focus follows the tab it was on; elsewhere it stays where the new page allows.
    if (tabFocused)
        MoveAreaFocus(*this, *this, PAGE_TABS[page]);
}

void CZEK_DUrudaDlg::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((modifiers & Qt::ControlModifier) && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        StepPage(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) ? -1 : +1);
        return;
    }
    // Keys a focused control of the page left alone are not the areas' business.
    if (hasFocus() && HandleAreaKey(*this, *this, key, modifiers))
        return;
    QWidget::keyPressEvent(event);
}

bool CZEK_DUrudaDlg::HasTabControls() const
{
    const QList<QWidget*> children = findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(), [](const QWidget* child) {
        return child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus);
    });
}

bool CZEK_DUrudaDlg::focusNextPrevChild(bool next)
{
    // A control of the page has the focus: Qt's chain, which comes back to the window.
    if (!hasFocus())
        return QWidget::focusNextPrevChild(next);
    const std::vector<AccessibleArea> areas = AccessibleAreas();
    const int edge = next ? PreviousFocusArea(areas, -1) : FirstFocusArea(areas);
    // Past the last stop (first, going back) the page's own controls have their turn.
    if (m_nFocusArea == edge && m_nFocusArea >= 0 && HasTabControls()) {
        FocusArea(-1);
        return QWidget::focusNextPrevChild(next);
    }
    MoveAreaFocus(*this, *this, next ? NextFocusArea(areas, m_nFocusArea) : PreviousFocusArea(areas, m_nFocusArea));
    return true;
}

void CZEK_DUrudaDlg::focusInEvent(QFocusEvent* event)
{
    // Tabbed into from the page's controls: the first stop, or the last going back.
    const std::vector<AccessibleArea> areas = AccessibleAreas();
    if (event->reason() == Qt::TabFocusReason)
        MoveAreaFocus(*this, *this, FirstFocusArea(areas));
    else if (event->reason() == Qt::BacktabFocusReason)
        MoveAreaFocus(*this, *this, PreviousFocusArea(areas, -1));
    update();
    QWidget::focusInEvent(event);
}

void CZEK_DUrudaDlg::focusOutEvent(QFocusEvent* event)
{
    update(); // the mark shows only while the keys come here
    QWidget::focusOutEvent(event);
}

void CZEK_DUrudaDlg::PaintFocusMark(QPainter& painter) const
{
    if (m_nFocusArea < 0 || !hasFocus())
        return;
    const std::vector<AccessibleArea> areas = AccessibleAreas();
    if (const AccessibleArea* area = FindArea(areas, m_nFocusArea))
        DrawFocusMark(painter, area->rect);
}

void CZEK_DUrudaDlg::FollowAreaChanges()
{
    // A paint without a keyboard focus or a screen reader needs no list of the areas.
    if (m_nFocusArea < 0 && !QAccessible::isActive()) {
        m_AnnouncedAreas.clear();
        return;
    }
    std::vector<AccessibleArea> areas = AccessibleAreas();
    // A page switch took the focused area away: the focus goes to the shown page's tab.
    if (m_nFocusArea >= 0 && !FindArea(areas, m_nFocusArea))
        MoveAreaFocus(*this, *this, PAGE_TABS[std::clamp<int>(g_nCurPage, PAGE_MAIN, PAGE_COLOR)]);
    if (QAccessible::isActive())
        AnnounceAreaChanges(*this, CompareAreas(m_AnnouncedAreas, areas));
    m_AnnouncedAreas = std::move(areas);
}
