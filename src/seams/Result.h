// SPDX-License-Identifier: GPL-2.0-or-later
// Result: the one shape in which an operation says whether it worked and, when not, why,
// in a line a user or a log can read. Operations that also hand something back return
// it beside a Result (or an empty optional/pointer with the Result's reason).
#pragma once

#include <string>
#include <utility>

struct Result {
    bool ok = false;
    std::string reason; // empty when ok

    static Result Success() { return {true, {}}; }
    static Result Failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};
