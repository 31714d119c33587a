// SPDX-License-Identifier: GPL-2.0-or-later
// What the main window tells screen readers as things change: on the X11 platform, where
// Qt's accessibility can be switched on (offscreen has none), the window's events are
// caught before they would go to the accessibility bus.
#include "MacroPageFixture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>

#include "config/ConfigRules.h"
#include "ui/access/qt/AreaKeys.h"
#include "ui/access/qt/SkinnedWindowAccessible.h"

namespace {

// Every event with the name of its object, as a screen reader would hear it.
std::vector<std::pair<QAccessible::Event, QString>>* g_pHeard = nullptr;

void Hear(QAccessibleEvent* event)
{
    if (!g_pHeard)
        return;
    QAccessibleInterface* object = event->accessibleInterface();
    g_pHeard->emplace_back(event->type(), object ? object->text(QAccessible::Name) : QString());
}

class AreaAnnouncements : public MacroPageFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs the X11 platform (Xvfb)";
        MacroPageFixture::SetUp();
        SetBuiltInDefaults();
        CurConfig = 1;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        m_previous = QAccessible::installUpdateHandler(Hear);
        QAccessible::setActive(true);
        g_pHeard = &heard;
        window.repaint(); // what the window shows now is what screen readers were told
        heard.clear();
    }
    void TearDown() override
    {
        g_pHeard = nullptr;
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(m_previous);
    }
    bool Heard(QAccessible::Event type, const QString& name) const
    {
        return std::find(heard.begin(), heard.end(), std::pair{type, name}) != heard.end();
    }

    std::vector<std::pair<QAccessible::Event, QString>> heard;

private:
    QAccessible::UpdateHandler m_previous = nullptr;
};

} // namespace

TEST_F(AreaAnnouncements, FocusSelectionAndASlotsNewFunctionAreAnnounced)
{
    MoveAreaFocus(window, window, MAIN_PROFILE_FIRST + 1);
    EXPECT_TRUE(Heard(QAccessible::Focus, "M5"));

    window.ActivateArea(MAIN_PROFILE_FIRST + 1);
    window.repaint();
    EXPECT_TRUE(Heard(QAccessible::StateChanged, "M5")) << "the profile chosen";
    EXPECT_TRUE(Heard(QAccessible::StateChanged, "M4")) << "and the one left";

    g_Config.K[0] = 3;
    window.repaint();
    EXPECT_TRUE(Heard(QAccessible::NameChanged, QString::fromStdString("M31: " + TestSkin::FunctionName(3, true))));
}

TEST_F(AreaAnnouncements, APageSwitchAndTheLanguageSwitchAreAnnounced)
{
    window.ActivateArea(MAIN_TAB_COLOR);
    window.repaint();
    EXPECT_TRUE(Heard(QAccessible::ObjectReorder, window.windowTitle())) << "the page's areas changed";

    heard.clear();
    window.ActivateArea(MAIN_CHINESE);
    window.repaint();
    EXPECT_TRUE(Heard(QAccessible::NameChanged, QString::fromUtf8("中M9"))) << "names follow the language";

    heard.clear();
    window.repaint();
    EXPECT_TRUE(heard.empty()) << "nothing changed, nothing said";
}
