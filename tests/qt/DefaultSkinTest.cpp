// SPDX-License-Identifier: GPL-2.0-or-later
// The default skin: the committed files are what the generator makes, and a skin check
// that every skin must pass (and that a broken skin fails).
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "config/AppPaths.h"
#include "config/ProfileConfig.h"
#include "RecordingHost.h"
#include "TempFolder.h"
#include "ui/skin/HitTest.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/SkinLayout.h"
#include "WindowSeamsFixture.h"

namespace {

namespace fs = std::filesystem;
// The build passes the source root in as a macro, so the committed skin is found whatever folder
// the test is started from.
const fs::path SOURCE = ORBAX_SOURCE_DIR;

// Paths relative to the skins folder. The generator test compares these files byte for byte, so a
// layout file added to the skin has to be listed here to be covered.
const char* const LAYOUT_FILES[] = {"INI_CN/skin_main.ini",    "INI_CN/skin_advance.ini",    "INI_CN/skin_color.ini",
                                    "INI_CN/LBWarning.ini",    "INI_EN/skin_main_en.ini",    "INI_EN/skin_advance_en.ini",
                                    "INI_EN/skin_color_en.ini", "INI_EN/LBWarning_en.ini"};

// Images by window, the first of each group giving the size the others must have.
const std::vector<std::vector<const char*>> IMAGE_GROUPS = {
    {"main_mask.jpg", "main_normal.jpg", "main_over.jpg", "main_down.jpg", "advanced_normal.jpg", "advanced_over.jpg",
     "advanced_down.jpg", "color_normal_pink.jpg", "color_over_red.jpg", "color_down_purple.jpg",
     "color_normal_gray.jpg", "color_over_blue.jpg"},
    {"menu_mask.jpg", "menu_normal.jpg", "menu_over.jpg", "menu_down.jpg"},
    {"advanced menu_mask.jpg", "advanced menu_normal.jpg", "advanced menu_over.jpg", "advanced menu_down.jpg"},
    {"warning_mask.jpg", "warning_normal.jpg", "warning_over.jpg"},
};

// A file that is missing or can't be decoded comes back as a null image, because converting a null
// image gives a null one. The callers test for that. The common RGB32 format lets pixels of
// differently stored pictures be compared directly.
QImage Image(const fs::path& skins, const char* name)
{
    return QImage(QString::fromStdString((skins / name).string())).convertToFormat(QImage::Format_RGB32);
}

// Main areas that do something when clicked (decorations and labels may sit behind).
bool MainActs(int i)
{
    // The gaps are indices that stay quiet. Index 1, for instance, must have a caption but returns
    // false here, so its look must not change under the pointer.
    return i == 0 || (i >= 2 && i <= 19) || i == 24 || (i >= 25 && i <= 30) || i == 41 || i == 42 || (i >= 46 && i <= 49)
           || (i >= 54 && i <= 57) || (i >= 66 && i <= 113);
}
bool AdvancedActs(int i) { return i <= 27 || (i >= 30 && i <= 32); }
bool ColorActs(int i) { return i <= 3; }
// Strip areas that act on every page (0, 14, 15 act on the main page only).
bool SharedActs(int i) { return MainActs(i) && i < SHARED_STRIP_COUNT && i != 0 && i != 14 && i != 15; }

// Average over r of each pixel's largest channel difference: (10,20,30) against (12,20,25) counts
// as 5. The rectangle must lie inside both images, so callers clip it first. An empty one gives 0
// and therefore passes any threshold.
double MeanDifference(const QImage& a, const QImage& b, const QRect& r, int* maxDiff)
{
    double sum = 0;
    *maxDiff = 0;
    // QRect's bottom() and right() name the last row and column inside the rectangle, hence the
    // inclusive loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            sum += d;
            *maxDiff = std::max(*maxDiff, d);
        }
    return r.isEmpty() ? 0 : sum / (r.width() * r.height());
}

QRect ToQRect(const SkinArea& a) { return {a.x, a.y, a.width, a.height}; }

