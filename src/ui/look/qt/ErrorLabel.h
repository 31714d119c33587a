// SPDX-License-Identifier: GPL-2.0-or-later
// CErrorLabel: an error line in the utility's own dialogs, in a red that reads on the
// dialog's background under every theme, light or dark, and follows a change of theme.
#pragma once

#include <QLabel>

class QPalette;

class CErrorLabel : public QLabel {
    Q_OBJECT
public:
    explicit CErrorLabel(QWidget* parent);

    // The text colour for this background palette (its Window colour, per colour group).
    static QPalette ErrorPalette(const QPalette& background);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Recolour();
};
