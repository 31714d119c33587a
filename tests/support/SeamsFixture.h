// SPDX-License-Identifier: GPL-2.0-or-later
// SeamsFixture: the gtest fixture of the core's tests. Each test starts from a fresh
// program state with the fakes of FakeSeams installed as Device() describes, and ends
// with the state reset again. A fixture that needs another device overrides Device();
// one that needs more set-up extends SetUp after calling this one.
#pragma once

#include <gtest/gtest.h>

#include "FakeDevice.h"
#include "FakeSeams.h"
#include "ui/mainwindow/ProgramState.h"

class SeamsFixture : public ::testing::Test, protected FakeSeams {
protected:
    void SetUp() override
    {
        ResetState();
        Install(Device());
    }
    void TearDown() override { ResetState(); }

    virtual FakeDevice Device() const { return {}; }
    // Everything a test may have changed back to a fresh start.
    virtual void ResetState() { ResetProgramState(); }
};
