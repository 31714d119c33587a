// SPDX-License-Identifier: GPL-2.0-or-later
// CAppProfilesDlg: the "Application profiles" dialog: the rules of [AppProfiles], one row
// each with its profile in a combo box; add an application from the running windows or
// by typing its id, remove a row; OK writes what changed, Cancel nothing.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/appprofiles/AppProfileEdits.h"

class QComboBox;
class QLabel;
class QTableWidget;

class CAppProfilesDlg : public QDialog {
    Q_OBJECT
public:
    // candidates: the ids of the running applications, offered in the id box. The texts
    // follow VER_SEL as it is now.
    CAppProfilesDlg(std::filesystem::path settings, const std::vector<std::string>& candidates, QWidget* parent);

    // The buttons' work, also for tests: Add takes the id box's text.
    void OnAdd();
    void OnRemove();
    // Writes; stays open and says why when the file cannot be written.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddRow(std::size_t row);

    std::filesystem::path m_settings;
    AppProfileEdits m_edits;
    bool m_bEnglish;
    QTableWidget* m_pRules;
    QComboBox* m_pAppId;
    QLabel* m_pMessage;
};
