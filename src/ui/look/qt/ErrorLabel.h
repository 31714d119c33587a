// SPDX-License-Identifier: GPL-2.0-or-later
// CErrorLabel: an error line in the utility's own dialogs, in a red that reads on the
// dialog's background under every theme, light or dark, and follows a change of theme.
#pragma once

#include <QLabel>

class CErrorLabel : public QLabel {
    Q_OBJECT
public:
    // parent: the dialog whose background the line is written on.
    explicit CErrorLabel(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Recolour();
};
