// SPDX-License-Identifier: GPL-2.0-or-later
// One Qt core application object per test or benchmark program, made by whichever part
// needs it first: Qt's process and socket classes want one.
#pragma once

#include <QCoreApplication>

inline void EnsureCoreApplication()
{
    static int argc = 1;
    static char name[] = "orbax_test_program";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}