// Collects every problem of one skin folder as text instead of stopping at the first, so a failing
// test shows them all. The pictures are checked once, then the layout once per language. A checker
// is meant for a single Run, since problems accumulate in the object.
class SkinChecker {
public:
    // The layout loads tell their complaints to the installed host.
    SkinChecker(fs::path appFolder, const RecordingHost& host)
        : m_app(std::move(appFolder)), m_skins(m_app / "skins"), m_host(host)
    {
    }

    std::vector<std::string> Run()
    {
        // Has to come first: it sets the image sizes that CheckLayout measures the areas against.
        CheckImages();
        for (int english : {0, 1})
            CheckLayout(english);
        return m_problems;
    }

private:
    void Problem(std::string text) { m_problems.push_back(std::move(text)); }

    void CheckImages()
    {
        for (const auto& group : IMAGE_GROUPS) {
            // The group's first picture is also checked against itself, which reports it when
            // missing. In that case the size comparison is skipped for the whole group, so one
            // lost file doesn't produce a complaint for each of the others.
            const QImage first = Image(m_skins, group[0]);
            for (const char* name : group) {
                const QImage img = Image(m_skins, name);
                if (img.isNull())
                    Problem(std::string("missing or unreadable image ") + name);
                else if (!first.isNull() && img.size() != first.size())
                    Problem(std::string("size differs from ") + group[0] + ": " + name);
            }
        }
        const QImage menu = Image(m_skins, "menu_mask.jpg");
        const QImage sub = Image(m_skins, "advanced menu_mask.jpg");
        // Integer division makes this true exactly when the height is a multiple of 10: 250 gives
        // 250 < 251 and is reported, 251 gives 251 < 251 and passes. The second test catches
        // heights 1 to 9, which the first lets through. A missing picture has height 0 and is
        // reported too.
        if (menu.height() < 10 * (menu.height() / 10) + 1 || menu.height() < 10)
            Problem("menu pictures lack the line below their 10 rows");
        // The same rule with 12 rows: 300 is reported, 301 passes.
        if (sub.height() < 12 * (sub.height() / 12) + 1 || sub.height() < 12)
            Problem("submenu pictures lack the line below their 12 rows");
        // A missing mask leaves a size of 0 by 0, and then each non-empty area measured against it
        // is reported as outside.
        m_size = Image(m_skins, "main_mask.jpg").size();
        m_warningSize = Image(m_skins, "warning_mask.jpg").size();
    }

    void CheckInside(const char* table, int i, const SkinArea& a, QSize size)
    {
        // An area without extent is an unused index as far as this check goes. CheckHits is the
        // one that complains when such an area should act.
        if (a.width <= 0 || a.height <= 0)
            return;
        if (!QRect(QPoint(0, 0), size).contains(ToQRect(a)))
            Problem(std::string(table) + " area " + std::to_string(i) + " lies outside its image");
    }

    // Checks that a click in the middle of each acting area reaches that area. The bound last is
    // inclusive and is also handed to the hit test, so quiet areas up to it can cover a button and
    // get it reported.
    template <typename Table, typename Acts>
    void CheckHits(const char* table, const Table& t, int last, Acts acts)
    {
        for (int i = 0; i <= last; ++i) {
            const SkinArea& a = t[i];
            if (!acts(i))
                continue;
            if (a.width <= 0 || a.height <= 0) {
                Problem(std::string(table) + " area " + std::to_string(i) + " is empty but should act");
                continue;
            }
            // Only the centre is probed, so a partial overlap that leaves the centre free is
            // accepted. An area at x 10 with width 5 is probed at x 12.
            if (HitTestAreas(a.x + a.width / 2, a.y + a.height / 2, t, last) != i)
                Problem(std::string(table) + " area " + std::to_string(i) + " is hidden behind a lower index");
        }
    }

