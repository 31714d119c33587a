// SPDX-License-Identifier: GPL-2.0-or-later
// The advanced page's four child controls (see MacroPageControls.h).
#include "ui/macropage/qt/MacroPageControls.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <array>

#include "ui/look/qt/ChildControlLook.h"
#include "ui/skin/SkinLayout.h"

QPointer<QLineEdit> g_pNameEdit;
QPointer<QListWidget> g_pMacroList;
QPointer<CEditableListBox> g_pEventList;
QPointer<QLineEdit> g_pRepeatEdit;

namespace {

constexpr const char* CONTROL_ID = "controlId";

void Place(QWidget& control, const ControlPlacement& place, int id)
{
    control.setProperty(CONTROL_ID, id);
    control.setGeometry(place.x, place.y, place.width, place.height);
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
    Place(list, place, id);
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
    g_pMacroList = new QListWidget(&window);
    SetUpList(*g_pMacroList, g_rcMacroList, IDC_MACRO_LIST);
    g_pEventList = new CEditableListBox(&window);
    SetUpList(*g_pEventList, g_rcEventList, IDC_EVENT_LIST);
    // Its right click belongs to the event menu, never to the window's own menu.
    g_pEventList->setContextMenuPolicy(Qt::PreventContextMenu);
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

void ApplyMacroPageLook()
{
    for (QWidget* control : AllControls())
        if (control)
            ApplyChildControlLook(control);
}

void SelectLineQuietly(QListWidget& list, int line)
{
    const QSignalBlocker quiet(list);
    if (line >= 0 && line < list.count())
        list.setCurrentRow(line);
    else
        list.setCurrentRow(-1);
}
