// SPDX-License-Identifier: GPL-2.0-or-later
// The "Application profiles" dialog (see AppProfilesDlg.h).
#include "ui/appprofiles/qt/AppProfilesDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "config/ProfileConfig.h"
#include "config/SaveReports.h"
#include "ui/appprofiles/AppProfilesDialogTexts.h"
#include "ui/look/qt/ErrorLabel.h"

namespace {

// Edits the application rules as table rows backed by m_edits, which is read from the settings
// file at construction and saved when the dialog is accepted. Table row r stands for rule r, so
// adding, removing and changing a profile act on both at the same index. A row is built from a
// rule already in the edits, so the edits change first. A refused id and a failed save share one
// message line.
QString Text(const std::string& text) { return QString::fromStdString(text); }

} // namespace

// Members are initialised in the order the header declares them, so m_edits is read through
// m_settings, which by then holds the path moved out of the parameter. The language is copied
// once, so later texts match those set here.
CAppProfilesDlg::CAppProfilesDlg(std::filesystem::path settings, const std::vector<std::string>& candidates,
                                 QWidget* parent)
    : QDialog(parent), m_settings(std::move(settings)), m_edits(ReadAppProfiles(m_settings)),
      m_bEnglish(VER_SEL != 0), m_pRules(new QTableWidget(0, 2, this)), m_pAppId(new QComboBox(this)),
      m_pMessage(new CErrorLabel(this))
{
    const AppProfilesDialogTexts& texts = AppProfilesTexts(m_bEnglish);
    setWindowTitle(QString::fromUtf8(texts.title));

    m_pRules->setObjectName(QStringLiteral("rules"));
    m_pRules->setHorizontalHeaderLabels({QString::fromUtf8(texts.application), QString::fromUtf8(texts.profile)});
    m_pRules->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pRules->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_pRules->verticalHeader()->hide();
    m_pRules->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pRules->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pRules->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t row = 0; row < m_edits.Rules().size(); ++row)
        AddRow(row);

    m_pAppId->setObjectName(QStringLiteral("appId"));
    m_pAppId->setEditable(true);
    // By default an editable box adds typed text to its own list on Return; with this the list
    // stays the candidates.
    m_pAppId->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& id : candidates)
        m_pAppId->addItem(Text(id));
    // The first item added to an empty box becomes current, which would fill in an id nobody chose
    // and hide the placeholder.
    m_pAppId->setCurrentIndex(-1);
    m_pAppId->lineEdit()->setPlaceholderText(QString::fromUtf8(texts.idHint));
    m_pAppId->setMinimumContentsLength(24);
    // Keys reach the box (the focus proxy of its line edit) and are handed to the line
    // edit without passing filters; events sent to the line edit itself do: watch both.
    m_pAppId->installEventFilter(this);
    m_pAppId->lineEdit()->installEventFilter(this);
    m_pAppId->setFocus(); // the dialog is mostly opened to add an application
    auto* add = new QPushButton(QString::fromUtf8(texts.add), this);
    add->setObjectName(QStringLiteral("add"));
    auto* remove = new QPushButton(QString::fromUtf8(texts.remove), this);
    remove->setObjectName(QStringLiteral("remove"));
    connect(add, &QPushButton::clicked, this, &CAppProfilesDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CAppProfilesDlg::OnRemove);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return would press one
    // that has the focus.
    add->setAutoDefault(false);
    remove->setAutoDefault(false);

    m_pMessage->setObjectName(QStringLiteral("message"));
    m_pMessage->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the table has the space until there is
    // something to say.
    m_pMessage->hide();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8(texts.ok), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QString::fromUtf8(texts.cancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    // The cast holds because addButton with a text and a role creates a QPushButton.
    for (QAbstractButton* button : buttons->buttons())
        static_cast<QPushButton*>(button)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAppProfilesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_pAppId, 1);
    addRow->addWidget(add);
    addRow->addWidget(remove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pRules, 1);
    layout->addLayout(addRow);
    layout->addWidget(m_pMessage);
    layout->addWidget(buttons);
    resize(480, 320);
}

// The rule must already be at this index in m_edits. Inserting there moves later rows down.
void CAppProfilesDlg::AddRow(std::size_t row)
{
    const AppProfileRule& rule = m_edits.Rules()[row];
    const int line = static_cast<int>(row);
    m_pRules->insertRow(line);
    m_pRules->setItem(line, 0, new QTableWidgetItem(Text(rule.appId)));
    auto* profile = new QComboBox(m_pRules);
    for (int n = 1; n <= PROFILE_COUNT; ++n)
        profile->addItem(Text(ProfileChoiceText(m_bEnglish, n)), n);
    // Profiles count from 1 and entries from 0: profile 2 is entry 1, and the handler below adds
    // the 1 back. Chosen before the signal is connected, so filling a row does not count as an
    // edit.
    profile->setCurrentIndex(rule.profile - 1);
    // Rows move when one above is removed: the row is looked up when the choice changes.
    connect(profile, &QComboBox::currentIndexChanged, this, [this, profile](int index) {
        for (int r = 0; r < m_pRules->rowCount(); ++r)
            if (m_pRules->cellWidget(r, 1) == profile)
                m_edits.SetProfile(static_cast<std::size_t>(r), index + 1);
    });
    // The table owns the box from here on and deletes it with its row, which also ends the
    // connection above.
    m_pRules->setCellWidget(line, 1, profile);
}

void CAppProfilesDlg::OnAdd()
{
    const std::string id = m_pAppId->currentText().toStdString();
    const std::size_t before = m_edits.Rules().size();
    const int row = m_edits.Add(id);
    // A negative row means the id was refused. Returning here leaves the text in the box to be
    // corrected.
    if (row < 0) {
        m_pMessage->setText(Text(BadAppIdText(m_bEnglish, id)));
        m_pMessage->show();
        return;
    }
    m_pMessage->hide();
    // A row without growth is one the table already shows: with 3 rules before and after, it is
    // only selected. Another AddRow would put the table and the edits out of step.
    if (m_edits.Rules().size() > before)
        AddRow(static_cast<std::size_t>(row));
    m_pRules->selectRow(row);
    m_pAppId->setCurrentIndex(-1);
    m_pAppId->clearEditText();
}

void CAppProfilesDlg::OnRemove()
{
    const int row = m_pRules->currentRow();
    // With no current row this is -1, which the cast below would turn into a huge index.
    if (row < 0)
        return;
    m_edits.Remove(static_cast<std::size_t>(row));
    m_pRules->removeRow(row);
}

// The base accept, which closes the dialog as accepted, runs only after Save succeeds, so an
// accepted result means the save was reported as done.
void CAppProfilesDlg::accept()
{
    std::string reason;
    // The write itself says it on stderr and in a message box, once per file; the
    // dialog says it at every try.
    if (!m_edits.Save(m_settings, &reason)) {
        m_pMessage->setText(Text(FailedSaveText(m_bEnglish, reason)));
        m_pMessage->show();
        return;
    }
    QDialog::accept();
}

bool CAppProfilesDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Return in the id box adds the id; elsewhere it is OK, as in every dialog.
    if ((watched == m_pAppId || watched == m_pAppId->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnAdd();
            // Handled here, the key goes no further; passed on, it could also reach the dialog's
            // default button and close the dialog while an id is being added.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