    // Areas of the advanced and colour pages must stay clear of the strip, which is
    // hit-tested on those pages too.
    template <typename Table, typename Acts>
    void CheckClearOfStrip(const char* table, const Table& t, Acts acts)
    {
        // Reads the strip from m_tables, so the layout must be loaded before. One area touching
        // two strip areas gives two problems.
        for (std::size_t i = 0; i < t.size(); ++i)
            for (int s = 0; s < SHARED_STRIP_COUNT; ++s)
                if (acts(static_cast<int>(i)) && ToQRect(t[i]).intersects(ToQRect(m_tables.m_MainAreas[s])))
                    Problem(std::string(table) + " area " + std::to_string(i) + " overlaps strip area " + std::to_string(s));
    }

    void CheckStripLooksTheSame()
    {
        // One row per state (normal, over, down), with the main page first as the reference for
        // the other two pages.
        const char* looks[][3] = {{"main_normal.jpg", "advanced_normal.jpg", "color_normal_pink.jpg"},
                                  {"main_over.jpg", "advanced_over.jpg", "color_over_red.jpg"},
                                  {"main_down.jpg", "advanced_down.jpg", "color_down_purple.jpg"}};
        for (auto& look : looks) {
            const QImage main = Image(m_skins, look[0]);
            for (int page = 1; page < 3; ++page) {
                const QImage other = Image(m_skins, look[page]);
                // Missing or wrongly sized pictures were already reported by CheckImages.
                // Comparing them here would read pixels outside the smaller one.
                if (main.isNull() || other.isNull() || main.size() != other.size())
                    continue;
                for (int s = 0; s < SHARED_STRIP_COUNT; ++s) {
                    // Index 1 doesn't act, but it is visible on all three pages and so must match
                    // as well.
                    if (!SharedActs(s) && s != 1)
                        continue;
                    int maxDiff = 0;
                    // Clipping keeps the pixel reads valid even when the layout places an area
                    // partly outside the picture.
                    const QRect r = ToQRect(m_tables.m_MainAreas[s]).intersected(main.rect());
                    // The mean catches a general shift, the maximum a small local one: a single
                    // pixel off by 50 in an area of 100 gives a mean of just 0.5 but still fails.
                    // MeanDifference must stay the left operand, because it fills maxDiff before
                    // the right one reads it.
                    if (MeanDifference(main, other, r, &maxDiff) > 2.0 || maxDiff > 40)
                        Problem(std::string("strip area ") + std::to_string(s) + " differs in " + look[page]);
                }
            }
        }
    }

    // Whether the pointer can be over area i at all (it may lie wholly behind lower ones).
    template <typename Table>
    static bool Reachable(const Table& t, int i, int last)
    {
        const SkinArea& a = t[i];
        for (int y = a.y; y < a.y + a.height; ++y)
            for (int x = a.x; x < a.x + a.width; ++x)
                if (HitTestAreas(x, y, t, last) == i)
                    return true;
        return false;
    }

    // Hit-tested areas that do nothing (labels, and the main page's own buttons seen on the
    // other pages) must not light up when hovered or pressed.
    template <typename Table, typename Acts>
    void CheckQuietAreas(const char* page, const Table& t, int last, Acts acts)
    {
        const std::string prefix = page;
        // The colour page's files carry a colour in their names, so "color_" leads to
        // color_normal_pink.jpg, while "main_" leads to main_normal.jpg.
        const QImage normal = Image(m_skins, (prefix + "normal" + (prefix == "color_" ? "_pink" : "") + ".jpg").c_str());
        const QImage over = Image(m_skins, (prefix + (prefix == "color_" ? "over_red" : "over") + ".jpg").c_str());
        const QImage down = Image(m_skins, (prefix + (prefix == "color_" ? "down_purple" : "down") + ".jpg").c_str());
        if (normal.isNull() || over.isNull() || down.isNull() || over.size() != normal.size() || down.size() != normal.size())
            return;
        for (int i = 0; i <= last; ++i) {
            // An area wholly behind others is skipped, since the changes seen there belong to the
            // buttons in front of it.
            if (acts(i) || !Reachable(t, i, last))
                continue;
            // JPEG blocks shared with a neighbouring button move a label by 2 or 3 on
            // average; a hover look moves it by 30 and more.
            const QRect r = ToQRect(t[i]).intersected(normal.rect());
            int maxDiff = 0;
            // Only the mean is judged here. The maximum is ignored because JPEG noise can move
            // single pixels much further than the average.
            if (MeanDifference(normal, over, r, &maxDiff) > 6.0 || MeanDifference(normal, down, r, &maxDiff) > 6.0)
                Problem(prefix + " area " + std::to_string(i) + " does nothing but changes when hovered or pressed");
        }
    }

