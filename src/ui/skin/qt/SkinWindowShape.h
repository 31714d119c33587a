// SPDX-License-Identifier: GPL-2.0-or-later
// SkinWindowShape: a skinned window's shape on the screen it is on. The mask is kept in
// skin pixels and made again in device pixels at each device pixel ratio the window meets,
// so that the shape and the picture meet at the same pixels at any scale:
// - on an X server the shape is set in the server's pixels (the toolkit's own mask is
//   scaled rectangle by rectangle and misses edge pixels at fractional scales);
// - where a compositor draws the window from its picture (native Wayland, which has no
//   window shapes; Xwayland or an X screen with a compositing manager, whose compositor
//   may ignore X shapes as wlroots does) the window is also translucent and its picture
//   transparent outside the shape: every compositor honours a picture's alpha;
// - on any other platform (offscreen, in tests) the toolkit's mask.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "ui/skin/MaskRegion.h"
#include "ui/skin/qt/SkinRegion.h"

class SkinWindowShape {
public:
    // Shapes window (sized to shape.size by the caller) and keeps the shape. Before the
    // window's native window exists: the translucency is chosen with it.
    void Attach(QWidget& window, const WindowShape& shape);
    // Makes the shape again when the window's device pixel ratio is no longer the one it
    // was made for (the window moved to another screen); cheap otherwise. Each paint asks.
    void Follow();

    // Whether the window is translucent, and paints Frame() with the source mode.
    bool Translucent() const { return m_bTranslucent; }
    // What the window paints of a picture of its size at its ratio: the picture itself,
    // or on a translucent window a copy that is transparent outside the shape.
    const QImage& Frame(const QImage& picture);

    // The shape in device pixels at the ratio last followed.
    const MaskRuns& DeviceRuns() const { return m_DeviceRuns; }
    qreal DevicePixelRatio() const { return m_dRatio; }

private:
    void Apply(qreal ratio);

    QPointer<QWidget> m_pWindow;
    MaskRuns m_Runs;       // in skin pixels
    MaskRuns m_DeviceRuns; // at m_dRatio
    qreal m_dRatio = 0;    // 0: not yet made
    bool m_bTranslucent = false;
    bool m_bServerShape = false; // set on the X server rather than through the toolkit
    QImage m_Frame;
    bool m_bFrameCleared = false; // outside the shape m_Frame is transparent
};
