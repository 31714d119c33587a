// SPDX-License-Identifier: GPL-2.0-or-later
// The built orbax run as a user would run it, in a scratch installation (product data
// and skin copied into a temp folder), with the simulated mouse and its console socket.
// Message boxes go to stderr (ORBAX_UNATTENDED=1) so nothing waits for a click.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreApplication.h"
#include "TempFolder.h"

class QLocalSocket;

// A scratch installation and its own runtime folder (so the single-instance socket of
// one test never meets another's).
class OrbaxInstall {
public:
    OrbaxInstall();
    const std::filesystem::path& Folder() const { return m_Folder.Path(); }
    std::filesystem::path RuntimeDir() const { return m_Folder.Path() / "run"; }
    std::filesystem::path ConfigFile() const { return m_Folder.Path() / "config.ini"; }
    std::filesystem::path SocketPath(const std::string& name = "mouse.sock") const { return RuntimeDir() / name; }

private:
    TempFolder m_Folder;
};

class OrbaxProcess {
public:
    // Starts orbax with --app-folder and the given arguments, headless unless environment
    // ("NAME=value" entries, applied last; a bare "NAME" removes it) says otherwise.
    OrbaxProcess(const OrbaxInstall& install, const QStringList& arguments, const QStringList& environment = {});
    // Starts program with exactly these arguments and environment additions (offscreen,
    // messages to stderr), as an installed copy is started.
    OrbaxProcess(const QString& program, const QStringList& arguments, const QStringList& environment);
    ~OrbaxProcess(); // kills it if still running

    bool WaitForExit(std::chrono::milliseconds timeout);
    bool IsRunning() const;
    qint64 ProcessId() const;
    int ExitCode() const;
    QString Stderr();
    QString Stdout();
    qint64 Pid() const;
    void Terminate(); // SIGTERM
    void Kill();      // SIGKILL, as a crash ends it

private:
    std::unique_ptr<QProcess> m_pProcess;
};

// The simulated mouse's console: every line the utility announced, live.
class SimConsole {
public:
    explicit SimConsole(const std::filesystem::path& socket);
    ~SimConsole();

    // Connects, retrying while the utility starts.
    bool Connect(std::chrono::milliseconds timeout);
    void Send(const std::string& line);
    // Reads until predicate(lines) holds or the time is up; returns whether it held.
    bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& predicate,
                 std::chrono::milliseconds timeout);
    // Reads whatever arrives within the time.
    void Drain(std::chrono::milliseconds time);

    const std::vector<std::string>& Lines() const { return m_Lines; }
    // The "feature" lines' report bytes ("07 10 01 01 ..."), in order.
    std::vector<std::string> FeatureReports() const;

private:
    void ReadAvailable();

    std::filesystem::path m_Path;
    std::unique_ptr<QLocalSocket> m_pSocket;
    std::vector<std::string> m_Lines;
    std::string m_Partial;
};

struct FeatureLine {
    long micros;
    std::string bytes;
};
// The shortest gap between two played reports that still honours a macro's delay. The
// reports are stamped as they reach the console, a little after the player woke; and the
// player keeps its timetable, so a delay gives back up to a third of itself to a late
// previous event. The 15 ms minimum between events is never squeezed.
constexpr long ARRIVAL_JITTER_US = 500;
constexpr long ShortestPlayedGapUs(long delayUs)
{
    return std::max(delayUs - delayUs / 3, 15000L) - ARRIVAL_JITTER_US;
}
// The "feature" lines after the first `skip`, with their time stamps.
std::vector<FeatureLine> FeaturesAfter(const std::vector<std::string>& lines, std::size_t skip);

// Waits until the key reads value: the program saves what the mouse told it a moment
// later, longer on a loaded machine. True when it came within timeout.
bool WaitForIniValue(const std::filesystem::path& file, const std::string& section, const std::string& key,
                     const std::string& value, std::chrono::milliseconds timeout);

// A user macro file with one macro "T": A down, A up (both asking for less than the
// minimum gap), B down after 30 ms, B up.
std::string OneMacroFileText();