    void CheckLayout(int english)
    {
        const std::string lang = english ? "EN" : "CN";
        // The layout lives partly in globals, so it is reset and the language and folder are set
        // before loading. Otherwise values from the previous language could pass for loaded ones.
        ResetSkinLayout();
        VER_SEL = english;
        SetAppFolder(m_app);
        // The host keeps messages from earlier loads, so only those added after this point are
        // blamed on this language.
        const std::size_t told = m_host.messages.size();
        m_tables = {};
        const bool loaded = LoadSkinLayout(m_tables);
        for (std::size_t m = told; m < m_host.messages.size(); ++m)
            Problem(lang + " layout: message " + m_host.messages[m].text);
        if (!loaded)
            return;
        for (int i = 0; i < MAIN_AREA_COUNT; ++i)
            CheckInside("main", i, m_tables.m_MainAreas[i], m_size);
        for (int i = 0; i < ADVANCED_AREA_COUNT; ++i)
            CheckInside("advanced", i, m_tables.m_AdvancedAreas[i], m_size);
        for (int i = 0; i < COLOR_AREA_COUNT; ++i)
            CheckInside("colour", i, m_tables.m_ColorAreas[i], m_size);
        for (int i = 0; i < WARNING_AREA_COUNT; ++i)
            CheckInside("warning", i, g_WarningAreas[i], m_warningSize);
        // The edit fields and lists are wrapped as areas with an empty last member, so the same
        // bounds check serves them.
        for (const ControlPlacement* p : {&g_rcRepeatEdit, &g_rcNameEdit, &g_rcMacroList, &g_rcEventList})
            CheckInside("control", 0, {p->x, p->y, p->width, p->height, {}}, m_size);
        // The numbers are the last hit-tested indices. They reach past the last acting ones (113,
        // 32 and 3), so the quiet areas take part in the hit test too.
        CheckHits("main", m_tables.m_MainAreas, 114, MainActs);
        CheckHits("advanced", m_tables.m_AdvancedAreas, 37, AdvancedActs);
        CheckHits("colour", m_tables.m_ColorAreas, 4, ColorActs);
        // Wider than AdvancedActs on purpose of the check: labels must stay clear of the strip as
        // well, not just buttons.
        CheckClearOfStrip("advanced", m_tables.m_AdvancedAreas, [](int i) { return i <= 37; });
        CheckClearOfStrip("colour", m_tables.m_ColorAreas, [](int i) { return i <= 4 || i == 11; });
        // Code 0 is not required to have a name.
        for (int code = 1; code < FUNCTION_NAME_COUNT; ++code)
            if (g_strFunctionName[code].empty())
                Problem(lang + " FUN_STRING " + std::to_string(code) + " is empty");
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18})
            if (m_tables.m_MainAreas[i].caption.empty())
                Problem(lang + " main area " + std::to_string(i) + " has no caption");
        // Both languages use the same pictures, so the pixel comparisons run once, with the areas
        // of the Chinese layout.
        if (!english) {
            CheckStripLooksTheSame();
            CheckQuietAreas("main_", m_tables.m_MainAreas, 114, MainActs);
            CheckQuietAreas("advanced_", m_tables.m_AdvancedAreas, 37, AdvancedActs);
            CheckQuietAreas("color_", m_tables.m_ColorAreas, 4, ColorActs);
            // The main page's own strip buttons, seen on the other pages.
            CheckQuietAreas("advanced_", m_tables.m_MainAreas, SHARED_STRIP_COUNT - 1, SharedActs);
            CheckQuietAreas("color_", m_tables.m_MainAreas, SHARED_STRIP_COUNT - 1, SharedActs);
        }
    }

    // The order matters: m_skins is built from m_app, and members are initialised in the order
    // they are declared.
    fs::path m_app, m_skins;
    // Held by reference, so the host must outlive the checker.
    const RecordingHost& m_host;
    QSize m_size, m_warningSize;
    SkinTables m_tables;
    std::vector<std::string> m_problems;
};

