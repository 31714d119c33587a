// SPDX-License-Identifier: GPL-2.0-or-later
// orbax-skin-gen <skins folder> [--preview <folder>]
// Draws every image of the default skin and writes the layout files of both languages.
// With --preview it also renders each page as the window would show it (captions in
// English, a few areas hovered and pressed) as PNG files, for looking at the skin.
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <utility>
#include <vector>

#include "GenPages.h"
#include "GenPreview.h"
#include "GenSpec.h"
#include "GenWriter.h"
#include "ui/menus/FunctionMenuRows.h"

// Generates the whole skin in one run: it draws the images, saves them, writes the layout files
// and, if asked, renders previews. The first failure prints its message and ends the run with exit
// code 1, leaving the files already written in place. Wrong arguments give exit code 2 before
// anything is created.
int main(int argc, char** argv)
{
    // Lets the tool run without a display, for instance on a build server. It must come before
    // QGuiApplication, which picks its platform plugin while it is constructed. A value already
    // set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Taken from the application and not from argv, because Qt removes its own options such as
    // -platform first. The count then covers just the program name and our arguments: 2 without
    // previews, 4 with them.
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--preview")) {
        std::fprintf(stderr, "usage: orbax-skin-gen <skins folder> [--preview <folder>]\n");
        return 2;
    }
    const QString dir = args[1];
    // Creates missing parent folders too. The image writer does not make folders, so saving into a
    // new skins folder would fail without this.
    QDir().mkpath(dir);

    // Every image is drawn before the first is saved, so all of them are in memory together. To
    // add an image, add a pair here; the loop below saves whatever the list holds.
    const std::vector<std::pair<const char*, QImage>> images = {
        {"main_normal.jpg", DrawMainPage(Look::Normal)},
        {"main_over.jpg", DrawMainPage(Look::Over)},
        {"main_down.jpg", DrawMainPage(Look::Down)},
        {"main_mask.jpg", DrawMainMask()},
        {"advanced_normal.jpg", DrawAdvancedPage(Look::Normal)},
        {"advanced_over.jpg", DrawAdvancedPage(Look::Over)},
        {"advanced_down.jpg", DrawAdvancedPage(Look::Down)},
        {"color_normal_pink.jpg", DrawColorPage(Look::Normal, Led::Pink)},
        {"color_over_red.jpg", DrawColorPage(Look::Over, Led::Red)},
        {"color_down_purple.jpg", DrawColorPage(Look::Down, Led::Purple)},
        {"color_normal_gray.jpg", DrawColorPage(Look::Normal, Led::Gray)},
        {"color_over_blue.jpg", DrawColorPage(Look::Over, Led::Blue)},
        {"menu_normal.jpg", DrawMenu(FUNCTION_MENU_ROWS, Look::Normal, true)},
        {"menu_over.jpg", DrawMenu(FUNCTION_MENU_ROWS, Look::Over, true)},
        {"menu_down.jpg", DrawMenu(FUNCTION_MENU_ROWS, Look::Down, true)},
        {"menu_mask.jpg", DrawMenuMask(FUNCTION_MENU_ROWS)},
        {"advanced menu_normal.jpg", DrawMenu(SUBMENU_ROWS, Look::Normal, false)},
        {"advanced menu_over.jpg", DrawMenu(SUBMENU_ROWS, Look::Over, false)},
        {"advanced menu_down.jpg", DrawMenu(SUBMENU_ROWS, Look::Down, false)},
        {"advanced menu_mask.jpg", DrawMenuMask(SUBMENU_ROWS)},
        {"warning_normal.jpg", DrawWarning(Look::Normal)},
        {"warning_over.jpg", DrawWarning(Look::Over)},
        {"warning_mask.jpg", DrawWarningMask()},
    };
    QString error;
    for (const auto& [name, image] : images)
        if (!WriteSkinImage(image, dir + "/" + name, &error)) {
            std::fprintf(stderr, "orbax-skin-gen: %s\n", qPrintable(error));
            return 1;
        }
    if (!WriteLayoutFiles(dir, &error)) {
        std::fprintf(stderr, "orbax-skin-gen: %s\n", qPrintable(error));
        return 1;
    }
    // Comes last because WritePreviews is given the skin folder that the steps above have just
    // filled. Without --preview the size test fails first and args[3], which does not exist then,
    // is not read.
    if (args.size() == 4 && !WritePreviews(dir, args[3], &error)) {
        std::fprintf(stderr, "orbax-skin-gen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
