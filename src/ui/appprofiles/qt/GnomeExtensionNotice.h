// SPDX-License-Identifier: GPL-2.0-or-later
// CGnomeExtensionNotice: the window's notice that the GNOME Shell extension reporting the
// focused application is not running. It offers to enable it and then says, in the same
// box, whether it runs now or after one log-out. The uuid shows unbroken and can be
// selected and copied.
#pragma once

#include <QDBusConnection>
#include <QMessageBox>
#include <QString>
#include <string>

#include "platform/focus/GnomeExtensionEnabling.h"

class CGnomeExtensionNotice : public QMessageBox {
public:
    // One notice per window: shows the one it has, or a new one. Texts follow english.
    static CGnomeExtensionNotice* Show(const QString& uuid, bool english, QWidget* window);

    CGnomeExtensionNotice(const QString& uuid, bool english, QWidget* parent, const QDBusConnection& bus,
                          GnomeExtensionLister list = ListGnomeExtensionAsEnabled);

    // The Enable button's work, also for tests; the box shows again with the outcome.
    void Enable();
    bool Enabling() const { return m_bEnabling; }

private:
    void Say(const std::string& text);
    void OnEnabled(const GnomeExtensionEnabling& result);

    QString m_uuid;
    bool m_bEnglish;
    QDBusConnection m_bus;
    GnomeExtensionLister m_list;
    QPushButton* m_pEnable = nullptr;
    bool m_bEnabling = false;
};
