// SPDX-License-Identifier: GPL-2.0-or-later
// The owner-drawn popup menus (see ZekMenu.h).
#include "ui/menus/qt/ZekMenu.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

CZekMenu g_menuEventContext;
CZekMenu g_menuTray;

namespace {

constexpr int CHARACTER_WIDTH = 8;
constexpr int ITEM_HEIGHT = 20;
// The room left of the text, where the original platform keeps its check mark.
constexpr int TEXT_INDENT = 10;
// The room after the text, and before it the submenu arrow's (the arrow is half an item
// high, 2 pixels from the right edge).
constexpr int RIGHT_MARGIN = 6;
constexpr int ARROW_MARGIN = 2;
constexpr int ARROW_ROOM = ITEM_HEIGHT / 2 + ARROW_MARGIN + 4;
// Items are measured at 8 px a character, a width the small menu faces of the original
// platform fill; a proportional sans face 12 px high fits it here, where the desktop's
// default menu font would be cut off.
constexpr int ITEM_FONT_PIXELS = 12;
const QColor TEXT_COLOUR(255, 255, 255);
const QColor BAR_COLOUR(0, 120, 153);
const QColor GRADIENT_TOP(0, 0, 255);
const QColor GRADIENT_BOTTOM(0, 255, 255);

// Per-channel step of the gradient: the difference over the rows, truncated toward zero.
int GradientStep(int top, int bottom, int rows) { return static_cast<int>(double(bottom - top) / rows); }

// Lays the items out at their measured sizes without frame or margins, and draws them
// through CZekMenu. The submenu arrow is the platform style's.
class ZekMenuStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_MenuPanelWidth:
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuDesktopFrameWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_MenuItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
                return CZekMenu::ItemSize(item->text, item->fontMetrics,
                                          item->menuItemType == QStyleOptionMenuItem::SubMenu);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuEmptyArea) {
            painter->fillRect(option->rect, BAR_COLOUR);
            return;
        }
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setPen(Qt::black); // the pen a menu's device context starts with
        painter->setFont(item->font);
        CZekMenu::DrawItem(*painter, item->rect, item->text, item->state & State_Selected);
        painter->restore();
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
            QStyleOption arrow = *option;
            const int side = item->rect.height() / 2;
            arrow.rect = QRect(item->rect.right() - side - ARROW_MARGIN, item->rect.top() + side / 2, side, side);
            arrow.palette.setColor(QPalette::ButtonText, TEXT_COLOUR);
            arrow.palette.setColor(QPalette::WindowText, TEXT_COLOUR);
            proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelMenu || element == PE_FrameMenu) {
            painter->fillRect(option->rect, BAR_COLOUR);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// One style for every owner-drawn menu, living as long as the application.
QStyle* MenuStyle()
{
    static QPointer<ZekMenuStyle> style;
    if (!style) {
        style = new ZekMenuStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

QSize CZekMenu::MeasureItem(const QString& text) { return QSize(CHARACTER_WIDTH * text.size(), ITEM_HEIGHT); }

QSize CZekMenu::ItemSize(const QString& text, const QFontMetrics& metrics, bool submenu)
{
    // 8 pixels a character fit Latin letters of this face, not a CJK character, which
    // is 12 pixels wide: the text as drawn is the least room it gets.
    const int textWidth = std::max(MeasureItem(text).width(), metrics.horizontalAdvance(text));
    return QSize(TEXT_INDENT + textWidth + RIGHT_MARGIN + (submenu ? ARROW_ROOM : 0), ITEM_HEIGHT);
}

void CZekMenu::DrawItem(QPainter& painter, const QRect& rect, const QString& text, bool highlighted)
{
    if (highlighted) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        const QRect inner = rect.adjusted(1, 1, -1, -1);
        const int rows = inner.height();
        if (rows > 0) {
            const int red = GradientStep(GRADIENT_TOP.red(), GRADIENT_BOTTOM.red(), rows);
            const int green = GradientStep(GRADIENT_TOP.green(), GRADIENT_BOTTOM.green(), rows);
            const int blue = GradientStep(GRADIENT_TOP.blue(), GRADIENT_BOTTOM.blue(), rows);
            for (int k = 0; k < rows; ++k) {
                const QColor row((GRADIENT_TOP.red() + red * k) & 0xFF, (GRADIENT_TOP.green() + green * k) & 0xFF,
                                 (GRADIENT_TOP.blue() + blue * k) & 0xFF);
                painter.fillRect(inner.left(), inner.top() + k, inner.width(), 1, row);
            }
        }
    } else {
        painter.fillRect(rect, BAR_COLOUR);
    }
    painter.setPen(TEXT_COLOUR);
    painter.drawText(rect.adjusted(TEXT_INDENT, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void CZekMenu::Load(const MenuResourceItem& popup, QWidget* owner, CommandHandler onCommand)
{
    Clear();
    m_OnCommand = std::move(onCommand);
    // The resource's bar holds this one popup: its entry comes first, as in the resource.
    m_Items[0] = {QString::fromUtf8(popup.text.data(), qsizetype(popup.text.size())), MENU_SUBMENU};
    m_nItems = 1;
    m_pMenu = ConvertToOwnerDraw(popup, owner);
}

QMenu* CZekMenu::ConvertToOwnerDraw(const MenuResourceItem& popup, QWidget* parent)
{
    auto* menu = new QMenu(QString::fromUtf8(popup.text.data(), qsizetype(popup.text.size())), parent);
    menu->setStyle(MenuStyle());
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(ITEM_FONT_PIXELS);
    menu->setFont(font);
    for (const MenuResourceItem& item : popup.items) {
        if (m_nItems >= MAX_ITEMS)
            break; // none of the program's menus comes near the table's size
        MenuItemEntry& entry = m_Items[static_cast<std::size_t>(m_nItems++)];
        entry.text = QString::fromUtf8(item.text.data(), qsizetype(item.text.size()));
        entry.id = item.command;
        QAction* action = nullptr;
        if (item.command == MENU_SUBMENU) {
            action = menu->addMenu(ConvertToOwnerDraw(item, menu));
        } else {
            action = menu->addAction(entry.text);
            const int command = item.command;
            QObject::connect(action, &QAction::triggered, menu, [this, command] {
                if (m_OnCommand)
                    m_OnCommand(command);
            });
        }
        action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(&entry)));
    }
    return menu;
}

void CZekMenu::Clear()
{
    delete m_pMenu;
    m_Items.fill({});
    m_nItems = 0;
    m_OnCommand = nullptr;
}

void LoadOwnerDrawnMenus(bool english, QWidget* owner, const CZekMenu::CommandHandler& onCommand)
{
    g_menuEventContext.Load(EventContextMenuResource(english), owner, onCommand);
    g_menuTray.Load(TrayMenuResource(english), owner, onCommand);
}

void ReloadOwnerDrawnMenus(bool english, QWidget* owner, const CZekMenu::CommandHandler& onCommand)
{
    LoadOwnerDrawnMenus(english, owner, onCommand);
}

void ResetOwnerDrawnMenus()
{
    g_menuEventContext.Clear();
    g_menuTray.Clear();
}
