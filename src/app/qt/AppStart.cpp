#include "app/qt/AppStart.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "config/AppPaths.h"
#include "device/sim/SimulatedMouse.h"
#include "platform/SystemMouseSettingsChoice.h"
#include "seams/Seams.h"

bool UseAppFolders(const AppOptions& options, const QString& programFolder)
{
    std::filesystem::path option;
    if (!options.appFolder.isEmpty())
        option = QDir(options.appFolder).absolutePath().toStdString();
    const auto folders =
        ChooseAppFolders(programFolder.toStdString(), option, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!folders) {
        std::fprintf(stderr, "orbax: the product data is neither beside the program nor in ../share/orbax, "
                             "or there is no home folder for the settings\n");
        return false;
    }
    if (folders->installed && !SeedUserSettings(*folders)) {
        std::fprintf(stderr, "orbax: cannot create %s\n", folders->settings.string().c_str());
        return false;
    }
    SetAppFolders(folders->settings, folders->data);
    return true;
}

bool InstallDevices(const AppOptions& options, InstalledDevices& devices)
{
    std::optional<std::string> simulate;
    if (options.simulateMouse)
        simulate = options.simulateSocket.toStdString();
    devices.backend = CreateDeviceBackend(simulate);
    if (!devices.backend.error.isEmpty()) {
        // Without its socket a simulated mouse could be neither pressed nor unplugged.
        std::fprintf(stderr, "orbax: simulated mouse: %s\n", devices.backend.error.toUtf8().constData());
        return false;
    }
    if (options.simulateAbsent) {
        if (auto* mouse = dynamic_cast<SimulatedMouse*>(devices.backend.transport.get()))
            mouse->Unplug();
    }
    if (!devices.backend.mouseSettings)
        devices.desktopSettings = CreateSystemMouseSettings();
    TheSeams().transport = devices.backend.transport.get();
    TheSeams().mouseSettings =
        devices.backend.mouseSettings ? devices.backend.mouseSettings.get() : devices.desktopSettings.get();
    return true;
}
