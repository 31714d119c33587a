// The command line (see AppOptions.h).
#include "app/qt/AppOptions.h"

#include "config/ProfileConfig.h"

namespace {

// A profile number 1..5, or nothing.
std::optional<int> ProfileNumber(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > PROFILE_COUNT)
        return std::nullopt;
    return n;
}

QString ProfileRangeError(const QString& option, const QString& value)
{
    return QStringLiteral("%1: profile must be 1 to %2, not '%3'").arg(option).arg(PROFILE_COUNT).arg(value);
}

// The value of "--name VALUE" or "--name=VALUE"; nothing (and an error) when missing.
std::optional<QString> OptionValue(const QStringList& arguments, qsizetype& i, const QString& name, QString& error)
{
    const QString& arg = arguments[i];
    if (arg.startsWith(name + '='))
        return arg.mid(name.size() + 1);
    if (i + 1 < arguments.size())
        return arguments[++i];
    error = QStringLiteral("%1 needs a value").arg(name);
    return std::nullopt;
}

bool Is(const QString& arg, const char* name)
{
    return arg == QLatin1String(name) || arg.startsWith(QLatin1String(name) + '=');
}

} // namespace

std::optional<AppOptions> ParseAppOptions(const QStringList& arguments, QString* errorOut)
{
    AppOptions options;
    QString error;
    int commands = 0;
    const QString simulate = QStringLiteral("--simulate-mouse");
    for (qsizetype i = 0; i < arguments.size() && error.isEmpty(); ++i) {
        const QString& arg = arguments[i];
        if (Is(arg, "--app-folder")) {
            if (const auto value = OptionValue(arguments, i, QStringLiteral("--app-folder"), error))
                options.appFolder = *value;
        } else if (arg == simulate) {
            options.simulateMouse = true;
        } else if (arg.startsWith(simulate + '=')) {
            options.simulateMouse = true;
            options.simulateSocket = arg.mid(simulate.size() + 1);
        } else if (arg == QLatin1String("--sim-absent")) {
            options.simulateAbsent = true;
        } else if (arg == QLatin1String("--hidden")) {
            options.hidden = true;
        } else if (Is(arg, "--desktop-settings")) {
            if (const auto value = OptionValue(arguments, i, QStringLiteral("--desktop-settings"), error)) {
                if (const auto choice = ParseDesktopSettings(value->toStdString()))
                    options.desktopSettings = *choice;
                else
                    error = QStringLiteral("--desktop-settings takes auto, gnome, kde, x11 or none, not '%1'")
                                .arg(*value);
            }
        } else if (arg == QLatin1String("-platform") || arg == QLatin1String("--platform")) {
            // Qt takes the name from the command line itself; a forced platform wins over
            // the utility's own choice.
            if (++i < arguments.size())
                options.platformArgument = true;
            else
                error = QStringLiteral("-platform needs a value");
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
            options.showProfile = 0;
            // The number is optional: "--show-profile 2", "--show-profile=2" or none.
            const bool inline_ = arg.contains('=');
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
                if (*value == QLatin1String("on") || *value == QLatin1String("off"))
                    options.autostart = *value == QLatin1String("on");
                else
                    error = QStringLiteral("--autostart takes on or off, not '%1'").arg(*value);
            }
        } else {
            error = QStringLiteral("unknown option: %1").arg(arg);
        }
    }
    if (error.isEmpty() && options.simulateAbsent && !options.simulateMouse)
        error = QStringLiteral("--sim-absent needs --simulate-mouse");
    if (error.isEmpty() && commands > 1)
        error = QStringLiteral("one command at a time: --help, --version, --apply-profile, --show-profile, --autostart");
    if (!error.isEmpty()) {
        if (errorOut)
            *errorOut = error;
        return std::nullopt;
    }
    return options;
}

QString AppUsage()
{
    return QStringLiteral(
        "usage: orbax [--hidden] [--app-folder DIR] [--simulate-mouse[=SOCKET] [--sim-absent]]\n"
        "             [--desktop-settings=auto|gnome|kde|x11|none]\n"
        "       orbax --apply-profile N | --show-profile [N] | --autostart on|off | --version | --help\n"
        "  --hidden                 start in the notification area without showing the window\n"
        "  --app-folder DIR         settings, macros and skins live in DIR\n"
        "                           (default: beside the program when its skin is there,\n"
        "                           else $XDG_CONFIG_HOME/orbax with data from share/orbax)\n"
        "  --simulate-mouse[=SOCK]  use a simulated ORBAX mouse instead of the real one;\n"
        "                           with SOCK, talk to it over that Unix socket\n"
        "  --sim-absent             the simulated mouse starts unplugged\n"
        "  -platform NAME           Qt's window-system platform (xcb, wayland); in a Wayland\n"
        "                           session with Xwayland the utility picks xcb by itself\n"
        "  --desktop-settings=WHICH where the profile's pointer speed goes: auto (from the\n"
        "                           session), gnome, kde, x11 (the X server) or none; the\n"
        "                           simulated mouse simulates it unless WHICH names a desktop\n"
        "  --apply-profile N        send profile N (1..5) to the mouse and make it current;\n"
        "                           a running utility is asked to do it\n"
        "  --show-profile [N]       print profile N (default: the current one)\n"
        "  --autostart on|off       start (hidden) with the desktop session, or not\n"
        "  --version                print the version\n"
        "  --help                   print this text\n");
}
