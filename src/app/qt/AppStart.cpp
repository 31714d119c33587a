// SPDX-License-Identifier: GPL-2.0-or-later
// What every start does first (see AppStart.h).
#include "app/qt/AppStart.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "config/AppPaths.h"
#include "config/DesktopLanguage.h"
#include "device/sim/SimulatedMouse.h"
#include "platform/pointer/SystemMouseSettingsChoice.h"
#include "seams/Seams.h"

// Settles the folders first and the devices second, and publishes both for the whole process: the
// folders through SetAppFolders, the transport and mouse settings through TheSeams(). A step that
// fails prints its reason on stderr and returns false before it publishes anything. The seams hold
// plain pointers into the InstalledDevices, which keeps ownership and so must outlive their use.
// CloseDeviceSockets works on that same object at the end.
bool UseAppFolders(const AppOptions& options, const QString& programFolder, std::string* seedFailure)
{
    std::filesystem::path option;
    // A relative folder is resolved against the working directory here; without the option the
    // path stays empty.
    if (!options.appFolder.isEmpty())
        option = QDir(options.appFolder).absolutePath().toStdString();
    const auto folders =
        ChooseAppFolders(programFolder.toStdString(), option, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!folders) {
        std::fprintf(stderr, "orbax: the product data is neither beside the program nor in ../share/orbax, "
                             "or there is no home folder for the settings\n");
        return false;
    }
    std::string failed;
    // False ends the start. True with text in failed lets it go on, and the caller gets that text
    // if it passed seedFailure.
    if (folders->installed && !SeedUserSettings(*folders, SessionWantsEnglish(), &failed)) {
        std::fprintf(stderr, "orbax: cannot create %s\n", folders->settings.string().c_str());
        return false;
    }
    if (!failed.empty()) {
        std::fprintf(stderr, "orbax: the settings could not be set up (the next start tries again): %s\n",
                     failed.c_str());
        if (seedFailure)
            *seedFailure = failed;
    }
    SetAppFolders(folders->settings, folders->data);
    return true;
}

bool InstallDevices(const AppOptions& options, const DesktopSession& session, InstalledDevices& devices)
{
    // No value means no simulation; an empty string means a simulated mouse whose socket was not
    // named.
    std::optional<std::string> simulate;
    if (options.simulateMouse)
        simulate = options.simulateSocket.toStdString();
    devices.backend = CreateDeviceBackend(simulate);
    if (!devices.backend.error.isEmpty()) {
        // Without its socket a simulated mouse could be neither pressed nor unplugged.
        std::fprintf(stderr, "orbax: simulated mouse: %s\n", devices.backend.error.toUtf8().constData());
        return false;
    }
    // Done before the seams are set, so nothing sees the mouse plugged in first. With another
    // transport the cast gives null and the option has no effect.
    if (options.simulateAbsent) {
        if (auto* mouse = dynamic_cast<SimulatedMouse*>(devices.backend.transport.get()))
            mouse->Unplug();
    }
    // The simulated mouse brings simulated desktop settings, so a demo never changes the
    // desktop; naming a desktop asks for the real one all the same.
    const DesktopSettings choice = options.desktopSettings;
    // With a simulated mouse, Auto and None keep the simulated settings, while Kde creates the
    // real ones.
    const bool namedDesktop = choice != DesktopSettings::Auto && choice != DesktopSettings::None;
    const bool simulatedSettings = devices.backend.mouseSettings && !namedDesktop;
    if (!simulatedSettings)
        devices.desktopSettings = CreateSystemMouseSettings(choice, session);
    TheSeams().transport = devices.backend.transport.get();
    TheSeams().mouseSettings =
        simulatedSettings ? devices.backend.mouseSettings.get() : devices.desktopSettings.get();
    return true;
}

void CloseDeviceSockets(InstalledDevices& devices)
{
    if (auto* mouse = dynamic_cast<SimulatedMouse*>(devices.backend.transport.get()))
        mouse->StopListening();
}
