// The advanced page: macro list, event list and recording, pointer and scroll speed,
// and the rapid-fire interval.
#include "GenFrame.h"
#include "GenPages.h"
#include "GenSpec.h"

namespace {

void DrawStepBlocks(QPainter& p, int first, Look look)
{
    const auto& a = TheSpec().advanced;
    for (int i = 0; i < 10; ++i) {
        const QRect r = a[first + i].rect;
        DrawButton(p, r, look);
        p.setPen(look == Look::Normal ? Theme::TextDim : QColor(Qt::white));
        p.setFont(DigitFont(10, look == Look::Down, true));
        p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
    }
}

void DrawFireTime(QPainter& p, Look look)
{
    const auto& a = TheSpec().advanced;
    const QRect track = a[30].rect;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF groove = QRectF(track).adjusted(0.5, 4.5, -0.5, -4.5);
    if (look == Look::Down) { // the filled part, copied up to FIRE_TIME
        QLinearGradient g(groove.topLeft(), groove.topRight());
        g.setColorAt(0, Theme::AccentDeep);
        g.setColorAt(1, Theme::AccentGlow);
        p.setPen(QPen(Theme::Accent, 1));
        p.setBrush(g);
    } else {
        p.setPen(QPen(look == Look::Over ? Theme::AccentGlow : Theme::ControlEdge, 1));
        p.setBrush(Theme::Field);
    }
    p.drawRoundedRect(groove, 4, 4);
    // Tick marks every 50 ms.
    p.setPen(QPen(Theme::TextDim, 1));
    for (int t = 0; t <= 6; ++t) {
        const qreal x = track.left() + 0.5 + (track.width() - 1) * t / 6.0;
        p.drawLine(QPointF(x, track.bottom() + 3), QPointF(x, track.bottom() + 6));
    }
    p.restore();
    DrawButton(p, a[31].rect, look);
    DrawIcon(p, Icon::Plus, a[31].rect, Qt::white);
    DrawButton(p, a[32].rect, look);
    DrawIcon(p, Icon::Minus, a[32].rect, Qt::white);
}

void DrawToggleButton(QPainter& p, const QRect& r, Look look)
{
    DrawButton(p, r, look == Look::Down ? Look::Normal : look);
    DrawSwitch(p, QRect(r.left() + 6, r.top() + 4, 36, r.height() - 8), look);
}

} // namespace

QImage DrawAdvancedPage(Look look)
{
    const SkinSpec& s = TheSpec();
    const auto& a = s.advanced;
    QImage img = NewPageImage(look);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawPanel(p, QRect(192, 66, 532, 510));
    DrawPanel(p, QRect(728, 66, 264, 510));
    for (int i : {28, 29, 36, 37, 38})
        DrawSectionRule(p, a[i].rect);
    for (const QRect& r : {s.nameEdit, s.macroList, s.eventList, s.repeatEdit})
        DrawField(p, r);
    for (int i : {0, 1, 2, 3, 5})
        DrawButton(p, a[i].rect, look);
    DrawButton(p, a[4].rect, look);
    DrawIcon(p, Icon::RecordDot, QRect(a[4].rect.left() + 4, a[4].rect.top(), 24, a[4].rect.height()),
             look == Look::Down ? QColor(Qt::white) : Theme::Accent);
    for (int i : {43, 44}) { // counters: quiet frames, not buttons
        p.setPen(QPen(Theme::PanelEdge, 1));
        p.setBrush(Theme::Field);
        p.drawRoundedRect(QRectF(a[i].rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    DrawToggleButton(p, a[6].rect, look);
    DrawToggleButton(p, a[7].rect, look);
    DrawStepBlocks(p, 8, look);
    DrawStepBlocks(p, 18, look);
    DrawFireTime(p, look);
    return img;
}
