// SPDX-License-Identifier: GPL-2.0-or-later
// The picture a paint composes (see PageCanvas.h).
#include "ui/look/qt/PageCanvas.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/skin/qt/PageImage.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/DeviceScale.h"

namespace {

// Anti-aliased glyphs may reach a little past their advance box.
constexpr int TEXT_BLEED = 3;
// Fewer restored rectangles than this: put them back one by one; else copy everything.
constexpr std::size_t MAX_RESTORES = 400;
// Scaled skin images kept: the colour page, the busiest, uses five (its three states and
// two preview colours). At ratio 2 each is four times the decoded image.
constexpr std::size_t MAX_SCALED = 5;

// The pixels of rect, row after row.
void ReadRect(const QImage& image, const QRect& rect, std::vector<QRgb>& pixels)
{
    pixels.resize(static_cast<std::size_t>(rect.width()) * rect.height());
    QRgb* to = pixels.data();
    for (int y = rect.top(); y <= rect.bottom(); ++y, to += rect.width())
        std::memcpy(to, image.constScanLine(y) + rect.left() * sizeof(QRgb), rect.width() * sizeof(QRgb));
}

// The inverse of ReadRect: pixels (rect's size, row after row) back onto rect. Row
// addresses from one bits() call, as in CopyRect.
void WriteRect(QImage& image, const QRect& rect, const std::vector<QRgb>& pixels)
{
    uchar* to = image.bits() + rect.top() * image.bytesPerLine() + rect.left() * sizeof(QRgb);
    const QRgb* from = pixels.data();
    for (int y = rect.top(); y <= rect.bottom(); ++y, to += image.bytesPerLine(), from += rect.width())
        std::memcpy(to, from, rect.width() * sizeof(QRgb));
}

bool SamePixels(const QImage& image, const QRect& rect, const std::vector<QRgb>& pixels)
{
    if (pixels.size() != static_cast<std::size_t>(rect.width()) * rect.height())
        return false;
    const QRgb* from = pixels.data();
    for (int y = rect.top(); y <= rect.bottom(); ++y, from += rect.width())
        if (std::memcmp(from, image.constScanLine(y) + rect.left() * sizeof(QRgb), rect.width() * sizeof(QRgb)) != 0)
            return false;
    return true;
}

void CopyRect(QImage& target, const QImage& source, QRect rect)
{
    rect &= target.rect() & source.rect();
    if (rect.isEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
    // Row addresses from one bits() call: scanLine() would check for sharing on every row.
    uchar* to = target.bits() + rect.top() * target.bytesPerLine() + rect.left() * sizeof(QRgb);
    const uchar* from = source.constBits() + rect.top() * source.bytesPerLine() + rect.left() * sizeof(QRgb);
    for (int y = rect.top(); y <= rect.bottom(); ++y, to += target.bytesPerLine(), from += source.bytesPerLine())
        std::memcpy(to, from, bytes);
}

} // namespace

PageCanvas::PageCanvas() = default;
PageCanvas::~PageCanvas() = default;

void PageCanvas::SetDevicePixelRatio(qreal ratio)
{
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1;
    if (ratio == m_dRatio)
        return;
    m_dRatio = ratio;
    m_Scaled.clear();
    m_Layouts.clear(); // laid out for the old ratio
}

const QImage& PageCanvas::AtRatio(const QImage& source)
{
    if (m_dRatio == 1 || source.isNull())
        return source;
    const qint64 key = source.cacheKey();
    auto it = std::find_if(m_Scaled.begin(), m_Scaled.end(), [key](const ScaledImage& s) { return s.sourceKey == key; });
    if (it == m_Scaled.end()) {
        if (m_Scaled.size() >= MAX_SCALED)
            m_Scaled.pop_back();
        it = m_Scaled.insert(m_Scaled.begin(), ScaledImage{key, ScaleSkinImage(source, m_dRatio)});
    } else if (it != m_Scaled.begin()) {
        std::rotate(m_Scaled.begin(), it, it + 1);
        it = m_Scaled.begin();
    }
    return it->image;
}

void PageCanvas::Begin(const QImage& skinNormal)
{
    m_pPainter.reset();
    const QImage& normal = AtRatio(skinNormal);
    const bool sameBase = m_Image.size() == normal.size() && m_nNormalKey == normal.cacheKey()
                          && m_Touched.size() < MAX_RESTORES;
    if (sameBase) {
        m_Pending.swap(m_Touched);
    } else {
        m_Image = NewPageImage(normal.size());
        // Texts are drawn through a painter in skin pixels; the ratio makes it draw them
        // at device size.
        m_Image.setDevicePixelRatio(m_dRatio);
        CopyRect(m_Image, normal, normal.rect());
        m_nNormalKey = normal.cacheKey();
        m_Pending.clear();
    }
    m_Normal = normal;
    m_Touched.clear();
}

void PageCanvas::Prepare(const QRect& rect, bool opaque)
{
    // Every draw walks the whole list: the test is kept inline, and a rectangle dealt
    // with takes the last one's place (restores do not depend on their order).
    const int left = rect.left(), right = rect.right(), top = rect.top(), bottom = rect.bottom();
    for (std::size_t i = 0; i < m_Pending.size();) {
        const QRect& pending = m_Pending[i];
        if (pending.left() > right || pending.right() < left || pending.top() > bottom || pending.bottom() < top) {
            ++i;
            continue;
        }
        if (!opaque || !rect.contains(pending))
            CopyRect(m_Image, m_Normal, pending);
        m_Pending[i] = m_Pending.back();
        m_Pending.pop_back();
    }
}

void PageCanvas::RestoreAll()
{
    for (const QRect& rect : m_Pending)
        CopyRect(m_Image, m_Normal, rect);
    m_Pending.clear();
}

const QImage& PageCanvas::Finish()
{
    m_pPainter.reset();
    RestoreAll();
    m_Normal = QImage();
    DropUnusedStamps();
    ++m_nPaint;
    return m_Image;
}

// Only the texts of the page just painted are kept: a page change draws its texts anew.
void PageCanvas::DropUnusedStamps()
{
    for (Layout& layout : m_Layouts)
        std::erase_if(layout.stamps, [this](const TextStamp& stamp) { return stamp.paint != m_nPaint; });
}

void PageCanvas::Touch(const QRect& rect)
{
    const QRect inside = rect & m_Image.rect();
    if (!inside.isEmpty())
        m_Touched.push_back(inside);
}

// The device pixels of a rectangle on the picture, worked out in 64 bits (layout numbers
// may be anything a file holds); empty when it is empty or inverted.
QRect PageCanvas::OnPicture(int64_t x, int64_t y, int64_t width, int64_t height) const
{
    if (width <= 0 || height <= 0)
        return {};
    // Far beyond any picture, and small enough that the products below stay exact.
    static constexpr int64_t LIMIT = int64_t{1} << 40;
    const auto edge = [this](int64_t v) { return DeviceEdge(std::clamp(v, -LIMIT, LIMIT), m_dRatio); };
    const int64_t x0 = std::max<int64_t>(edge(x), 0);
    const int64_t y0 = std::max<int64_t>(edge(y), 0);
    const int64_t x1 = std::min<int64_t>(edge(x + width), m_Image.width());
    const int64_t y1 = std::min<int64_t>(edge(y + height), m_Image.height());
    if (x0 >= x1 || y0 >= y1)
        return {};
    return QRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
}

void PageCanvas::Copy(const QImage& source, const SkinArea& area, int width)
{
    const int64_t w = width >= 0 ? std::min(width, area.width) : area.width;
    const QRect rect = OnPicture(area.x, area.y, w, area.height);
    if (rect.isEmpty())
        return;
    const QImage& scaled = AtRatio(source);
    // Only a source of the picture's own format and size covers every pixel of rect.
    const bool opaque = scaled.size() == m_Image.size() && scaled.format() == m_Image.format();
    Prepare(rect, opaque);
    CopySkinArea(m_Image, scaled, SkinArea{rect.x(), rect.y(), rect.width(), rect.height(), {}});
    Touch(rect);
}

void PageCanvas::Fill(int64_t x, int64_t y, int64_t width, int64_t height, QRgb colour)
{
    // An empty or inverted rectangle paints nothing (QRect would turn a negative size round).
    const QRect rect = OnPicture(x, y, width, height);
    if (rect.isEmpty())
        return;
    Prepare(rect, true);
    uchar* line = m_Image.bits() + rect.top() * m_Image.bytesPerLine();
    for (int row = rect.top(); row <= rect.bottom(); ++row, line += m_Image.bytesPerLine()) {
        auto* pixels = reinterpret_cast<QRgb*>(line);
        std::fill(pixels + rect.left(), pixels + rect.right() + 1, colour);
    }
    Touch(rect);
}

PageCanvas::Layout& PageCanvas::LayoutOf(const QFont& font, const QString& text)
{
    if (font != m_LayoutFont) {
        m_Layouts.clear();
        m_LayoutFont = font;
    }
    auto it = m_Layouts.find(text);
    if (it == m_Layouts.end()) {
        Layout layout;
        layout.text = QStaticText(text);
        layout.text.setTextFormat(Qt::PlainText);
        layout.text.prepare(QTransform::fromScale(m_dRatio, m_dRatio), font);
        const QFontMetrics metrics(font);
        layout.extent = QSize(metrics.horizontalAdvance(text), metrics.height());
        it = m_Layouts.insert(text, layout);
    }
    return *it;
}

void PageCanvas::CentredText(const QFont& font, const SkinArea& area, const QString& text, QRgb colour)
{
    if (text.isEmpty())
        return;
    const QSize extent = TextExtent(font, text);
    // In 64 bits: layout numbers may be anything a file holds.
    Text(font, area.x + (int64_t{area.width} - extent.width()) / 2, area.y + (int64_t{area.height} - extent.height()) / 2,
         text, colour);
}

QSize PageCanvas::TextExtent(const QFont& font, const QString& text) { return LayoutOf(font, text).extent; }

void PageCanvas::Text(const QFont& font, int64_t x64, int64_t y64, const QString& text, QRgb colour)
{
    if (text.isEmpty())
        return;
    // Far enough out that nothing lands on the picture, near enough that Qt's int
    // rectangles around the text cannot overflow.
    constexpr int64_t FAR_OUT = 1 << 24;
    // On whole device pixels: a text starting between two would be blurred over both.
    const int x = static_cast<int>(DeviceEdge(std::clamp(x64, -FAR_OUT, FAR_OUT), m_dRatio));
    const int y = static_cast<int>(DeviceEdge(std::clamp(y64, -FAR_OUT, FAR_OUT), m_dRatio));
    Layout& layout = LayoutOf(font, text);
    if (!m_pPainter) {
        // Texts blend with what lies below, and they come last: the picture below them
        // must be complete first.
        RestoreAll();
        m_pPainter = std::make_unique<QPainter>(&m_Image);
    }
    DrawText(layout, font, QPoint(x, y), colour);
}

QRect PageCanvas::TextRect(const Layout& layout, QPoint at) const
{
    const int bleed = static_cast<int>(std::ceil(TEXT_BLEED * m_dRatio));
    const QSize size(static_cast<int>(std::ceil(layout.extent.width() * m_dRatio)),
                     static_cast<int>(std::ceil(layout.extent.height() * m_dRatio)));
    return QRect(at, size).adjusted(-bleed, -bleed, bleed, bleed);
}

void PageCanvas::DrawText(Layout& layout, const QFont& font, QPoint at, QRgb colour)
{
    Touch(TextRect(layout, at));
    const QRect rect = TextRect(layout, at) & m_Image.rect();
    auto stamp = std::find_if(layout.stamps.begin(), layout.stamps.end(), [&](const TextStamp& s) {
        return s.at == at && s.colour == colour && s.paint != m_nPaint;
    });
    if (stamp != layout.stamps.end() && stamp->rect == rect && SamePixels(m_Image, rect, stamp->below)) {
        // The painter works on this same unshared image: writing its rows directly is safe.
        WriteRect(m_Image, rect, stamp->drawn);
        stamp->paint = m_nPaint;
        return;
    }
    if (stamp == layout.stamps.end()) {
        stamp = layout.stamps.insert(layout.stamps.end(), TextStamp{});
        stamp->at = at;
        stamp->colour = colour;
    }
    stamp->rect = rect;
    stamp->paint = m_nPaint;
    ReadRect(m_Image, rect, stamp->below);
    m_pPainter->setFont(font);
    m_pPainter->setPen(QColor::fromRgb(colour));
    // The painter works in skin pixels; at lands on a whole device pixel.
    m_pPainter->drawStaticText(QPointF(at.x() / m_dRatio, at.y() / m_dRatio), layout.text);
    ReadRect(m_Image, rect, stamp->drawn);
}
