// SPDX-License-Identifier: GPL-2.0-or-later
// Window shapes as plain data (see MaskRegion.h).
#include "ui/skin/MaskRegion.h"

#include <algorithm>
#include <iterator>

namespace {

struct Span {
    int32_t x0, x1;
};

// Symmetric difference of a row's sorted spans with [l, r).
std::vector<Span> XorRow(const std::vector<Span>& row, int32_t l, int32_t r)
{
    // Every span edge toggles coverage; sort all edges and rebuild.
    std::vector<int32_t> edges;
    edges.reserve(row.size() * 2 + 2);
    for (const Span& s : row) {
        edges.push_back(s.x0);
        edges.push_back(s.x1);
    }
    edges.push_back(l);
    edges.push_back(r);
    std::sort(edges.begin(), edges.end());
    std::vector<Span> out;
    for (std::size_t i = 0; i + 1 < edges.size(); i += 2)
        if (edges[i] < edges[i + 1]) {
            if (!out.empty() && out.back().x1 == edges[i])
                out.back().x1 = edges[i + 1];
            else
                out.push_back({edges[i], edges[i + 1]});
        }
    return out;
}

} // namespace

void XorRectIntoRuns(MaskRuns& runs, const SkinRect& rect)
{
    // A hand-edited layout may name any rectangle; no screen is larger than this, and
    // the clamp keeps a silly height from making billions of rows.
    constexpr int32_t LIMIT = 32767;
    const SkinRect r{std::clamp(rect.left, -LIMIT, LIMIT), std::clamp(rect.top, -LIMIT, LIMIT),
                     std::clamp(rect.right, -LIMIT, LIMIT), std::clamp(rect.bottom, -LIMIT, LIMIT)};
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    MaskRuns out;
    out.reserve(runs.size() + static_cast<std::size_t>(r.bottom - r.top));
    auto it = runs.begin();
    // Rows above the rectangle stay as they are.
    for (; it != runs.end() && it->y < r.top; ++it)
        out.push_back(*it);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        std::vector<Span> row;
        for (; it != runs.end() && it->y == y; ++it)
            row.push_back({it->x0, it->x1});
        for (const Span& s : XorRow(row, r.left, r.right))
            out.push_back({y, s.x0, s.x1});
    }
    std::copy(it, runs.end(), std::back_inserter(out));
    runs = std::move(out);
}

bool RunsContain(const MaskRuns& runs, int32_t x, int32_t y)
{
    auto it = std::lower_bound(runs.begin(), runs.end(), y, [](const MaskRun& r, int32_t row) { return r.y < row; });
    for (; it != runs.end() && it->y == y; ++it)
        if (x >= it->x0 && x < it->x1)
            return true;
    return false;
}
