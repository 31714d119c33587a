// SPDX-License-Identifier: GPL-2.0-or-later
// The about box (see AboutDlg.h).
#include "ui/mainwindow/qt/AboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/mainwindow/qt/AppTexts.h"

// Builds the about box once, in its constructor: the icon beside three lines of text, above an OK
// button that closes it. The widgets belong to the dialog, and the nested layouts pass to the
// layout they are added to, so nothing needs deleting by hand.
CAboutDlg::CAboutDlg(const QIcon& icon, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About ZEK_DUruda"));
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(32, 32));
    auto* text = new QVBoxLayout;
    text->addWidget(new QLabel(AboutProgramName(), this));
    text->addWidget(new QLabel(AboutVersionLine(), this));
    text->addWidget(new QLabel(AboutLicenceText(), this));
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    row->addLayout(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Comes last because the size hint depends on the finished layout.
    setFixedSize(sizeHint());
}