class DefaultSkinTest : public WindowSeamsFixture {
protected:
    static std::string Join(const std::vector<std::string>& v)
    {
        std::string out;
        for (const auto& s : v)
            out += s + "\n";
        return out;
    }
};

TEST_F(DefaultSkinTest, CommittedSkin_PassesTheSkinCheck)
{
    const auto problems = SkinChecker(SOURCE, host).Run();
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(DefaultSkinTest, BrokenSkin_FailsTheSkinCheck)
{
    // The damage is done to a copy, which leaves the committed skin untouched. Each edit below
    // matches one expected problem.
    TempFolder app;
    fs::copy(SOURCE / "skins", app / "skins", fs::copy_options::recursive);
    fs::remove(app / "skins" / "color_over_blue.jpg");
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::black);
    small.save(QString::fromStdString((app / "skins" / "advanced_down.jpg").string()), "JPEG");
    auto ini = TempFolder::Read(app / "skins" / "INI_EN" / "skin_main_en.ini");
    // The count 9 is the length of the searched text. The inserted 5000 becomes the first number
    // and pushes the old ones back. If the committed line changes, find returns npos and replace
    // throws, so the test can't pass without having done its damage.
    ini.replace(ini.find("\n3=apply,"), 9, "\n3=apply,5000,"); // apply button far outside
    ini.replace(ini.find("\n41=Macro 1"), 11, "\n41=");          // a function name lost
    ini.replace(ini.find("\n26=button_slot,402,188,"), 24, "\n26=button_slot,402,130,"); // under slot 25
    TempFolder::Write(app / "skins" / "INI_EN" / "skin_main_en.ini", ini);

    const std::string problems = Join(SkinChecker(app.Path(), host).Run());
    EXPECT_NE(problems.find("missing or unreadable image color_over_blue.jpg"), std::string::npos) << problems;
    EXPECT_NE(problems.find("size differs from main_mask.jpg: advanced_down.jpg"), std::string::npos) << problems;
    EXPECT_NE(problems.find("main area 3 lies outside its image"), std::string::npos) << problems;
    EXPECT_NE(problems.find("EN FUN_STRING 41 is empty"), std::string::npos) << problems;
    EXPECT_NE(problems.find("main area 26 is hidden behind a lower index"), std::string::npos) << problems;
    // Only the English file was edited, so a Chinese complaint would mean that the languages are
    // mixed up.
    EXPECT_EQ(problems.find("CN FUN_STRING"), std::string::npos) << problems;
}

#ifdef ORBAX_SKIN_GEN
TEST_F(DefaultSkinTest, Generator_RewritesTheCommittedSkinExactly)
{
    TempFolder out;
    QProcess gen;
    gen.start(ORBAX_SKIN_GEN, {QString::fromStdString(out.Path().string())});
    // False both when the program can't be started and when it runs longer than a minute. The exit
    // code is worth reading only after this.
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    for (const char* file : LAYOUT_FILES)
        EXPECT_EQ(TempFolder::Read(out / file), TempFolder::Read(SOURCE / "skins" / file)) << file;
    for (const auto& group : IMAGE_GROUPS)
        for (const char* name : group) {
            // Pictures are compared by readability and size, not by content, as JPEG output can
            // differ between encoder versions.
            const QImage fresh = Image(out.Path(), name), committed = Image(SOURCE / "skins", name);
            EXPECT_FALSE(fresh.isNull()) << name;
            EXPECT_EQ(fresh.size(), committed.size()) << name;
        }
}
#endif

} // namespace
