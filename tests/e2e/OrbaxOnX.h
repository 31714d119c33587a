// SPDX-License-Identifier: GPL-2.0-or-later
// The built orbax on a private X server, as a user meets it: English, profile 1, a
// user macro file of the test's choosing, the simulated mouse on its console, and the
// user at the server's pointer and keyboard. Start() returns once the start-up apply
// has reached the mouse and the window shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OrbaxRun.h"
#include "XUser.h"
#include "XvfbServer.h"

class OrbaxOnX : public ::testing::Test {
protected:
    static constexpr auto START_TIMEOUT = std::chrono::seconds(10);
    static constexpr std::size_t APPLY_REPORTS = 13;
    static constexpr int BUTTON_K3 = 245; // carries user macro 1 (K3 = 41)

    // Fails the test (as an assertion would) when something does not come up. environment:
    // "NAME=value" entries on top of the X server's.
    void Start(const std::string& userMacros, const QStringList& environment = {});
    // A user macro file with one macro "rec" without events: what a recording rewrites.
    static std::string EmptyUserMacroFile();
    // The English layout files of the installation.
    std::filesystem::path MainLayout() const;
    std::filesystem::path AdvancedLayout() const;
    // The feature reports from the index given on, once at least count of them came.
    std::vector<FeatureLine> ReportsFrom(std::size_t first, std::size_t count);

    XvfbServer server{1280, 800};
    OrbaxInstall install;
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
    std::unique_ptr<XUser> user;
};
