// SPDX-License-Identifier: GPL-2.0-or-later
// Focus reports accepted per second over a private session bus: a fake GNOME Shell fires
// bursts of 1,000 calls at the utility's focus object and waits for the answers. The floor,
// in the same run, is the same burst at a plain exported object that believes everyone:
// what the bus and Qt's dispatch cost without the trust rule. Target: ratio near 1 (the
// trust rule asks nothing of the bus per call), and refused 0.
#include <benchmark/benchmark.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "CoreApplication.h"
#include "PrivateDbusSession.h"
#include "platform/focus/FocusBusService.h"

namespace {

constexpr int BURST = 1000;
const char FLOOR_PATH[] = "/org/orbax/bench/Floor";

class BelieveEveryone : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.orbax.orbax.Focus")

public slots:
    void WindowFocused(const QString&, const QString&, const QString&) { ++calls; }

public:
    long calls = 0;
};

// The bus, the Shell's and the utility's connections, the service and the floor object,
// for the whole run.
struct FocusBus {
    PrivateDbusSession bus;
    QDBusConnection utility{QString()}, shell{QString()};
    std::unique_ptr<FocusBusService> service;
    BelieveEveryone floor;
    long accepted = 0;
    std::string error;

    FocusBus()
    {
        EnsureCoreApplication();
        if (bus.Address().empty()) {
            error = "no private bus: " + bus.Error();
            return;
        }
        utility = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "bench-utility");
        shell = QDBusConnection::connectToBus(QString::fromStdString(bus.Address()), "bench-shell");
        if (!shell.registerService(QStringLiteral("org.gnome.Shell")) ||
            !utility.registerObject(FLOOR_PATH, &floor, QDBusConnection::ExportAllSlots)) {
            error = "the bus refused the Shell's name or the floor object";
            return;
        }
        service = std::make_unique<FocusBusService>(utility, QStringLiteral("org.gnome.Shell"),
                                                    [this](const FocusedWindow&) { ++accepted; });
        bool owned = false;
        std::string reason;
        if (!service->Publish(reason, [&owned](bool ok, const std::string&) { owned = ok; })) {
            error = reason;
            return;
        }
        while (!owned)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // One burst at path of destination, all answers waited for; the calls refused.
    long Burst(const QString& destination, const char* path)
    {
        std::vector<QDBusPendingCall> pending;
        pending.reserve(BURST);
        for (int i = 0; i < BURST; ++i) {
            QDBusMessage call = QDBusMessage::createMethodCall(destination, path, FOCUS_INTERFACE,
                                                               QStringLiteral("WindowFocused"));
            call.setArguments({QString(), i % 2 ? QStringLiteral("game-a") : QStringLiteral("game-b"), QString()});
            pending.push_back(shell.asyncCall(call, 60000));
        }
        while (!std::all_of(pending.begin(), pending.end(), [](const auto& call) { return call.isFinished(); }))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return std::count_if(pending.begin(), pending.end(), [](const auto& call) { return call.isError(); });
    }
};

FocusBus& Bus()
{
    static FocusBus bus;
    return bus;
}

// Each iteration: one burst at the service, one at the floor, alternating so both meet the
// same load of the machine.
void BM_FocusReportsAccepted(benchmark::State& state)
{
    FocusBus& bus = Bus();
    if (!bus.error.empty()) {
        state.SkipWithError(bus.error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration service{}, floor{};
    long refused = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        refused += bus.Burst(QString::fromLatin1(FOCUS_BUS_NAME), FOCUS_OBJECT_PATH);
        const auto middle = Clock::now();
        refused += bus.Burst(bus.utility.baseService(), FLOOR_PATH);
        service += middle - start;
        floor += Clock::now() - middle;
    }
    const double calls = static_cast<double>(state.iterations()) * BURST;
    const double accepted = calls / std::chrono::duration<double>(service).count();
    const double believed = calls / std::chrono::duration<double>(floor).count();
    state.counters["accepted_per_s"] = accepted;
    state.counters["floor_per_s"] = believed;
    state.counters["ratio"] = accepted / believed;
    state.counters["refused"] = static_cast<double>(refused);
}
BENCHMARK(BM_FocusReportsAccepted)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

#include "focus_bus_calls.moc"
