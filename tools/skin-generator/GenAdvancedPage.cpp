// SPDX-License-Identifier: GPL-2.0-or-later
// The advanced page: macro list, event list and recording, pointer and scroll speed,
// and the rapid-fire interval.
#include "GenFrame.h"
#include "GenPages.h"
#include "GenSpec.h"

namespace {

// Paints the whole advanced page in one look, taking the control rectangles from
// TheSpec().advanced. DrawAdvancedPage creates the image and lays down the panels first, because
// everything painted later goes on top of them. It then draws fields, buttons and counters, and
// leaves the numbered speed blocks, the switches and the fire-time slider to the helpers. Geometry
// is the same for each look, so a part of one image fits the same place in another.
void DrawStepBlocks(QPainter& p, int first, Look look)
{
    const auto& a = TheSpec().advanced;
    for (int i = 0; i < ADVANCED_SPEED_STEPS; ++i) {
        // The blocks of one speed must have consecutive indexes starting at first; block i shows i
        // + 1.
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
    const QRect track = a[ADVANCED_FIRE_TIME_TRACK].rect;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixels put the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing. The groove is 9 pixels lower than the track.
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
        // Seven ticks bound six equal steps. On a track 301 pixels wide they are 50 pixels apart,
        // and the - 1 puts the last on the final pixel column rather than past it.
        const qreal x = track.left() + 0.5 + (track.width() - 1) * t / 6.0;
        p.drawLine(QPointF(x, track.bottom() + 3), QPointF(x, track.bottom() + 6));
    }
    // Drops the pen, brush and render hint set above before the buttons are drawn.
    p.restore();
    DrawButton(p, a[ADVANCED_FIRE_TIME_PLUS].rect, look);
    DrawIcon(p, Icon::Plus, a[ADVANCED_FIRE_TIME_PLUS].rect, Qt::white);
    DrawButton(p, a[ADVANCED_FIRE_TIME_MINUS].rect, look);
    DrawIcon(p, Icon::Minus, a[ADVANCED_FIRE_TIME_MINUS].rect, Qt::white);
}

// Down shows in the switch alone: the frame around it is then drawn as Normal, while the other
// looks apply to both.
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
    // The left panel spans x 192 to 724 and the right one starts at 728, leaving a gap of 4
    // pixels.
    DrawPanel(p, QRect(192, 66, 532, 510));
    DrawPanel(p, QRect(728, 66, 264, 510));
    for (int i : {ADVANCED_TITLE_MACROS, ADVANCED_TITLE_EVENTS, ADVANCED_TITLE_DPI_SPEED, ADVANCED_TITLE_WHEEL_SPEED,
                  ADVANCED_TITLE_FIRE_TIME})
        DrawSectionRule(p, a[i].rect);
    for (const QRect& r : {s.nameEdit, s.macroList, s.eventList, s.repeatEdit})
        DrawField(p, r);
    for (int i : {ADVANCED_IMPORT_MACROS, ADVANCED_EXPORT_MACROS, ADVANCED_ADD_MACRO, ADVANCED_DELETE_MACRO,
                  ADVANCED_SET_REPEAT})
        DrawButton(p, a[i].rect, look);
    const QRect record = a[ADVANCED_RECORD].rect;
    DrawButton(p, record, look);
    DrawIcon(p, Icon::RecordDot, QRect(record.left() + 4, record.top(), 24, record.height()),
             look == Look::Down ? QColor(Qt::white) : Theme::Accent);
    for (int i : {ADVANCED_KEY_DOWNS, ADVANCED_KEY_UPS}) { // counters: quiet frames, not buttons
        // These colours do not depend on look, so the counters are painted alike in each image.
        p.setPen(QPen(Theme::PanelEdge, 1));
        p.setBrush(Theme::Field);
        p.drawRoundedRect(QRectF(a[i].rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    DrawToggleButton(p, a[ADVANCED_REPEAT_SWITCH].rect, look);
    DrawToggleButton(p, a[ADVANCED_MACRO_MODE2].rect, look);
    DrawStepBlocks(p, ADVANCED_DPI_SPEED_FIRST, look);
    DrawStepBlocks(p, ADVANCED_WHEEL_SPEED_FIRST, look);
    DrawFireTime(p, look);
    return img;
}
