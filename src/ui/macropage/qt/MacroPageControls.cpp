// SPDX-License-Identifier: GPL-2.0-or-later
// The advanced page's four child controls (see MacroPageControls.h).
#include "ui/macropage/qt/MacroPageControls.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <utility>

#include "config/ProfileConfig.h"
#include "macros/MacroSlot.h"
#include "ui/look/qt/ChildControlLook.h"
#include "ui/look/qt/InterfaceFonts.h"
#include "ui/macropage/MacroPageNames.h"
#include "ui/skin/SkinLayout.h"

QPointer<QLineEdit> g_pNameEdit;
QPointer<QListWidget> g_pMacroList;
QPointer<CEditableListBox> g_pEventList;
QPointer<QLineEdit> g_pRepeatEdit;

namespace {

constexpr const char* CONTROL_ID = "controlId";

// Every line of a list as high as the page's control font asks.
class LineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ChildControlRowHeight(option.font));
    }
};

// A list shows whole lines only: it is cut to the most lines its place holds, as a list
// box without LBS_NOINTEGRALHEIGHT is.
void FitToWholeLines(QListWidget& list, const ControlPlacement& place)
{
    const int row = ChildControlRowHeight(list.font());
    list.resize(place.width, std::max(place.height / row, 1) * row);
}

void Place(QWidget& control, const ControlPlacement& place, int id)
{
    control.setProperty(CONTROL_ID, id);
    control.setGeometry(place.x, place.y, place.width, place.height);
    // No control has a menu of its own, nor hands the click on to the window's: the
    // event list's menu comes from the window's filter.
    control.setContextMenuPolicy(Qt::PreventContextMenu);
    ApplyChildControlLook(&control);
    control.show();
}

QLineEdit* MakeEdit(QWidget& window, const ControlPlacement& place, int id)
{
    auto* edit = new QLineEdit(&window);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFrame(false);
    Place(*edit, place, id);
    return edit;
}

void SetUpList(QListWidget& list, const ControlPlacement& place, int id)
{
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setUniformItemSizes(true); // every line is one line of the same font
    list.setFrameShape(QFrame::NoFrame);
    list.setItemDelegate(new LineDelegate(&list));
    Place(list, place, id);
    FitToWholeLines(list, place);
    // A light scroll bar would glare beside the black list: dark groove, grey handle.
    QPalette bar = list.verticalScrollBar()->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Dark, QPalette::Shadow})
        bar.setColor(role, QColor(0x14, 0x14, 0x18));
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Light, QPalette::Midlight, QPalette::Mid})
        bar.setColor(role, QColor(0x4a, 0x4a, 0x52));
    bar.setColor(QPalette::ButtonText, Qt::white);
    list.verticalScrollBar()->setPalette(bar);
}

std::array<QWidget*, 4> AllControls()
{
    return {g_pNameEdit.data(), g_pMacroList.data(), g_pEventList.data(), g_pRepeatEdit.data()};
}

void NameControls()
{
    const MacroPageControlNames& names = MacroPageControlNamesIn(VER_SEL != 0);
    const std::pair<QWidget*, const char*> named[] = {{g_pNameEdit.data(), names.nameBox},
                                                      {g_pMacroList.data(), names.macroList},
                                                      {g_pEventList.data(), names.eventList},
                                                      {g_pRepeatEdit.data(), names.repeatBox}};
    for (const auto& [control, name] : named)
        if (control)
            control->setAccessibleName(QString::fromUtf8(name));
}

template <class Control>
void Destroy(QPointer<Control>& control)
{
    delete control.data();
    control = nullptr;
}

} // namespace

void CreateMacroPageControls(QWidget& window)
{
    if (g_pRepeatEdit || g_pNameEdit || g_pMacroList || g_pEventList)
        DestroyMacroPageControls();
    g_pRepeatEdit = MakeEdit(window, g_rcRepeatEdit, IDC_REPEAT_EDIT);
    g_pNameEdit = MakeEdit(window, g_rcNameEdit, IDC_NAME_EDIT);
    // No more than a slot stores: what is typed is the name the macro gets.
    g_pNameEdit->setMaxLength(MACRO_NAME_MAX_UNITS);
    g_pMacroList = new QListWidget(&window);
    SetUpList(*g_pMacroList, g_rcMacroList, IDC_MACRO_LIST);
    g_pEventList = new CEditableListBox(&window);
    SetUpList(*g_pEventList, g_rcEventList, IDC_EVENT_LIST);
    NameControls();
    // Tab goes in reading order: the name over the macro list, the events beside it,
    // the repeat count below.
    QWidget::setTabOrder(g_pNameEdit, g_pMacroList);
    QWidget::setTabOrder(g_pMacroList, g_pEventList);
    QWidget::setTabOrder(g_pEventList, g_pRepeatEdit);
}

void DestroyMacroPageControls()
{
    Destroy(g_pRepeatEdit);
    Destroy(g_pNameEdit);
    Destroy(g_pMacroList);
    Destroy(g_pEventList);
}

QWidget* MacroPageControl(int id)
{
    for (QWidget* control : AllControls())
        if (control && control->property(CONTROL_ID).toInt() == id)
            return control;
    return nullptr;
}

bool IsInMacroPageControl(const QWidget* widget) { return MacroPageControlOf(widget) != nullptr; }

QWidget* MacroPageControlOf(const QWidget* widget)
{
    for (QWidget* control : AllControls())
        if (control && widget && (widget == control || control->isAncestorOf(widget)))
            return control;
    return nullptr;
}

void ApplyMacroPageLook()
{
    for (QWidget* control : AllControls())
        if (control)
            ApplyChildControlLook(control);
    if (g_pMacroList)
        FitToWholeLines(*g_pMacroList, g_rcMacroList);
    if (g_pEventList)
        FitToWholeLines(*g_pEventList, g_rcEventList);
    NameControls();
}

void SelectLineQuietly(QListWidget& list, int line)
{
    const QSignalBlocker quiet(list);
    if (line >= 0 && line < list.count())
        list.setCurrentRow(line);
    else
        list.setCurrentRow(-1);
}
