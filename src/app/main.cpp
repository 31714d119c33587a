// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry: a one-shot command runs without a window; everything else is
// the application object's.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/qt/AppOptions.h"
#include "app/qt/CZEK_DUrudaApp.h"
#include "app/qt/DisplayCheck.h"
#include "app/qt/FontConfigWarmUp.h"
#include "app/qt/OneShotCommands.h"
#include "config/TextEncoding.h"
#include "config/WriteGate.h"
#include "platform/session/DesktopSession.h"
#include "platform/session/QtPlatformChoice.h"
#include "platform/session/SessionBus.h"
#include "platform/X11Display.h"

namespace {

// The reader and player threads are never stopped and may sit in a blocking read: the
// process ends here, with the application object and the devices still alive, without
// running destructors under the threads' feet.
[[noreturn]] void EndProcess(int code)
{
    // A save the player has begun (a DPI or USB-speed switch) is finished first, within
    // reason.
    FinishFileWrites(std::chrono::seconds(2));
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << ArgumentText(argv[i]);
    QString error;
    const auto options = ParseAppOptions(arguments, &error);
    if (!options) {
        // The line may quote what was given, control characters included.
        std::fprintf(stderr, "orbax: %s (orbax --help lists the options)\n",
                     EscapedForTerminal(ArgumentBytes(error)).c_str());
        return 2;
    }
    // Before any thread: a bus that hangs is hidden from Qt and GIO for this run.
    if (!options->help && !options->version)
        ProbeSessionBusAtStart();
    // Read once; every start-up choice below is made from this value.
    const DesktopSession session = ReadDesktopSession();
    if (IsOneShotCommand(*options)) {
        QCoreApplication app(argc, argv);
        EndProcess(RunOneShotCommand(*options, session, QCoreApplication::applicationFilePath()));
    }
    // Qt would abort without a display; one line says what to do instead.
    const auto missing = MissingDisplay(CurrentDisplayRequest(session, options->qtPlatform, options->qtDisplay),
                                        [](const QString& name) { return X11DisplayOpens(name.toStdString()); });
    if (missing) {
        std::fprintf(stderr,
                     "orbax: no display: %s; run it inside a desktop session, or use a one-shot command "
                     "(orbax --help lists them)\n",
                     missing->toUtf8().constData());
        return 1;
    }
    // The chosen platform reaches Qt as its -platform argument rather than through
    // $QT_QPA_PLATFORM, so the programs the utility starts keep the user's environment.
    std::vector<char*> qtArguments(argv, argv + argc);
    std::string platformOption = "-platform";
    std::string platform;
    if (const auto choice = ChooseQtPlatform(session, !options->qtPlatform.isEmpty())) {
        platform = *choice;
        qtArguments.push_back(platformOption.data());
        qtArguments.push_back(platform.data());
    }
    int qtArgc = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);
    StartFontConfigWarmUp();
    CZEK_DUrudaApp app(qtArgc, qtArguments.data(), *options, session);
    EndProcess(app.InitInstance());
}
