// SPDX-License-Identifier: GPL-2.0-or-later
// The built orbax in a scratch installation (see OrbaxRun.h).
#include "OrbaxRun.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

#include "PollUntil.h"
#include "config/IniFile.h"

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

OrbaxInstall::OrbaxInstall()
{
    namespace fs = std::filesystem;
    const fs::path source = ORBAX_SOURCE_DIR;
    for (const auto& entry : fs::directory_iterator(source / "data"))
        fs::copy(entry.path(), Folder() / entry.path().filename(), fs::copy_options::recursive);
    fs::copy(source / "skins", Folder() / "skins", fs::copy_options::recursive);
    fs::create_directories(RuntimeDir());
    // The mode is set outright because create_directories leaves it to the umask, and a runtime
    // folder must be open to its owner alone.
    fs::permissions(RuntimeDir(), fs::perms::owner_all, fs::perm_options::replace);
}

// The caller's entries follow the installation's own, so a test can override its runtime folder by
// passing "XDG_RUNTIME_DIR=".
OrbaxProcess::OrbaxProcess(const OrbaxInstall& install, const QStringList& arguments, const QStringList& environment)
    : OrbaxProcess(QStringLiteral(ORBAX_BINARY_DIR "/orbax"),
                   QStringList{"--app-folder", QString::fromStdString(install.Folder().string())} + arguments,
                   QStringList{"XDG_RUNTIME_DIR=" + QString::fromStdString(install.RuntimeDir().string())} + environment)
{
}

OrbaxProcess::OrbaxProcess(const QString& program, const QStringList& arguments, const QStringList& environment)
    : m_pProcess(std::make_unique<QProcess>())
{
    EnsureCoreApplication();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ORBAX_UNATTENDED", "1");
    // Splitting at the first '=' keeps later ones in the value: "A=b=c" sets A to "b=c". "A=" sets
    // an empty value, which is not the same as removing A.
    for (const QString& assignment : environment) {
        if (assignment.contains('='))
            env.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
        else
            env.remove(assignment);
    }
    m_pProcess->setProcessEnvironment(env);
    // The utility ends (cleanly) with the test program that started it, even when that one
    // dies, instead of running on with its simulated mouse.
    m_pProcess->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Environment and child modifier must be in place by now, as both take effect only at the
    // start. The death signal is tied to the thread that starts the child, so that thread has to
    // outlive the process.
    m_pProcess->start(program, arguments);
    m_pProcess->waitForStarted(5000);
}

OrbaxProcess::~OrbaxProcess()
{
    if (IsRunning()) {
        m_pProcess->kill();
        // Waiting here means the process is gone before an installation declared earlier in the
        // test deletes its folder.
        m_pProcess->waitForFinished(5000);
    }
}

bool OrbaxProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    // waitForFinished returns false for a process that has already ended, so without the state
    // check an early exit would look like a timeout.
    return m_pProcess->state() == QProcess::NotRunning || m_pProcess->waitForFinished(static_cast<int>(timeout.count()));
}

bool OrbaxProcess::IsRunning() const { return m_pProcess->state() != QProcess::NotRunning; }

qint64 OrbaxProcess::ProcessId() const { return m_pProcess->processId(); }

int OrbaxProcess::ExitCode() const
{
    // After death by a signal the exit code means nothing; -1 keeps it apart from an orderly end
    // with 0.
    return m_pProcess->exitStatus() == QProcess::NormalExit ? m_pProcess->exitCode() : -1;
}

// Reading consumes the output: a second call returns only what came since the first.
QString OrbaxProcess::Stderr() { return QString::fromUtf8(m_pProcess->readAllStandardError()); }

QString OrbaxProcess::Stdout() { return QString::fromUtf8(m_pProcess->readAllStandardOutput()); }

qint64 OrbaxProcess::Pid() const { return m_pProcess->processId(); }

void OrbaxProcess::Terminate() { m_pProcess->terminate(); }

void OrbaxProcess::Kill()
{
    m_pProcess->kill();
    m_pProcess->waitForFinished(5000);
}

SimConsole::SimConsole(const std::filesystem::path& socket) : m_Path(socket), m_pSocket(std::make_unique<QLocalSocket>())
{
    EnsureCoreApplication();
}

// Defined here because unique_ptr needs the complete QLocalSocket, which the header only declares.
SimConsole::~SimConsole() = default;

