// SPDX-License-Identifier: GPL-2.0-or-later
// The built orbax on a scaled X screen (Xvfb + openbox, QT_SCALE_FACTOR), looked at on
// the screen itself: the window's shape is exact in device pixels (the root shows
// outside the mask, the page inside, at every pixel), and at scale 2 the captions are
// drawn at full resolution, not as squares of four equal pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "config/IniFile.h"
#include "OrbaxRun.h"
#include "PollUntil.h"
#include "ui/skin/DeviceScale.h"
#include "ui/skin/MaskRegion.h"
#include "XDesktop.h"
#include "XvfbServer.h"

// Last: Xlib defines None and Bool, which gtest and Qt use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace std::chrono_literals;

namespace {

constexpr auto START_TIMEOUT = 10s;
constexpr std::size_t APPLY_REPORTS = 13;
const char* const TITLE = "ORBAX GAMING MOUSE";
constexpr unsigned long ROOT_PIXEL = 0x13F7A5; // a colour neither the skin nor a DPI bar has
constexpr int RESTORE_DEFAULTS = 16;           // main area with the longest caption

struct Scale {
    const char* factor; // QT_SCALE_FACTOR
    double ratio;
};

// The area's rectangle from a layout file ("label,x,y,width,height,caption,").
QRect LayoutArea(const std::filesystem::path& layout, int index)
{
    std::stringstream in(ReadIniString(layout, "BUTTONPOS", std::to_string(index), 256));
    std::string field;
    std::getline(in, field, ',');
    int v[4] = {};
    for (int& n : v) {
        std::getline(in, field, ',');
        n = std::atoi(field.c_str());
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

class XScreen {
public:
    explicit XScreen(const std::string& display) : m_pDisplay(XOpenDisplay(display.c_str())) {}
    ~XScreen()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;
    bool Connected() const { return m_pDisplay != nullptr; }

    void FillRoot(unsigned long pixel)
    {
        const ::Window root = DefaultRootWindow(m_pDisplay);
        XSetWindowBackground(m_pDisplay, root, pixel);
        XClearWindow(m_pDisplay, root);
        XSync(m_pDisplay, False);
    }

    // The top-left corner on the screen of the viewable window with this title.
    std::optional<QPoint> WindowOrigin(const char* title)
    {
        const ::Window root = DefaultRootWindow(m_pDisplay);
        std::function<std::optional<QPoint>(::Window, int)> search = [&](::Window parent,
                                                                         int depth) -> std::optional<QPoint> {
            ::Window rootReturn = 0, parentReturn = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(m_pDisplay, parent, &rootReturn, &parentReturn, &children, &count))
                return std::nullopt;
            std::optional<QPoint> found;
            for (unsigned i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes{};
                if (XFetchName(m_pDisplay, children[i], &name) && name) {
                    if (std::string(name) == title && XGetWindowAttributes(m_pDisplay, children[i], &attributes)
                        && attributes.map_state == IsViewable) {
                        int x = 0, y = 0;
                        ::Window child = 0;
                        XTranslateCoordinates(m_pDisplay, children[i], root, 0, 0, &x, &y, &child);
                        found = QPoint(x, y);
                    }
                    XFree(name);
                }
                if (!found && depth > 0)
                    found = search(children[i], depth - 1);
            }
            if (children)
                XFree(children);
            return found;
        };
        return search(root, 3);
    }

    // The screen's pixels in rect, 0xRRGGBB.
    QImage Grab(const QRect& rect)
    {
        XImage* image = XGetImage(m_pDisplay, DefaultRootWindow(m_pDisplay), rect.x(), rect.y(),
                                  static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()), AllPlanes,
                                  ZPixmap);
        if (!image)
            return {};
        QImage picture(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                picture.setPixel(x, y, static_cast<QRgb>(0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu)));
        XDestroyImage(image);
        return picture;
    }

private:
    Display* m_pDisplay;
};

class HighDpiOnX : public ::testing::TestWithParam<Scale> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(server.Display().empty()) << server.Error();
        openbox = std::make_unique<Openbox>(server.Display());
        if (!openbox->Started())
            GTEST_SKIP() << "openbox is not installed";
        screen = std::make_unique<XScreen>(server.Display());
        ASSERT_TRUE(screen->Connected());
        screen->FillRoot(ROOT_PIXEL);
        const auto config = install.ConfigFile();
        ASSERT_TRUE(WriteIniString(config, "Init", "CurConfig", "1"));
        ASSERT_TRUE(WriteIniString(config, "Init", "VER_SEL", "1"));
        orbax = std::make_unique<OrbaxProcess>(
            install, QStringList{QString::fromStdString("--simulate-mouse=" + install.SocketPath().string())},
            QStringList{"QT_QPA_PLATFORM=xcb", QString::fromStdString("DISPLAY=" + server.Display()),
                        QString("QT_SCALE_FACTOR=") + GetParam().factor});
        console = std::make_unique<SimConsole>(install.SocketPath());
        ASSERT_TRUE(console->Connect(START_TIMEOUT)) << orbax->Stderr().toStdString();
        ASSERT_TRUE(console->WaitFor([&](const auto&) { return console->FeatureReports().size() >= APPLY_REPORTS; },
                                     START_TIMEOUT));
        ASSERT_TRUE(PollUntil([&] { return (origin = screen->WindowOrigin(TITLE)).has_value(); }, START_TIMEOUT, 100ms))
            << orbax->Stderr().toStdString();

