// SPDX-License-Identifier: GPL-2.0-or-later
// A private X server for tests that need a real display: Xvfb on a display number it
// picks itself, ended with the object.
#pragma once

#include <string>
#include <sys/types.h>

class XvfbServer {
public:
    // width x height x 24 bits.
    explicit XvfbServer(int width = 320, int height = 240);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& Display() const { return m_display; } // ":N", or empty
    const std::string& Error() const { return m_error; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_error;
};