bool SimConsole::Connect(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // At least one attempt is made even with a zero timeout, and the last may overrun the deadline
    // by its own 200 ms wait.
    do {
        m_pSocket->connectToServer(QString::fromStdString(m_Path.string()));
        if (m_pSocket->waitForConnected(200))
            return true;
        m_pSocket->abort();
        QThread::msleep(20);
    } while (Clock::now() < deadline);
    return false;
}

void SimConsole::Send(const std::string& line)
{
    m_pSocket->write(QByteArray::fromStdString(line + "\n"));
    // No event loop runs in the tests, so this wait is what pushes the buffered line out.
    m_pSocket->waitForBytesWritten(1000);
}

void SimConsole::ReadAvailable()
{
    // A read can end in mid-line. "feature 5 0" stays in m_Partial until "7\n" arrives, then
    // "feature 5 07" becomes one line.
    m_Partial += m_pSocket->readAll().toStdString();
    std::size_t end;
    while ((end = m_Partial.find('\n')) != std::string::npos) {
        m_Lines.push_back(m_Partial.substr(0, end));
        m_Partial.erase(0, end + 1);
    }
}

// The predicate sees every line since the connection, not just new ones, so a caller waiting for
// something further must count what is already there.
bool SimConsole::WaitFor(const std::function<bool(const std::vector<std::string>&)>& predicate,
                         std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    ReadAvailable();
    while (!predicate(m_Lines)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return false;
        // A closed connection brings no more lines, so the answer comes now instead of at the
        // deadline. This also ends Drain early.
        if (m_pSocket->state() != QLocalSocket::ConnectedState)
            return predicate(m_Lines);
        m_pSocket->waitForReadyRead(static_cast<int>(std::min(left, 100ms).count()));
        ReadAvailable();
    }
    return true;
}

void SimConsole::Drain(std::chrono::milliseconds time)
{
    WaitFor([](const auto&) { return false; }, time);
}

std::vector<std::string> SimConsole::FeatureReports() const
{
    std::vector<std::string> reports;
    for (const std::string& line : m_Lines) {
        if (line.rfind("feature ", 0) != 0)
            continue;
        const std::size_t bytes = line.find(' ', 8); // after the time stamp
        // A line without bytes still adds an empty entry here, whereas FeaturesAfter drops it. In
        // "feature 1234 07 15" the search from 8 finds the space at 12, leaving "07 15".
        reports.push_back(bytes == std::string::npos ? std::string() : line.substr(bytes + 1));
    }
    return reports;
}

bool WaitForIniValue(const std::filesystem::path& file, const std::string& section, const std::string& key,
                     const std::string& value, std::chrono::milliseconds timeout)
{
    // The size limit leaves room beyond the value, so a stored "25" is not cut down to match "2".
    return PollUntil([&] { return ReadIniString(file, section, key, value.size() + 2) == value; }, timeout, 20ms);
}

std::string OneMacroFileText()
{
    // Three decimal digits, zero-padded: 'T' (84) becomes "084". Only 0 to 999 fit, since a longer
    // number would make the padding count wrap around.
    auto field = [](int v) {
        std::string s = std::to_string(v);
        return std::string(3 - s.size(), '0') + s;
    };
    std::string value = field('T');
    // Starts at 1 because the name's letter already fills the first of the 40 fields.
    for (int f = 1; f < 40; ++f)
        value += field(0);
    value += field(0) + field(1) + field(0) + field(4); // no repeat, count 1, 4 events
    const int events[][3] = {{'A', 1, 5}, {'A', 2, 5}, {'B', 1, 30}, {'B', 2, 0}};
    // Four fields an event: {'B', 1, 30} gives "066001030000". The number of rows must agree with
    // the event count written above.
    for (const auto& e : events)
        value += field(e[0]) + field(e[1]) + field(e[2]) + field(0);
    return "[Macros]\nmacroNum=1\n0=" + value + "\n";
}

std::vector<FeatureLine> FeaturesAfter(const std::vector<std::string>& lines, std::size_t skip)
{
    std::vector<FeatureLine> features;
    for (const std::string& line : lines) {
        if (line.rfind("feature ", 0) != 0)
            continue;
        const std::size_t bytes = line.find(' ', 8);
        if (bytes != std::string::npos)
            features.push_back({std::stol(line.substr(8, bytes - 8)), line.substr(bytes + 1)});
    }
    // Clamped, so skipping 6 of 3 reports yields an empty list instead of running past the end.
    features.erase(features.begin(), features.begin() + static_cast<long>(std::min(skip, features.size())));
    return features;
}
