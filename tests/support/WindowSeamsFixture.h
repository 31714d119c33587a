// SPDX-License-Identifier: GPL-2.0-or-later
// WindowSeamsFixture: SeamsFixture for tests that open windows or paint: the Qt
// application exists first, and the resets cover the window's side too (skin geometry,
// fonts, decoded images, owner-drawn menus).
#pragma once

#include "SeamsFixture.h"
#include "TestApplication.h"
#include "ui/mainwindow/qt/WindowState.h"

class WindowSeamsFixture : public SeamsFixture {
protected:
    void SetUp() override
    {
        EnsureApplication();
        SeamsFixture::SetUp();
    }
    void ResetState() override { ResetWindowState(); }
};
