// SPDX-License-Identifier: GPL-2.0-or-later
// PageCanvas: the picture a paint composes off-screen. A paint starts from the page's
// normal image and draws areas of the other state images, bars and texts over it. The
// canvas remembers the rectangles it drew over the normal image, so the next paint of
// the same page puts back only those instead of copying the whole picture, and not even
// those that the new paint covers again with opaque pixels. Text layouts are kept
// between paints, and so are the pixels of each text drawn, put back when the text
// lands on the same pixels again. The result is the same picture a full copy would give.
// On a screen with a device pixel ratio other than 1 the picture is composed at device
// size: the callers keep working in skin pixels, the skin images are scaled once per
// ratio and texts are drawn at full resolution, so nothing is drawn at 1x and enlarged.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <memory>
#include <vector>

#include "ui/skin/SkinArea.h"

class PageCanvas {
public:
    PageCanvas();
    ~PageCanvas();

    // The device pixel ratio of the screen the picture is for (1 until set), taken at the
    // next Begin. Image() then has ratio times the skin's pixels and carries the ratio, so
    // a painter draws it at the skin's size, one picture pixel on one device pixel.
    void SetDevicePixelRatio(qreal ratio);
    qreal DevicePixelRatio() const { return m_dRatio; }

    // Starts a paint from normal (RGB32, skin size), which must stay unchanged while its
    // cache key is the same (decoded skin images are shared, never written).
    void Begin(const QImage& normal);
    // Ends the paint; Image() is then the finished picture.
    const QImage& Finish();

    // The area's rectangle of source (a skin-sized image) onto the same rectangle (only the
    // left width pixels when width >= 0).
    void Copy(const QImage& source, const SkinArea& area, int width = -1);
    // A flat colour, clipped to the picture; nothing when width or height is 0 or less.
    void Fill(int64_t x, int64_t y, int64_t width, int64_t height, QRgb colour);

    // Text in font with its top-left corner at (x, y), unclipped. Positions far outside
    // any picture (a hostile layout) are drawn, as nothing, at a safe distance instead.
    void Text(const QFont& font, int64_t x, int64_t y, const QString& text, QRgb colour);
    // Text centred in the area, halves rounded toward zero (a text wider than the area
    // starts left of it), unclipped.
    void CentredText(const QFont& font, const SkinArea& area, const QString& text, QRgb colour);
    // The advance width and the height (ascent + descent) of a text in font.
    QSize TextExtent(const QFont& font, const QString& text);

    const QImage& Image() const { return m_Image; }

private:
    // A text as the last paint drew it at one place: the pixels it was drawn over and those
    // it left. Drawn again over the same pixels, it is put back instead of blended anew,
    // which is most of a paint's cost.
    struct TextStamp {
        QPoint at; // in device pixels
        QRgb colour = 0;
        QRect rect; // the text's rectangle within the picture, in device pixels
        std::vector<QRgb> below;
        std::vector<QRgb> drawn;
        quint64 paint = 0; // the last paint that drew it
    };
    struct Layout {
        QStaticText text;
        QSize extent;
        std::vector<TextStamp> stamps;
    };
    // A skin image at the picture's ratio: source itself at ratio 1, else scaled once
    // and kept while it is among the few last used.
    const QImage& AtRatio(const QImage& source);
    // The device pixels of a rectangle in skin pixels, clipped to the picture.
    QRect OnPicture(int64_t x, int64_t y, int64_t width, int64_t height) const;
    Layout& LayoutOf(const QFont& font, const QString& text);
    void Touch(const QRect& rect);
    // Before drawing over rect: puts back the normal image where an earlier paint drew
    // and this one will not cover every pixel (opaque false: everything it meets).
    void Prepare(const QRect& rect, bool opaque);
    void RestoreAll();
    // at: the text's top-left corner in device pixels.
    void DrawText(Layout& layout, const QFont& font, QPoint at, QRgb colour);
    // What a text drawn at at may cover, in device pixels, unclipped.
    QRect TextRect(const Layout& layout, QPoint at) const;
    void DropUnusedStamps();

    struct ScaledImage {
        qint64 sourceKey = 0;
        QImage image;
    };

    qreal m_dRatio = 1;
    std::vector<ScaledImage> m_Scaled; // the last used first
    QImage m_Image;
    QImage m_Normal; // at the picture's ratio
    qint64 m_nNormalKey = 0;
    std::vector<QRect> m_Touched; // drawn over the normal image since Begin
    std::vector<QRect> m_Pending; // drawn by the previous paint, not yet put back
    std::unique_ptr<QPainter> m_pPainter; // only while texts are drawn
    QFont m_LayoutFont;
    QHash<QString, Layout> m_Layouts;
    quint64 m_nPaint = 0;
};
