// SPDX-License-Identifier: GPL-2.0-or-later
// A skinned window's shape at its screen's device pixel ratio (see SkinWindowShape.h).
#include "ui/skin/qt/SkinWindowShape.h"

#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/session/QtPlatformChoice.h"
#include "platform/X11WindowShape.h"
#include "ui/skin/DeviceScale.h"

void SkinWindowShape::Attach(QWidget& window, const WindowShape& shape)
{
    m_pWindow = &window;
    m_Runs = shape.runs;
    // A mask with no dark pixel shapes nothing, as the toolkit's empty mask: the window
    // keeps its whole rectangle rather than vanishing.
    if (m_Runs.empty())
        for (int y = 0; y < shape.size.height(); ++y)
            m_Runs.push_back({y, 0, shape.size.width()});
    m_dRatio = 0;
    m_bServerShape = OnX11();
    // Decided once, with the native window: a compositing manager that starts or stops
    // later keeps the choice, and the X shape alone still holds where it is honoured.
    m_bTranslucent = OnNativeWayland() || (m_bServerShape && X11ScreenComposited());
    if (m_bTranslucent)
        window.setAttribute(Qt::WA_TranslucentBackground);
    if (m_bServerShape) {
        window.winId(); // the native window, to be shaped before it is first shown
        if (QWindow* handle = window.windowHandle())
            QObject::connect(handle, &QWindow::screenChanged, &window, [this] {
                Follow();
                if (m_pWindow)
                    m_pWindow->update();
            });
    } else {
        // In skin pixels: on Wayland it limits input, which the compositor scales exactly.
        window.setMask(shape.region);
    }
    Follow();
}

void SkinWindowShape::Follow()
{
    if (!m_pWindow)
        return;
    const qreal ratio = m_pWindow->devicePixelRatioF();
    if (ratio != m_dRatio)
        Apply(ratio);
}

void SkinWindowShape::Apply(qreal ratio)
{
    m_dRatio = ratio;
    m_DeviceRuns = DeviceMaskRuns(m_Runs, ratio);
    m_bFrameCleared = false;
    if (!m_bServerShape || !m_pWindow || !m_pWindow->windowHandle())
        return;
    std::vector<QRect> rects;
    rects.reserve(m_DeviceRuns.size());
    for (const MaskRun& run : m_DeviceRuns)
        rects.emplace_back(run.x0, run.y, run.x1 - run.x0, 1);
    SetX11WindowShape(*m_pWindow->windowHandle(), rects);
}

const QImage& SkinWindowShape::Frame(const QImage& picture)
{
    if (!m_bTranslucent || picture.format() != QImage::Format_RGB32)
        return picture;
    if (m_Frame.size() != picture.size() || m_Frame.devicePixelRatio() != picture.devicePixelRatio()) {
        m_Frame = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
        m_Frame.setDevicePixelRatio(picture.devicePixelRatio());
        m_bFrameCleared = false;
    }
    if (!m_bFrameCleared) {
        m_Frame.fill(Qt::transparent);
        m_bFrameCleared = true;
    }
    // Only the pixels inside the shape change from paint to paint: an opaque RGB32 pixel
    // is already an opaque premultiplied one.
    uchar* const to = m_Frame.bits();
    const uchar* const from = picture.constBits();
    for (const MaskRun& run : m_DeviceRuns) {
        if (run.y < 0 || run.y >= picture.height())
            continue;
        const int x0 = std::max(run.x0, 0);
        const int x1 = std::min(run.x1, picture.width());
        if (x0 >= x1)
            continue;
        const std::size_t offset = static_cast<std::size_t>(x0) * sizeof(QRgb);
        std::memcpy(to + run.y * m_Frame.bytesPerLine() + offset, from + run.y * picture.bytesPerLine() + offset,
                    static_cast<std::size_t>(x1 - x0) * sizeof(QRgb));
    }
    return m_Frame;
}
