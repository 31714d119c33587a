// SPDX-License-Identifier: GPL-2.0-or-later
// The application icon: the theme's `orbax` in every size the package installs where the
// theme has it, the built-in image where it does not.
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "TestApplication.h"
#include "ui/mainwindow/qt/AppIcon.h"

namespace {

const std::filesystem::path SOURCE_DIR(ORBAX_SOURCE_DIR);
constexpr int INSTALLED_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

// As a pixmap holds it: premultiplied.
QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// A hicolor theme in a folder of its own, with the icon's sizes where the package puts
// them (or its folders alone).
void MakeHicolor(const std::filesystem::path& root, bool withOurIcon)
{
    std::string directories;
    std::string sections;
    for (int size : INSTALLED_SIZES) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size) + "/apps";
        directories += (directories.empty() ? "" : ",") + dir;
        sections += "\n[" + dir + "]\nSize=" + std::to_string(size) + "\nContext=Applications\nType=Fixed\n";
        std::filesystem::create_directories(root / "hicolor" / dir);
        if (withOurIcon)
            std::filesystem::copy_file(SOURCE_DIR / "packaging" / "icons" / ("orbax-" + std::to_string(size) + ".png"),
                                       root / "hicolor" / dir / "orbax.png");
    }
    TempFolder::Write(root / "hicolor" / "index.theme",
                      "[Icon Theme]\nName=Hicolor\nDirectories=" + directories + "\n" + sections);
}

enum class Theme { Installed, WithoutOurIcon, None };
struct IconCase {
    const char* name;
    Theme theme;
};

class AppIconTest : public ::testing::TestWithParam<IconCase> {
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_searchPaths = QIcon::themeSearchPaths();
        m_themeName = QIcon::themeName();
    }
    void TearDown() override
    {
        QIcon::setThemeName(m_themeName);
        QIcon::setThemeSearchPaths(m_searchPaths);
    }

    TempFolder icons;

private:
    QStringList m_searchPaths;
    QString m_themeName;
};

TEST_P(AppIconTest, ThemedWhereInstalled_ElseTheBuiltInImage)
{
    const Theme theme = GetParam().theme;
    if (theme != Theme::None)
        MakeHicolor(icons.Path(), theme == Theme::Installed);
    QIcon::setThemeSearchPaths(theme == Theme::None ? QStringList()
                                                    : QStringList{QString::fromStdString(icons.Path().string())});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    const QIcon icon = LoadAppIcon();
    ASSERT_FALSE(icon.isNull());
    if (theme == Theme::Installed) {
        EXPECT_EQ(icon.name(), QLatin1String(APP_ICON_NAME)); // a StatusNotifierItem host gets the name
        // Each size is the theme's own drawing, not the built-in image scaled.
        for (int size : INSTALLED_SIZES) {
            EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
            const QString file = QString::fromStdString(
                (SOURCE_DIR / "packaging" / "icons" / ("orbax-" + std::to_string(size) + ".png")).string());
            EXPECT_TRUE(Argb(icon.pixmap(size, size).toImage()) == Argb(QImage(file))) << size;
        }
    } else {
        EXPECT_TRUE(icon.name().isEmpty());
        const QImage builtIn(QString::fromStdString((SOURCE_DIR / "res" / "orbax.png").string()));
        EXPECT_TRUE(Argb(icon.pixmap(64, 64).toImage()) == Argb(builtIn));
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, AppIconTest,
                         ::testing::Values(IconCase{"Installed", Theme::Installed},
                                           IconCase{"ThemeWithoutOurIcon", Theme::WithoutOurIcon},
                                           IconCase{"NoThemeAtAll", Theme::None}),
                         [](const ::testing::TestParamInfo<IconCase>& info) { return info.param.name; });

} // namespace
