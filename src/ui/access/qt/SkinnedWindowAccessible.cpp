// SPDX-License-Identifier: GPL-2.0-or-later
// The accessible interface of a skinned window (see SkinnedWindowAccessible.h).
#include "ui/access/qt/SkinnedWindowAccessible.h"

#include <QWidget>

#include "ui/access/AreaFocus.h"
#include "ui/access/qt/SkinAreaAccessible.h"

// Presents a painted window to assistive technology as one list of children: first the areas its
// owner reports, then the real child widgets, with their indexes shifted by the number of areas.
// The areas themselves are not stored here. Each lookup asks the owner again, so answers follow
// what is shown at that moment. Only the ids of registered child interfaces are kept, and
// AreaChild, which the index, point and focus lookups share, adds them as they are first needed.
SkinnedWindowAccessible::SkinnedWindowAccessible(QWidget* window, SkinnedAreas& areas)
    : QAccessibleWidget(window, areas.WindowRole()), m_Areas(areas)
{
}

SkinnedWindowAccessible::~SkinnedWindowAccessible()
{
    // Registering an interface hands it to Qt's cache, so the children are released through their
    // ids and not with a plain delete.
    for (const auto& [id, child] : m_Children)
        QAccessible::deleteAccessibleInterface(child);
}

std::vector<AccessibleArea> SkinnedWindowAccessible::Areas() const { return m_Areas.AccessibleAreas(); }

std::optional<AccessibleArea> SkinnedWindowAccessible::Area(int id) const
{
    const std::vector<AccessibleArea> areas = Areas();
    if (const AccessibleArea* area = FindArea(areas, id))
        return *area;
    return std::nullopt;
}

QAccessibleInterface* SkinnedWindowAccessible::AreaChild(int id) const
{
    // Checked before the cache, so a child made earlier is not handed out while its area is
    // hidden. Its entry stays, and the same object serves the id again when the area returns.
    if (!Area(id))
        return nullptr;
    const auto found = m_Children.find(id);
    if (found != m_Children.end())
        return QAccessible::accessibleInterface(found->second);
    auto* child = new SkinAreaAccessible(widget(), id);
    m_Children.emplace(id, QAccessible::registerAccessibleInterface(child));
    return child;
}

int SkinnedWindowAccessible::childCount() const
{
    return static_cast<int>(Areas().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* SkinnedWindowAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    const std::vector<AccessibleArea> areas = Areas();
    const auto count = static_cast<int>(areas.size());
    // With 3 areas, index 2 is the last area and index 3 is widget child 0.
    return index < count ? AreaChild(areas[index].id) : QAccessibleWidget::child(index - count);
}

int SkinnedWindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<AccessibleArea> areas = Areas();
    if (const auto* area = dynamic_cast<const SkinAreaAccessible*>(child)) {
        for (size_t i = 0; i < areas.size(); ++i) {
            if (areas[i].id == area->AreaId())
                return static_cast<int>(i);
        }
        return -1;
    }
    // The reverse shift: with 3 areas, widget child 0 is reported as 3. A child not found must
    // stay -1, as adding the count would turn it into a valid index.
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + static_cast<int>(areas.size());
}

QAccessibleInterface* SkinnedWindowAccessible::childAt(int x, int y) const
{
    // Real child widgets lie above the painted page.
    if (QAccessibleInterface* real = QAccessibleWidget::childAt(x, y))
        return real;
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (const AccessibleArea& area : Areas()) {
        // An area gives its edges, the box takes a size: left 10 and right 50 make a width of 40.
        // Where areas overlap, the first in reading order wins.
        const SkinArea box{area.rect.left, area.rect.top, area.rect.right - area.rect.left,
                           area.rect.bottom - area.rect.top, {}};
        if (box.Contains(local.x(), local.y()))
            return AreaChild(area.id);
    }
    return nullptr;
}

QAccessibleInterface* SkinnedWindowAccessible::focusChild() const
{
    // The painted focus mark counts only while the window itself has the keyboard focus. With the
    // focus in a child widget, or no area marked, Qt's own answer stands.
    if (widget()->hasFocus()) {
        if (QAccessibleInterface* area = AreaChild(m_Areas.FocusedArea()))
            return area;
    }
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface* SkinnedAreaInterface(QWidget& window, int id)
{
    auto* skinned = dynamic_cast<SkinnedWindowAccessible*>(QAccessible::queryAccessibleInterface(&window));
    return skinned ? skinned->AreaChild(id) : nullptr;
}
