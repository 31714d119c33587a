// SPDX-License-Identifier: GPL-2.0-or-later
// The window side of Host: what the core and the worker threads ask of the main window,
// carried onto the window thread with queued calls.
#pragma once

#include <QPointer>

#include "seams/Host.h"

class CZEK_DUrudaDlg;

class QtHost final : public Host {
public:
    explicit QtHost(CZEK_DUrudaDlg* dialog);

    void RequestRepaint() override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ShowMessageLater(const std::string& text, const std::string& caption) override;
    void ExitDriver() override;
    void LaunchProgram(HostProgram program) override;
    void OpenUrl(const std::string& url) override;
    void NotifyMouseSwitch(const MouseSwitch& change) override;

private:
    QPointer<CZEK_DUrudaDlg> m_pDialog;
};
