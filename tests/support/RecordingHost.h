// SPDX-License-Identifier: GPL-2.0-or-later
// A Host that records every call, for tests.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "seams/Host.h"

// Stores the arguments of the host calls in public lists, or counts the calls that carry none,
// without carrying out any request. Calls may come from several threads: the lists are guarded by
// the mutex and the two counters are atomic.
class RecordingHost : public Host {
public:
    struct Message {
        std::string text;
        std::string caption;
    };

    void RequestRepaint() override { ++repaints; }
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        std::lock_guard lock(mutex);
        messages.push_back({text, caption});
    }
    // Recorded at once and in the same list, so a test cannot tell a deferred message from an
    // immediate one.
    void ShowMessageLater(const std::string& text, const std::string& caption) override { ShowMessage(text, caption); }
    void ExitDriver() override { ++exits; }
    void LaunchProgram(HostProgram program) override
    {
        std::lock_guard lock(mutex);
        launched.push_back(program);
    }
    void OpenUrl(const std::string& url) override
    {
        std::lock_guard lock(mutex);
        urls.push_back(url);
    }
    void NotifyMouseSwitch(const MouseSwitch& change) override
    {
        std::lock_guard lock(mutex);
        switches.push_back(change);
    }

    std::atomic<int> repaints{0};
    std::atomic<int> exits{0};
    // Guards the four vectors below. A test must hold it to read them while another thread may
    // still call in.
    std::mutex mutex;
    std::vector<Message> messages;
    std::vector<HostProgram> launched;
    std::vector<std::string> urls;
    std::vector<MouseSwitch> switches;
};
