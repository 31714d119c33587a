// SPDX-License-Identifier: GPL-2.0-or-later
// Why there is no display to draw on, said before Qt would abort.
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "app/qt/DisplayCheck.h"

// The cases name only the fields they set; the rest stay empty on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
TEST(DisplayCheck, SaysWhyThereIsNoDisplay_OrNothingWhenOneCanDraw)
{
    struct Case {
        DisplayRequest request;
        bool xOpens;
        std::optional<QString> missing;
    };
    const Case cases[] = {
        {{}, true, "DISPLAY is not set"},
        {{.display = ":0"}, true, std::nullopt},
        {{.display = ":9"}, false, "cannot open the X display :9"},
        {{.displayOption = ":3"}, true, std::nullopt},                            // -display without $DISPLAY
        {{.platformOption = "offscreen"}, false, std::nullopt},                   // needs no display
        {{.qtPlatform = "offscreen"}, false, std::nullopt},
        {{.platformOption = "xcb", .qtPlatform = "offscreen"}, true, "DISPLAY is not set"}, // the option wins
        {{.qtPlatform = "wayland"}, true, "WAYLAND_DISPLAY is not set"},
        {{.qtPlatform = "wayland;xcb", .display = ":0"}, true, std::nullopt},      // Qt tries the list in order
        {{.qtPlatform = "xcb:nograb"}, true, "DISPLAY is not set"},
        {{.waylandDisplay = "wayland-0", .sessionType = "wayland"}, false, std::nullopt},
        {{.waylandDisplay = "wayland-0", .sessionType = "x11"}, false, "DISPLAY is not set"},
    };
    for (const Case& c : cases) {
        QStringList asked;
        const auto missing = MissingDisplay(c.request, [&](const QString& name) {
            asked << name;
            return c.xOpens;
        });
        EXPECT_EQ(missing, c.missing) << "platform '" << c.request.platformOption.toStdString() << "' / '"
                                      << c.request.qtPlatform.toStdString() << "', display '"
                                      << c.request.display.toStdString() << "'";
        for (const QString& name : asked)
            EXPECT_FALSE(name.isEmpty()) << "X is only asked for a named display";
    }
}
#pragma GCC diagnostic pop
