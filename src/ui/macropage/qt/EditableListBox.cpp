// SPDX-License-Identifier: GPL-2.0-or-later
// The list with an in-place edit box (see EditableListBox.h).
#include "ui/macropage/qt/EditableListBox.h"

#include <QKeyEvent>
#include <utility>

CEditHelper::CEditHelper(QWidget* parent) : QLineEdit(parent) {}

void CEditHelper::keyReleaseEvent(QKeyEvent* event)
{
    // The releases decide: the main window's filter takes the presses of these keys.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        emit endEditRequested(true);
    else if (key == Qt::Key_Escape)
        emit endEditRequested(false);
    QLineEdit::keyReleaseEvent(event);
}

void CEditHelper::focusOutEvent(QFocusEvent* event)
{
    emit endEditRequested(true);
    QLineEdit::focusOutEvent(event);
}

CEditableListBox::CEditableListBox(QWidget* parent) : QListWidget(parent) {}

CEditableListBox::~CEditableListBox()
{
    // The edit goes first, without a word to anyone: the list is going away.
    m_nEditLine = -1;
    delete std::exchange(m_pEdit, nullptr);
}

void CEditableListBox::OnChar(int charCode)
{
    m_nEditRequest = charCode;
    BeginEdit();
}

void CEditableListBox::BeginEdit()
{
    if (m_nEditRequest != 1)
        return;
    m_nEditRequest = 0;
    const int line = currentRow();
    if (line < 0 || line >= count() || m_pEdit)
        return;
    QListWidgetItem* const item = this->item(line);
    scrollToItem(item);
    const QRect rect = visualItemRect(item).adjusted(0, -2, 0, 2);

    auto* edit = new CEditHelper(viewport());
    edit->setFrame(true);
    edit->setGeometry(rect);
    edit->setFont(font());
    edit->setPalette(palette());
    edit->setText(item->text());
    edit->selectAll();
    // Only this edit's requests count: a box already being torn down may still lose
    // its focus and ask.
    connect(edit, &CEditHelper::endEditRequested, this, [this, edit](bool keep) {
        if (edit == m_pEdit)
            EndEdit(keep);
    });
    m_pEdit = edit;
    m_nEditLine = line;
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
}

void CEditableListBox::EndEdit(bool keep)
{
    if (!m_pEdit)
        return;
    // Taken first: selecting the new line may scroll, and a scroll ends edits too.
    // The focus loss the box's removal causes then finds no edit either.
    CEditHelper* const edit = m_pEdit;
    const int edited = m_nEditLine;
    m_pEdit = nullptr;
    m_nEditLine = -1;
    if (keep && edited >= 0 && edited < count()) {
        const QString oldText = item(edited)->text();
        const QString newText = edit->text();
        if (oldText != newText) {
            delete takeItem(edited);
            insertItem(edited, newText);
            setCurrentRow(edited);
            emit itemTextChanged(edited, oldText);
        }
    }
    const bool hadFocus = edit->hasFocus();
    edit->hide();
    edit->deleteLater(); // it may be the sender of this very request
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    emit eventEditClosed(edited);
}

void CEditableListBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier))) {
        emit menuKeyPressed();
        return;
    }
    // The character the key types, as a character message would carry it: Ctrl with a
    // letter gives its control code (Ctrl+A is 1).
    int charCode = 0;
    if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        charCode = key - Qt::Key_A + 1;
    else if (!event->text().isEmpty())
        charCode = event->text().at(0).unicode();
    if (charCode != 0)
        OnChar(charCode);
    QListWidget::keyPressEvent(event);
}

void CEditableListBox::scrollContentsBy(int dx, int dy)
{
    EndEdit(true);
    QListWidget::scrollContentsBy(dx, dy);
}

void CEditableListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    EndEdit(true);
}