        const QImage mask(QString::fromStdString((install.Folder() / "skins" / "main_mask.jpg").string()));
        ASSERT_FALSE(mask.isNull());
        skinSize = mask.size();
        shape = DeviceMaskRuns(BuildMaskRuns(mask.width(), mask.height(),
                                             [&](int x, int y) {
                                                 const QRgb c = mask.pixel(x, y);
                                                 return MaskRgb{static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                                                                static_cast<uint8_t>(qBlue(c))};
                                             }),
                               GetParam().ratio);
    }

    // The window's device pixels on the screen. The root is cleared to its colour first:
    // what a window left where it no longer covers the screen (it was mapped before its
    // window manager shaped the frame) shows as the root, as a real desktop redraws it.
    QImage WindowPixels()
    {
        screen->FillRoot(ROOT_PIXEL);
        const double ratio = GetParam().ratio;
        return screen->Grab(QRect(*origin, QSize(int(DeviceEdge(skinSize.width(), ratio)),
                                                 int(DeviceEdge(skinSize.height(), ratio)))));
    }

    XvfbServer server{2600, 1700};
    std::unique_ptr<Openbox> openbox;
    std::unique_ptr<XScreen> screen;
    OrbaxInstall install;
    std::unique_ptr<OrbaxProcess> orbax;
    std::unique_ptr<SimConsole> console;
    std::optional<QPoint> origin;
    QSize skinSize;
    MaskRuns shape; // in device pixels
};

} // namespace

TEST_P(HighDpiOnX, ShapeIsExactInDevicePixels_RootOutsideThePageInside)
{
    long rootInside = 0, pageOutside = 0;
    QPoint firstWrong(-1, -1);
    // The first frame may come a moment after the window maps.
    PollUntil(
        [&] {
            const QImage window = WindowPixels();
            rootInside = pageOutside = 0;
            for (int y = 0; y < window.height(); ++y)
                for (int x = 0; x < window.width(); ++x) {
                    const bool root = (window.pixel(x, y) & 0xFFFFFFu) == ROOT_PIXEL;
                    const bool inside = RunsContain(shape, x, y);
                    if (root == inside) {
                        (inside ? rootInside : pageOutside) += 1;
                        if (firstWrong.x() < 0)
                            firstWrong = QPoint(x, y);
                    }
                }
            return rootInside == 0 && pageOutside == 0;
        },
        START_TIMEOUT, 200ms);
    EXPECT_EQ(rootInside, 0) << "device pixels inside the mask that show the root, first at " << firstWrong.x()
                             << "," << firstWrong.y();
    EXPECT_EQ(pageOutside, 0) << "device pixels outside the mask that show the window, first at " << firstWrong.x()
                              << "," << firstWrong.y();
}

// Squares of four equal pixels are what ratio 2 makes of a picture drawn at 1x.
using HighDpiOnXAt2 = HighDpiOnX;

TEST_P(HighDpiOnXAt2, CaptionsAreDrawnAtFullResolution)
{
    const QRect caption =
        LayoutArea(install.Folder() / "skins" / "INI_EN" / "skin_main_en.ini", RESTORE_DEFAULTS);
    ASSERT_FALSE(caption.isEmpty());
    const QRect device(caption.topLeft() * 2, caption.size() * 2);
    int mixed = 0;
    PollUntil(
        [&] {
            const QImage window = WindowPixels();
            mixed = 0;
            for (int y = device.top(); y < device.bottom(); y += 2)
                for (int x = device.left(); x < device.right(); x += 2) {
                    const QRgb p = window.pixel(x, y);
                    mixed += window.pixel(x + 1, y) != p || window.pixel(x, y + 1) != p || window.pixel(x + 1, y + 1) != p;
                }
            return mixed > 30;
        },
        START_TIMEOUT, 200ms);
    // "Restore defaults" drawn at 1x and doubled leaves none; at full resolution its
    // glyphs' edges fall inside squares everywhere.
    EXPECT_GT(mixed, 30);
}

std::string ScaleName(const ::testing::TestParamInfo<Scale>& info)
{
    return info.param.ratio == 2 ? std::string("Scale2") : std::string("Scale1_5");
}

INSTANTIATE_TEST_SUITE_P(ScaledXScreen, HighDpiOnX, ::testing::Values(Scale{"2", 2.0}, Scale{"1.5", 1.5}), ScaleName);
INSTANTIATE_TEST_SUITE_P(ScaledXScreen, HighDpiOnXAt2, ::testing::Values(Scale{"2", 2.0}), ScaleName);
