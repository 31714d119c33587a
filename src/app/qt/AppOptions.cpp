// SPDX-License-Identifier: GPL-2.0-or-later
// The command line (see AppOptions.h).
#include "app/qt/AppOptions.h"

#include <cstring>

#include "config/ProfileConfig.h"
#include "config/TextEncoding.h"

namespace {

// Where the bytes of an argument that is not UTF-8 are kept: byte b as U+DC00 + b.
constexpr char16_t ESCAPED_BYTES = 0xDC00;

// A lone surrogate of the kept-byte range: well-formed UTF-8 never yields one.
bool IsKeptByte(const QString& text, qsizetype i)
{
    const char16_t unit = text[i].unicode();
    // Only bytes of 0x80 and up are kept this way, so the range is U+DC80 to U+DCFF. The look at
    // the previous unit tells a kept byte from the second half of a real pair: U+1F480 is stored
    // as D83D DC80, and its DC80 must stay text.
    return unit >= ESCAPED_BYTES + 0x80 && unit <= ESCAPED_BYTES + 0xFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

// A profile number 1..5, or nothing.
std::optional<int> ProfileNumber(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // toInt clears ok for empty text, for non-digits and for a number too large for int, so these
    // are refused along with 0 and 6.
    if (!ok || n < 1 || n > PROFILE_COUNT)
        return std::nullopt;
    return n;
}

// The user's text is put in last: chained arg() calls look for markers again in the result so far,
// so a "%2" typed by the user would otherwise be replaced by the profile count.
QString ProfileRangeError(const QString& option, const QString& value)
{
    return QStringLiteral("%1: profile must be 1 to %2, not '%3'").arg(option).arg(PROFILE_COUNT).arg(value);
}

// The value of "--name VALUE" or "--name=VALUE"; nothing (and an error) when missing.
std::optional<QString> OptionValue(const QStringList& arguments, qsizetype& i, const QString& name, QString& error)
{
    const QString& arg = arguments[i];
    // An empty value after '=' counts as given: "--app-folder=" returns an empty string here, not
    // the missing-value error.
    if (arg.startsWith(name + '='))
        return arg.mid(name.size() + 1);
    // The following argument is taken whatever it looks like, so "--app-folder --hidden" names a
    // folder "--hidden". i is the caller's loop index; moving it on keeps the value from being
    // parsed as an option of its own.
    if (i + 1 < arguments.size())
        return arguments[++i];
    error = QStringLiteral("%1 needs a value").arg(name);
    return std::nullopt;
}

// Accepts the two spellings OptionValue can read, the bare name and the name followed by '='. A
// longer word such as "--app-folders" does not match.
bool Is(const QString& arg, const char* name)
{
    return arg == QLatin1String(name) || arg.startsWith(QLatin1String(name) + '=');
}

// The options QGuiApplication and QApplication take out of the command line themselves
// (with one dash or two), with or without a value.
constexpr const char* QT_OPTIONS_WITH_VALUE[] = {"platform",       "platformpluginpath", "platformtheme",
                                                 "plugin",         "qwindowgeometry",    "qwindowicon",
                                                 "qwindowtitle",   "display",            "geometry",
                                                 "title",          "name",               "style",
                                                 "stylesheet",     "session"};
constexpr const char* QT_FLAGS[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Skips one of Qt's options (and its value); records the two that decide the display.
bool SkipQtOption(const QStringList& arguments, qsizetype& i, AppOptions& options, QString& error)
{
    QString name = arguments[i];
    // Two dashes become one, then the last one goes too, so "--platform" and "-platform" both end
    // up as "platform" for the comparisons below.
    if (name.startsWith(QLatin1String("--")))
        name.remove(0, 1);
    // A word without a dash is no option; returning false makes ParseAppOptions report it as
    // unknown.
    if (!name.startsWith('-'))
        return false;
    name.remove(0, 1);
    for (const char* flag : QT_FLAGS)
        if (name == QLatin1String(flag))
            return true;
    for (const char* option : QT_OPTIONS_WITH_VALUE) {
        // Qt also reads -style=NAME and -stylesheet=FILE.
        if (QLatin1String(option).startsWith(QLatin1String("style")) && name.startsWith(QLatin1String(option) + '='))
            return true;
        // The whole name must match, so "-platform=xcb" matches nothing here and ends as an
        // unknown option; only the two style options may carry their value after '='.
        if (name != QLatin1String(option))
            continue;
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("-%1 needs a value").arg(name);
            // True although it failed: the option was recognized, and false would make the caller
            // replace this error with "unknown option".
            return true;
        }
        // The value has to be stepped over for every option in the list, or the parse loop would
        // take it for an unknown option. Values other than the platform and the display are
        // dropped here; Qt finds them itself in the argv that main hands on.
        const QString& value = arguments[++i];
        if (name == QLatin1String("platform"))
            options.qtPlatform = value;
        else if (name == QLatin1String("display"))
            options.qtDisplay = value;
        return true;
    }
    return false;
}

// "--app-profile list", "--app-profile set ID N", "--app-profile remove ID" (the word
// may also follow '='): the request, or nothing and an error.
std::optional<InstanceRequest> AppProfileCommand(const QStringList& arguments, qsizetype& i, QString& error)
{
    const QString option = QStringLiteral("--app-profile");
    const auto word = OptionValue(arguments, i, option, error);
    if (!word)
        return std::nullopt;
    // Takes the next argument and moves the caller's index past it, or returns nothing at the end
    // of the line and leaves the index alone. It gives back the original bytes, so an application
    // id that is not UTF-8 reaches the request unchanged.
    auto next = [&]() -> std::optional<std::string> {
        if (i + 1 >= arguments.size())
            return std::nullopt;
        return ArgumentBytes(arguments[++i]);
    };
    InstanceRequest request;
    if (*word == QLatin1String("list")) {
        request = ListRulesRequest();
    } else if (*word == QLatin1String("set")) {
        const auto id = next();
        const auto profile = next();
        // Both words are fetched before this test, so "set ID" without a number and a bare "set"
        // get the same message.
        if (!id || !profile) {
            error = QStringLiteral("--app-profile set needs an application id and a profile (1 to %1)")
                        .arg(PROFILE_COUNT);
            return std::nullopt;
        }
        const QString number = QString::fromStdString(*profile);
        const auto n = ProfileNumber(number);
        if (!n) {
            error = ProfileRangeError(QStringLiteral("--app-profile set"), number);
            return std::nullopt;
        }
        request = SetRuleRequest(*id, *n);
    } else if (*word == QLatin1String("remove")) {
        const auto id = next();
        if (!id) {
            error = QStringLiteral("--app-profile remove needs an application id");
            return std::nullopt;
        }
        request = RemoveRuleRequest(*id);
    } else {
        error = QStringLiteral("--app-profile takes list, set ID N or remove ID, not '%1'").arg(*word);
        return std::nullopt;
    }
    // The request builders report a refusal inside the request itself, with the reason in its
    // error field. It is turned into an ordinary parse error here, so the caller gets either a
    // usable request or nothing.
    if (request.kind == InstanceRequest::Kind::Invalid) {
        // Both texts go in with a single arg() call, which fills the markers in one pass, so a '%'
        // in the reason is not taken for a marker.
        error = QStringLiteral("--app-profile %1: %2").arg(*word, QString::fromStdString(request.error));
        return std::nullopt;
    }
    return request;
}

} // namespace

// Turns an argument from argv into text that ArgumentBytes can turn back into the same bytes.
// Valid UTF-8 is decoded normally; otherwise the whole argument is taken byte by byte, even the
// parts that would decode. For example 61 C3 A9 FF becomes U+0061 U+DCC3 U+DCA9 U+DCFF.
QString ArgumentText(const char* argument)
{
    const std::string_view bytes(argument, std::strlen(argument));
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text;
    for (const char c : bytes) {
        // Plain char may be signed: without the cast 0xFF would be -1, pass the test for ASCII and
        // lose its value.
        const auto byte = static_cast<unsigned char>(c);
        text += byte < 0x80 ? QChar(byte) : QChar(static_cast<char16_t>(ESCAPED_BYTES + byte));
    }
    return text;
}

// The inverse of ArgumentText: kept bytes come out as themselves and the text between them as
// UTF-8. main also uses it on error messages, which may quote such an argument.
std::string ArgumentBytes(const QString& argument)
{
    std::string bytes;
    qsizetype run = 0; // where the text since the last kept byte starts
    // The loop runs one step past the end so that the text after the last kept byte is written
    // too. With "a", U+DCFF, "b": at i = 1 it appends "a" and the byte FF, and at i = 3, the size,
    // it appends "b".
    for (qsizetype i = 0; i <= argument.size(); ++i) {
        const bool keptByte = i < argument.size() && IsKeptByte(argument, i);
        if (i < argument.size() && !keptByte)
            continue;
        // Text is converted a run at a time, not a unit at a time, because the two halves of a
        // surrogate pair make one UTF-8 sequence only when converted together.
        bytes += argument.mid(run, i - run).toStdString();
        if (keptByte)
            bytes += static_cast<char>(argument[i].unicode() - ESCAPED_BYTES);
        run = i + 1;
    }
    return bytes;
}

// Walks the arguments once, with the helpers moving the index past the values they use. A
// non-empty error is the one sign of failure: it ends the loop, so the first mistake is the one
// reported, and it skips the checks after the loop. On failure the half-filled options are dropped
// and the message goes to errorOut, which may be null.
std::optional<AppOptions> ParseAppOptions(const QStringList& arguments, QString* errorOut)
{
    AppOptions options;
    QString error;
    // Counts the one-shot commands met, so that two of them on one line can be refused after the
    // loop.
    int commands = 0;
    const QString simulate = QStringLiteral("--simulate-mouse");
    for (qsizetype i = 0; i < arguments.size() && error.isEmpty(); ++i) {
        const QString& arg = arguments[i];
        if (Is(arg, "--app-folder")) {
            if (const auto value = OptionValue(arguments, i, QStringLiteral("--app-folder"), error))
                options.appFolder = *value;
        } else if (arg == simulate) {
            // The bare form does not look at the next argument: in "--simulate-mouse PATH" the
            // path is parsed by itself and refused as unknown. A socket has to follow '='.
            options.simulateMouse = true;
        } else if (arg.startsWith(simulate + '=')) {
            options.simulateMouse = true;
            options.simulateSocket = arg.mid(simulate.size() + 1);
        } else if (arg == QLatin1String("--sim-absent")) {
            options.simulateAbsent = true;
        } else if (arg == QLatin1String("--hidden")) {
            options.hidden = true;
        } else if (arg == QLatin1String("--wait-for-mouse")) {
            options.waitForMouse = true;
        } else if (Is(arg, "--desktop-settings")) {
            if (const auto value = OptionValue(arguments, i, QStringLiteral("--desktop-settings"), error)) {
                if (const auto choice = ParseDesktopSettings(value->toStdString()))
                    options.desktopSettings = *choice;
                else
                    error = QStringLiteral("--desktop-settings takes auto, gnome, kde, x11 or none, not '%1'")
                                .arg(*value);
            }
        } else if (Is(arg, "--focus-source")) {
            if (const auto value = OptionValue(arguments, i, QStringLiteral("--focus-source"), error)) {
                if (const auto choice = ParseFocusSource(value->toStdString()))
                    options.focusSource = *choice;
                else
                    error = QStringLiteral("--focus-source takes auto, x11, gnome, kde, sway, hyprland, wlr or none, not '%1'")
                                .arg(*value);
            }
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.help = true;
            ++commands;
        } else if (arg == QLatin1String("--version")) {
            options.version = true;
            ++commands;
        } else if (Is(arg, "--apply-profile")) {
            ++commands;
            if (const auto value = OptionValue(arguments, i, QStringLiteral("--apply-profile"), error)) {
                if (const auto n = ProfileNumber(*value))
                    options.applyProfile = *n;
                else
                    error = ProfileRangeError(QStringLiteral("--apply-profile"), *value);
            }
        } else if (Is(arg, "--show-profile")) {
            ++commands;
            // 0 stands for the current profile. It cannot be confused with a number from the user,
            // since ProfileNumber refuses 0.
            options.showProfile = 0;
            // The number is optional: "--show-profile 2", "--show-profile=2" or none.
            const bool inline_ = arg.contains('=');
            // A following word is taken as the number unless it starts with a dash.
            // "--show-profile --hidden" leaves "--hidden" to the next turn of the loop, while
            // "--show-profile abc" takes "abc" and fails with the range error.
            const bool next = !inline_ && i + 1 < arguments.size() && !arguments[i + 1].startsWith('-');
            if (inline_ || next) {
                const QString value = inline_ ? arg.mid(arg.indexOf('=') + 1) : arguments[++i];
                if (const auto n = ProfileNumber(value))
                    options.showProfile = *n;
                else
                    error = ProfileRangeError(QStringLiteral("--show-profile"), value);
            }
        } else if (Is(arg, "--autostart")) {
            ++commands;
            if (const auto value = OptionValue(arguments, i, QStringLiteral("--autostart"), error)) {
                // Only the exact lower-case words count; "On" or "1" gets the error. The option
                // stays unset when it was not given, which differs from "off".
                if (*value == QLatin1String("on") || *value == QLatin1String("off"))
                    options.autostart = *value == QLatin1String("on");
                else
                    error = QStringLiteral("--autostart takes on or off, not '%1'").arg(*value);
            }
        } else if (Is(arg, "--app-profile")) {
            ++commands;
            options.appProfile = AppProfileCommand(arguments, i, error);
        } else if (!SkipQtOption(arguments, i, options, error)) {
            // Reached only after the utility's own options and Qt's have all failed to match, so a
            // new option needs its branch above this one.
            error = QStringLiteral("unknown option: %1").arg(arg);
        }
    }
    // Tested after the loop so that the order does not matter: "--sim-absent --simulate-mouse" is
    // as good as the reverse.
    if (error.isEmpty() && options.simulateAbsent && !options.simulateMouse)
        error = QStringLiteral("--sim-absent needs --simulate-mouse");
    // The count is of occurrences, not of different commands, so "--help --help" is refused too.
    if (error.isEmpty() && commands > 1)
        error = QStringLiteral("one command at a time: --help, --version, --apply-profile, --show-profile, --autostart, "
                               "--app-profile");
    if (!error.isEmpty()) {
        if (errorOut)
            *errorOut = error;
        return std::nullopt;
    }
    return options;
}

// The text is kept by hand and has to follow the parser: the option names, the accepted words,
// which the error messages above repeat, and the profile range, written here as 1..5 while the
// checks use PROFILE_COUNT. Exit statuses 1 and 2 include what main returns for a missing display
// and for a refused command line.
QString AppUsage()
{
    return QStringLiteral(
        "orbax: the settings and macros utility of the ORBAX USB gaming mouse. Without a\n"
        "command it opens its window (or, with --hidden, stays in the notification area)\n"
        "and keeps running: it plays the mouse's macros and media keys.\n"
        "\n"
        "usage: orbax [--hidden] [--wait-for-mouse] [--app-folder DIR]\n"
        "             [--simulate-mouse[=SOCKET] [--sim-absent]]\n"
        "             [--desktop-settings=WHICH] [--focus-source=WHICH] [Qt options]\n"
        "       orbax --apply-profile N | --show-profile [N] | --autostart on|off\n"
        "             | --app-profile list|set ID N|remove ID | --version | --help\n"
        "\n"
        "  --hidden                   start in the notification area without showing the window\n"
        "  --wait-for-mouse           without the mouse, wait for it instead of ending; keep\n"
        "                             running when it is unplugged (the autostart entry's mode)\n"
        "  --app-folder DIR           settings, macros and skins live in DIR\n"
        "                             (default: beside the program when its skin is there,\n"
        "                             else $XDG_CONFIG_HOME/orbax with data from share/orbax)\n"
        "  --simulate-mouse[=SOCKET]  use a simulated ORBAX mouse instead of the real one;\n"
        "                             with SOCKET, talk to it over that Unix socket\n"
        "  --sim-absent               the simulated mouse starts unplugged\n"
        "  --desktop-settings=WHICH   where the profile's pointer speed goes: auto (from the\n"
        "                             session), gnome, kde, x11 (the X server) or none; the\n"
        "                             simulated mouse simulates it unless WHICH names a desktop\n"
        "  --focus-source=WHICH       where the focused application is seen for the profiles of\n"
        "                             [AppProfiles]: auto (from the session), x11, gnome\n"
        "                             (with the shipped Shell extension), kde, sway, hyprland,\n"
        "                             wlr (the window list of wlroots compositors: Wayfire,\n"
        "                             labwc, river, niri...) or none\n"
        "\n"
        "One-shot commands (no window; they need no display):\n"
        "  --apply-profile N          send profile N (1..5) to the mouse and make it current;\n"
        "                             a running utility is asked to do it; one that waits\n"
        "                             without the mouse stores it for the mouse's arrival\n"
        "                             (exit status 3)\n"
        "  --show-profile [N]         print profile N (default: the current one)\n"
        "  --autostart on|off         start (hidden) with the desktop session, or not\n"
        "  --app-profile list         print the rules of [AppProfiles], one a line: ID=N\n"
        "  --app-profile set ID N     give application ID (a WM_CLASS or Wayland app id)\n"
        "                             profile N (1..5) while it has the focus\n"
        "  --app-profile remove ID    remove the rule of application ID\n"
        "                             (a running utility is asked to do it, and the mouse\n"
        "                             follows the change at once)\n"
        "  --version                  print the version\n"
        "  -h, --help                 print this text\n"
        "\n"
        "Qt's own options work too, e.g. -platform NAME, -display DISPLAY, -style NAME.\n"
        "\n"
        "Exit status: 0 done; 1 failed (no mouse, no data, a file that cannot be written,\n"
        "no display); 2 wrong command line; 3 profile stored, the mouse not connected.\n");
}
