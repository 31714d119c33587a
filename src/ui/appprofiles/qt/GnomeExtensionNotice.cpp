// SPDX-License-Identifier: GPL-2.0-or-later
// The GNOME Shell extension's notice (see GnomeExtensionNotice.h).
#include "ui/appprofiles/qt/GnomeExtensionNotice.h"

#include <QPushButton>

#include "platform/session/SessionBus.h"
#include "ui/appprofiles/GnomeExtensionTexts.h"
#include "ui/mainwindow/qt/AppTexts.h"

CGnomeExtensionNotice* CGnomeExtensionNotice::Show(const QString& uuid, bool english, QWidget* window)
{
    auto* notice = window->findChild<CGnomeExtensionNotice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice || notice->m_uuid != uuid)
        notice = new CGnomeExtensionNotice(uuid, english, window, SessionBusIfAnswering());
    notice->show();
    notice->raise();
    return notice;
}

CGnomeExtensionNotice::CGnomeExtensionNotice(const QString& uuid, bool english, QWidget* parent,
                                             const QDBusConnection& bus, GnomeExtensionLister list)
    : QMessageBox(QMessageBox::Information, WindowTitle(english), QString(), QMessageBox::Close, parent),
      m_uuid(uuid), m_bEnglish(english), m_bus(bus), m_list(std::move(list))
{
    setModal(false);
    // The uuid is meant to be copied into a terminal.
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_pEnable = addButton(QString::fromStdString(GnomeExtensionEnableButtonText(english)), QMessageBox::AcceptRole);
    setDefaultButton(m_pEnable);
    Say(GnomeExtensionOfferText(english, uuid.toStdString()));
    // Any button closes a message box; Enable goes on after that.
    connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* button) {
        if (button == m_pEnable)
            Enable();
    });
}

void CGnomeExtensionNotice::Say(const std::string& text)
{
    // Qt breaks lines after a hyphen: the uuid is kept on one line.
    QString html = QString::fromStdString(text).toHtmlEscaped();
    html.replace(m_uuid.toHtmlEscaped(), QStringLiteral("<span style=\"white-space:nowrap\"><b>%1</b></span>")
                                             .arg(m_uuid.toHtmlEscaped()));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    setText(html);
}

void CGnomeExtensionNotice::Enable()
{
    if (m_bEnabling)
        return;
    m_bEnabling = true;
    EnableGnomeExtension(
        m_bus, m_uuid, this, [this](const GnomeExtensionEnabling& result) { OnEnabled(result); }, m_list);
}

void CGnomeExtensionNotice::OnEnabled(const GnomeExtensionEnabling& result)
{
    m_bEnabling = false;
    const std::string uuid = m_uuid.toStdString();
    switch (result.outcome) {
    case GnomeExtensionEnabling::Outcome::Running:
        Say(GnomeExtensionRunningText(m_bEnglish, uuid));
        break;
    case GnomeExtensionEnabling::Outcome::AfterLogIn:
        Say(GnomeExtensionAfterLogInText(m_bEnglish, uuid));
        break;
    case GnomeExtensionEnabling::Outcome::Failed:
        Say(GnomeExtensionFailedText(m_bEnglish, uuid, result.reason));
        break;
    }
    // Once tried, the box only tells: a failed try names the way by hand.
    removeButton(m_pEnable);
    m_pEnable->deleteLater();
    m_pEnable = nullptr;
    show();
    raise();
}
