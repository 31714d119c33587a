// SPDX-License-Identifier: GPL-2.0-or-later
// SeenApps: the applications focused lately, which the rules dialog offers on desktops
// that list no windows. Most recent first and bounded, so a desktop that reports
// thousands of distinct ids costs neither memory nor time that grows with them.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

#include "seams/FocusSource.h"

// The focus as the follower keeps and matches it: a name longer than a rule's id may be
// (APP_ID_MAX_LENGTH) is dropped, not cut, because no rule can name it and a cut name
// could match another application's rule. A desktop may send megabytes in one id.
FocusedWindow KeptFocus(const FocusedWindow& window);

class SeenApps {
public:
    // Far more applications than one session focuses (a busy day is a few dozen), few
    // enough for the dialog's drop-down, and at most about 0.8 MB with every id at its cap.
    static constexpr std::size_t MAX_APPS = 256;

    // window is focused now: it comes first, the oldest goes beyond MAX_APPS. The empty
    // window (nothing focused) is not an application. Constant time.
    void Add(const FocusedWindow& window);

    std::vector<FocusedWindow> MostRecentFirst() const;
    std::size_t Count() const { return m_order.size(); }

private:
    struct HashPointee {
        std::size_t operator()(const FocusedWindow* window) const;
    };
    struct EqualPointee {
        bool operator()(const FocusedWindow* a, const FocusedWindow* b) const { return *a == *b; }
    };

    std::list<FocusedWindow> m_order; // most recent first
    // Into m_order, whose nodes never move: each window is held once.
    std::unordered_map<const FocusedWindow*, std::list<FocusedWindow>::iterator, HashPointee, EqualPointee> m_index;
};
