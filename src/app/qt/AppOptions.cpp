// The command line (see AppOptions.h).
#include "app/qt/AppOptions.h"

std::optional<AppOptions> ParseAppOptions(const QStringList& arguments, QString* error)
{
    AppOptions options;
    const QString simulate = QStringLiteral("--simulate-mouse");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--app-folder")) {
            if (i + 1 >= arguments.size()) {
                if (error)
                    *error = QStringLiteral("--app-folder needs a folder");
                return std::nullopt;
            }
            options.appFolder = arguments[++i];
        } else if (arg.startsWith(QLatin1String("--app-folder="))) {
            options.appFolder = arg.mid(arg.indexOf('=') + 1);
        } else if (arg == simulate) {
            options.simulateMouse = true;
        } else if (arg.startsWith(simulate + '=')) {
            options.simulateMouse = true;
            options.simulateSocket = arg.mid(simulate.size() + 1);
        } else if (arg == QLatin1String("--sim-absent")) {
            options.simulateAbsent = true;
        } else {
            if (error)
                *error = QStringLiteral("unknown option: %1").arg(arg);
            return std::nullopt;
        }
    }
    if (options.simulateAbsent && !options.simulateMouse) {
        if (error)
            *error = QStringLiteral("--sim-absent needs --simulate-mouse");
        return std::nullopt;
    }
    return options;
}

QString AppUsage()
{
    return QStringLiteral(
        "usage: orbax [--app-folder DIR] [--simulate-mouse[=SOCKET] [--sim-absent]]\n"
        "  --app-folder DIR         settings, macros and skins live in DIR\n"
        "                           (default: the executable's folder)\n"
        "  --simulate-mouse[=SOCK]  use a simulated ORBAX mouse instead of the real one;\n"
        "                           with SOCK, talk to it over that Unix socket\n"
        "  --sim-absent             the simulated mouse starts unplugged\n");
}
