// SPDX-License-Identifier: GPL-2.0-or-later
// CAboutDlg: the about box (dialog 100): the icon, the program's name, version and licence.
#pragma once

#include <QDialog>

class QIcon;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    CAboutDlg(const QIcon& icon, QWidget* parent);
};
