// SPDX-License-Identifier: GPL-2.0-or-later
// Qt's own texts (the buttons of message boxes, the file dialogs) in the window's
// language: Qt's Chinese catalogue is installed while the interface is Chinese.
#pragma once

#include <memory>

class QTranslator;

class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations(); // takes the catalogue out again
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs the Chinese catalogue for a Chinese interface and removes it for English.
    // Without the catalogue on this system Qt stays English: the utility's own texts
    // still follow the language.
    void Follow(bool english);

private:
    std::unique_ptr<QTranslator> m_pChinese; // loaded once, installed while Chinese
    bool m_bInstalled = false;
};
