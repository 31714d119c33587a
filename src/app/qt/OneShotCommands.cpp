// SPDX-License-Identifier: GPL-2.0-or-later
// The commands that run without a window (see OneShotCommands.h).
#include "app/qt/OneShotCommands.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <QDir>
#include <QFileInfo>

#include "app/qt/AppStart.h"
#include "app/qt/SingleInstance.h"
#include "config/AppPaths.h"
#include "config/AtomicFile.h"
#include "config/ConfigRules.h"
#include "config/ConfigStore.h"
#include "config/DesktopLanguage.h"
#include "config/DeviceSettings.h"
#include "config/TextEncoding.h"
#include "config/UdevRule.h"
#include "device/AppProfileRequests.h"
#include "device/ApplyConfiguration.h"
#include "device/Discovery.h"
#include "macros/MacroFile.h"
#include "ui/mainwindow/qt/AppTexts.h"
#include "ui/profiles/ProfileText.h"
#include "ui/skin/SkinLayout.h"

namespace {

// Carries out the commands that end without a window, printing results on stdout and failures
// through Fail on stderr. RunOneShotCommand picks the first matching option in a fixed order:
// help, version and autostart need no application folders, so they come before UseAppFolders, and
// the profile commands come after it. Applying a profile and working on the application rules go
// to a running instance first. This process does the work itself only when no instance is found.
void Fail(const std::string& text) { std::fprintf(stderr, "orbax: %s\n", text.c_str()); }

// Shell-style quoting for the Exec key: the desktop entry spec's reserved characters.
QString ExecArgument(const QString& arg)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument counts as not plain, so it comes out as "" and keeps its place in the
    // joined command line.
    bool plain = !arg.isEmpty();
    for (const QChar c : arg)
        plain = plain && !reserved.contains(c);
    if (plain)
        return arg;
    QString quoted = arg;
    // Backslashes go first: replaced later, they would also double the ones just put before
    // quotes, backticks and dollars. With this order a$b becomes a\$b.
    quoted.replace('\\', QLatin1String("\\\\")).replace('"', QLatin1String("\\\"")).replace('`', QLatin1String("\\`"))
        .replace('$', QLatin1String("\\$"));
    // A literal percent is doubled in Exec, quoted or not.
    quoted.replace('%', QLatin1String("%%"));
    return '"' + quoted + '"';
}

// A string value of a desktop entry (TryExec's path): the escapes of the entry spec.
QString EntryString(const QString& text)
{
    QString escaped = text;
    // The backslash goes first here too, or the one in a freshly written \n would be doubled and
    // read back as a backslash and an n.
    escaped.replace('\\', QLatin1String("\\\\")).replace('\n', QLatin1String("\\n"))
        .replace('\t', QLatin1String("\\t")).replace('\r', QLatin1String("\\r"));
    return escaped;
}

} // namespace

