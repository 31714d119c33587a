// SPDX-License-Identifier: GPL-2.0-or-later
// FakeMouseSettings: SystemMouseSettings held in memory for tests. Records every set in
// order; each get can be made to fail (the caller must then skip its set). Thread-safe.
#pragma once

#include <mutex>
#include <vector>

#include "seams/SystemMouseSettings.h"

class FakeMouseSettings : public SystemMouseSettings {
public:
    enum class Setting { PointerSpeed, WheelScrollLines };
    struct Set {
        Setting setting;
        int value;
        bool operator==(const Set&) const = default;
    };

    bool GetPointerSpeed(int& speed) override
    {
        std::lock_guard lock(mutex);
        ++pointerSpeedGets;
        speed = pointerSpeed;
        return !failPointerSpeedGet;
    }
    bool SetPointerSpeed(int speed) override
    {
        std::lock_guard lock(mutex);
        if (failPointerSpeedSet)
            return false;
        pointerSpeed = speed;
        sets.push_back({Setting::PointerSpeed, speed});
        return true;
    }
    bool GetWheelScrollLines(int& lines) override
    {
        std::lock_guard lock(mutex);
        ++wheelLinesGets;
        lines = wheelScrollLines;
        return !failWheelLinesGet;
    }
    bool SetWheelScrollLines(int lines) override
    {
        std::lock_guard lock(mutex);
        wheelScrollLines = lines;
        sets.push_back({Setting::WheelScrollLines, lines});
        return true;
    }

    std::string Name() const override { return "Fake"; }

    std::vector<Set> Sets()
    {
        std::lock_guard lock(mutex);
        return sets;
    }

    // Set these before use; read them after (or under mutex while others run).
    std::mutex mutex;
    int pointerSpeed = 10;    // the desktop's current values
    int wheelScrollLines = 3;
    bool failPointerSpeedGet = false;
    bool failPointerSpeedSet = false; // with the get failing too: a desktop out of reach
    bool failWheelLinesGet = false;
    int pointerSpeedGets = 0;
    int wheelLinesGets = 0;
    std::vector<Set> sets;
};
