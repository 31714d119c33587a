// SPDX-License-Identifier: GPL-2.0-or-later
// CEditableListBox: a list whose selected line can be edited in place. Character code 1
// (Ctrl+A, or OnChar(1) from the owner) lays a CEditHelper over the selected line; the
// release of Return keeps the typed text, the release of Escape drops it, losing the
// focus keeps it, and scrolling or resizing the list keeps it too. Every end of an edit
// is announced with eventEditClosed. The Menu key and Shift+F10 ask for the list's menu
// (menuKeyPressed). The list knows nothing of what its lines mean.
#pragma once

#include <QLineEdit>
#include <QListWidget>

// The in-place edit box. It reports how the edit should end; the list ends it.
class CEditHelper : public QLineEdit {
    Q_OBJECT
public:
    explicit CEditHelper(QWidget* parent);

signals:
    // keep: the typed text replaces the line.
    void endEditRequested(bool keep);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class CEditableListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CEditableListBox(QWidget* parent = nullptr);
    ~CEditableListBox() override;

    // A character typed into the list (what a WM_CHAR carries). Code 1 begins an edit
    // of the selected line; without a selected line nothing opens.
    void OnChar(int charCode);
    // Ends an edit in progress; keep writes the edit's text into the line.
    void EndEdit(bool keep);

    bool IsEditing() const { return m_pEdit != nullptr; }
    CEditHelper* EditBox() const { return m_pEdit; }
    int EditLine() const { return m_nEditLine; }

signals:
    // The edited line's text changed; line is its index now, oldText what it held.
    void itemTextChanged(int line, const QString& oldText);
    // After every end of an edit, kept or dropped. line is the line that was edited.
    void eventEditClosed(int line);
    // The Menu key or Shift+F10, while the list has the focus.
    void menuKeyPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BeginEdit();

    CEditHelper* m_pEdit = nullptr; // exists only while an edit is in progress
    int m_nEditLine = -1;
    int m_nEditRequest = 0;
};
