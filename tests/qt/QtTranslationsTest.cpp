// SPDX-License-Identifier: GPL-2.0-or-later
// Qt's own buttons and dialogs follow the window's language.
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "TestApplication.h"
#include "ui/look/qt/QtTranslations.h"

namespace {

// What a message box made now calls its OK button.
QString OkButtonText()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok);
    return box.button(QMessageBox::Ok)->text().remove('&');
}

} // namespace

TEST(QtTranslations, ChineseInterfaceGivesQtsButtonsInChinese_EnglishAndTheEndTakeThemBack)
{
    EnsureApplication();
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";
    if (!QFile::exists(catalogue))
        GTEST_SKIP() << catalogue.toStdString() << " is missing (Debian: qt6-translations-l10n)";
    const QString english = OkButtonText();
    ASSERT_EQ(english, QStringLiteral("OK"));
    {
        QtTranslations texts;
        texts.Follow(false);
        EXPECT_EQ(OkButtonText(), QStringLiteral("确定"));
        texts.Follow(false); // switching to the language it has changes nothing
        EXPECT_EQ(OkButtonText(), QStringLiteral("确定"));
        texts.Follow(true);
        EXPECT_EQ(OkButtonText(), english);
        texts.Follow(false);
        EXPECT_EQ(OkButtonText(), QStringLiteral("确定")) << "and back again";
    }
    EXPECT_EQ(OkButtonText(), english) << "the catalogue leaves with its owner";
}