int ShowProfileCommand(int number)
{
    const auto settings = ConfigPath();
    VER_SEL = StartLanguage(settings, SessionWantsEnglish());
    if (number == 0) {
        // 0 stands for the profile stored as current; a stored number outside 1..PROFILE_COUNT
        // falls back to 1. A number given by the caller is not checked here.
        number = ReadCurConfig(settings);
        if (number < 1 || number > PROFILE_COUNT)
            number = 1;
    }
    SkinTables skin;
    if (!LoadMainSkin(skin) || !LoadColorSkin(skin)) {
        Fail("the skin's layout files are missing from " + g_strSkinDir.string());
        return 1;
    }
    LoadMacroFile(UserMacroPath(), MacroTable::User); // names only; none is fine
    // Fills g_Config, which DescribeProfile reads below, so the load has to come first.
    LoadProfile(settings, number, false);
    const std::string text = DescribeProfile(number, g_Config, skin);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

std::filesystem::path AutostartEntryPath()
{
    const auto config = UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // An empty folder is handed on as it is: appending to it would give the relative path
    // autostart/orbax.desktop, under whatever the working directory is.
    return config.empty() ? config : config / "autostart" / "orbax.desktop";
}

int AutostartCommand(bool on, const QString& program, const QStringList& arguments)
{
    const auto entry = AutostartEntryPath();
    if (entry.empty()) {
        Fail("no home folder to keep the autostart entry in (HOME is not set)");
        return 1;
    }
    std::error_code ec;
    if (!on) {
        // Removing an entry that does not exist sets no error, so switching off twice succeeds
        // both times.
        std::filesystem::remove(entry, ec);
        if (ec) {
            Fail("cannot remove " + entry.string() + ": " + ec.message());
            return 1;
        }
        return 0;
    }
    // Each part is quoted by itself and joined with spaces later, so a folder "/home/me/my mice"
    // stays one argument. TryExec holds a single path instead and takes only the string escapes.
    QStringList exec{ExecArgument(program)};
    for (const QString& arg : arguments)
        exec << ExecArgument(arg);
    // At login the mouse may not be plugged in yet, and it may come and go afterwards.
    exec << QStringLiteral("--hidden") << QStringLiteral("--wait-for-mouse");
    const std::string text = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=ORBAX GAMING MOUSE\n"
                             "Comment=Applies your ORBAX mouse settings and plays its macros\n"
                             // Once the program is removed, the desktop skips the entry.
                             "TryExec=" + EntryString(program).toStdString() + "\n"
                             "Exec=" + exec.join(' ').toStdString() + "\n"
                             "Icon=orbax\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n";
    // The error code is not looked at: if the folder could not be made, the write below fails and
    // its reason is reported.
    std::filesystem::create_directories(entry.parent_path(), ec);
    std::string reason;
    if (!ReplaceFileAtomically(entry, text, &reason)) {
        Fail("cannot write " + entry.string() + ": " + reason);
        return 1;
    }
    return 0;
}

int ApplyProfileCommand(int number)
{
    const auto settings = ConfigPath();
    // The mouse is opened before anything else changes, so a failure leaves CurConfig and the
    // loaded profile as they were.
    if (!OpenMouseDevice(ReadDeviceVendorId(settings), ReadDeviceProductId(settings))) {
        Fail(MouseAccessDenied() ? "the ORBAX mouse is plugged in, but this user may not open it (the udev rule "
                                       + InstalledUdevRulePath()
                                       + " grants access after a replug or `sudo udevadm trigger`); nothing was applied"
                                 : "no ORBAX mouse found; nothing was applied");
        return 1;
    }
    CurConfig = number;
    LoadProfile(settings, number, false);
    ApplyConfiguration();
    return 0;
}

int AppProfileCommand(const InstanceRequest& request)
{
    // The running utility edits the rules itself, so the mouse follows at once.
    std::optional<AppProfileAnswer> answer = SingleInstance::AskRunningInstance(g_strAppFolder, request);
    // Reached only when no instance was found. One that runs but stays silent yields a failed
    // answer, not an empty one, so the settings file is never edited here behind its back.
    if (!answer)
        answer = CarryOutAppProfileRequest(ConfigPath(), request);
    // Ids come from a hand-edited file or from windows: their control characters and odd
    // bytes are shown escaped, never passed to the terminal.
    if (!answer->result) {
        Fail(EscapedForTerminal(answer->result.reason));
        return 1;
    }
    for (const AppProfileRule& rule : answer->rules)
        std::printf("%s=%d\n", EscapedForTerminal(rule.appId).c_str(), rule.profile);
    return 0;
}

bool IsOneShotCommand(const AppOptions& options)
{
    // showProfile is tested for presence because 0 is a valid value there (the current profile),
    // while for applyProfile 0 means the option was not given.
    return options.help || options.version || options.showProfile || options.applyProfile != 0 || options.autostart
           || options.appProfile;
}

int RunOneShotCommand(const AppOptions& options, const DesktopSession& session, const QString& program)
{
    if (options.help) {
        std::fputs(AppUsage().toUtf8().constData(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("orbax %s\n", PROGRAM_VERSION);
        return 0;
    }
    if (options.autostart) {
        QStringList arguments;
        // Made absolute because the entry is started at login from another working directory:
        // "mice" given in /home/me is stored as /home/me/mice.
        if (!options.appFolder.isEmpty())
            arguments << QStringLiteral("--app-folder") << QDir(options.appFolder).absolutePath();
        return AutostartCommand(*options.autostart, program, arguments);
    }
    if (!UseAppFolders(options, QFileInfo(program).absolutePath()))
        return 1;
    if (options.showProfile)
        return ShowProfileCommand(*options.showProfile);
    if (options.appProfile)
        return AppProfileCommand(*options.appProfile);

    // Only applying is left at this point, so callers check IsOneShotCommand first; otherwise
    // profile 0 would be requested. Every answer except NoInstance ends the command, which keeps
    // this process from opening the mouse beside a running utility.
    switch (SingleInstance::AskRunningInstanceToApply(g_strAppFolder, options.applyProfile)) {
    case SingleInstance::ApplyAnswer::Applied: return 0;
    case SingleInstance::ApplyAnswer::Stored:
        Fail("profile " + std::to_string(options.applyProfile)
             + " is stored and current; the mouse is not connected, it gets the profile when it is plugged in");
        return EXIT_STORED_FOR_MOUSE;
    case SingleInstance::ApplyAnswer::Refused:
        Fail("the running utility could not apply profile " + std::to_string(options.applyProfile)
             + " (it is still starting, or has no mouse)");
        return 1;
    case SingleInstance::ApplyAnswer::Busy:
        Fail("the running utility stayed busy with other commands; profile " + std::to_string(options.applyProfile)
             + " was not applied");
        return 1;
    case SingleInstance::ApplyAnswer::NoInstance: break;
    }
    static InstalledDevices devices; // kept until the process ends
    if (!InstallDevices(options, session, devices))
        return 1;
    // The code is kept rather than returned directly, so the device sockets are closed after a
    // failed apply as well.
    const int code = ApplyProfileCommand(options.applyProfile);
    CloseDeviceSockets(devices);
    return code;
}
