// SPDX-License-Identifier: GPL-2.0-or-later
// Fixture for tests of the macro tables: both tables empty before and after each test,
// and a recording host installed so message boxes are captured instead of shown.
#pragma once

#include <gtest/gtest.h>

#include "macros/MacroSlot.h"
#include "RecordingHost.h"
#include "seams/Seams.h"
#include "ui/mainwindow/ProgramState.h"

class MacroTablesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramState();
        TheSeams().host = &host;
    }
    void TearDown() override
    {
        ResetProgramState();
    }

    RecordingHost host;
};
