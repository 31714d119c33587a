// SPDX-License-Identifier: GPL-2.0-or-later
// Qt's catalogue following the interface language (see QtTranslations.h).
#include "ui/look/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() { Follow(true); }

void QtTranslations::Follow(bool english)
{
    if (english) {
        if (m_bInstalled)
            QCoreApplication::removeTranslator(m_pChinese.get());
        m_bInstalled = false;
        return;
    }
    if (m_bInstalled)
        return;
    if (!m_pChinese) {
        m_pChinese = std::make_unique<QTranslator>();
        // qtbase holds the dialogs' and buttons' texts; a failed load leaves it empty.
        if (!m_pChinese->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
    }
    if (!m_pChinese->isEmpty())
        m_bInstalled = QCoreApplication::installTranslator(m_pChinese.get());
}
