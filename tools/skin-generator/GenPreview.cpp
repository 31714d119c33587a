// SPDX-License-Identifier: GPL-2.0-or-later
#include "GenPreview.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>

#include "config/FunctionCodes.h"
#include "GenSpec.h"
#include "ui/menus/FunctionMenuRows.h"

namespace {

// Builds sample screenshots out of finished skin pictures. Each page function starts from the
// normal picture, copies areas from the over and down pictures at the same coordinates to fake
// hovered and selected controls, and then writes the captions. WritePreviews builds the pages in
// chosen languages, passes all but the menus through Shaped to show the window outline, and saves
// the results. Captions have to come last, because a later copy would wipe them out.
struct Images {
    QImage n, o, d;
};

Images Load(const QString& dir, const char* normal, const char* over, const char* down)
{
    // All pictures are brought to one format, however the file stored them. A file that can't be
    // read gives a null image.
    auto load = [&](const char* name) { return QImage(dir + "/" + name).convertToFormat(QImage::Format_RGB32); };
    return {load(normal), load(over), load(down)};
}

// r is both source and target, so the two pictures must share one layout. The painter ends with
// the function, which leaves the image free for the next one.
void Copy(QImage& to, const QImage& from, const QRect& r)
{
    QPainter p(&to);
    p.drawImage(r.topLeft(), from, r);
}

QFont CaptionFont(bool english)
{
    QFont f(english ? "DejaVu Sans Mono" : "AR PL UMing CN");
    f.setPixelSize(english ? 14 : 12);
    return f;
}

// Text that isn't left-aligned is centred: 60 pixels of text in a 100 pixel area start 20 from its
// left edge. Text wider than the area gets a negative offset and sticks out evenly on both sides.
void Caption(QImage& img, const QRect& r, const QString& text, bool english, bool left = false,
             QColor color = Qt::white)
{
    if (text.isEmpty())
        return;
    QPainter p(&img);
    p.setFont(CaptionFont(english));
    // The metrics are taken from the painter after its font is set, so measuring and drawing use
    // the same font.
    const QFontMetrics fm(p.font());
    const int x = left ? r.x() + 5 : r.x() + (r.width() - fm.horizontalAdvance(text)) / 2;
    const int y = r.y() + (r.height() - fm.height()) / 2;
    p.setPen(color);
    // The 2 extra pixels leave room for a last glyph that reaches past its advance width.
    p.drawText(QRect(x, y, fm.horizontalAdvance(text) + 2, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

// Shows the first profile, the given tab and the current language as selected, then labels the
// shared areas. Page functions call it once their own copies are done.
void Strip(QImage& img, const Images& im, int tab, bool english)
{
    const auto& m = TheSpec().main;
    for (int i : {MAIN_PROFILE_FIRST, tab, english ? MAIN_ENGLISH : MAIN_CHINESE})
        Copy(img, im.d, m[i].rect);
    for (int i = 0; i < SHARED_STRIP_COUNT; ++i)
        Caption(img, m[i].rect, english ? m[i].en : m[i].cn, english);
}

QImage MainPage(const QString& dir, bool english)
{
    const SkinSpec& s = TheSpec();
    const auto& m = s.main;
    Images im = Load(dir, "main_normal.jpg", "main_over.jpg", "main_down.jpg");
    // QImage shares its data until one side is painted on, so drawing on img leaves im.n as
    // loaded.
    QImage img = im.n;
    const int hover = MAIN_SLOT_FIRST + 2; // wheel slot hovered
    Copy(img, im.o, m[hover].rect);
    Copy(img, im.d, m[MAIN_DPI_SELECT_FIRST].rect);
    // Each number is the index of the last filled step, counted from 0 and included, so 3 fills
    // four segments.
    const int steps[DPI_LEVEL_COUNT] = {3, 6, 8, 10};
    const QColor colors[] = {QColor(0, 0, 255), QColor(255, 0, 255), QColor(255, 0, 0), QColor(128, 0, 255)};
    {
        // The braces end this painter before Copy opens its own, as an image can have only one
        // active painter.
        QPainter p(&img);
        for (int j = 0; j < DPI_LEVEL_COUNT; ++j)
            for (int st = 0; st <= steps[j]; ++st) {
                const QRect a = m[MainDpiSegment(j, st)].rect;
                // Leaves the frame at the top, left and right untouched and covers just the field
                // that DrawDpiPanel paints inside it.
                p.fillRect(QRect(a.x() + 1, a.y() + 1, a.width() - 2, a.height() - 1), colors[j]);
            }
    }
    // Level index 2 is left out, so the sample also shows a switch that is off.
    for (int j : {0, 1, 3})
        Copy(img, im.d, m[MAIN_DPI_ENABLE_FIRST + j].rect);
    Copy(img, im.d, m[MAIN_WHEEL_STATUS_FIRST].rect);
    // Slot and highlight areas run in the same order, so the slot's offset of 2 picks the wheel's
    // highlight. Only the over picture has the button lit.
    Copy(img, im.o, m[MAIN_SLOT_HIGHLIGHT_FIRST + hover - MAIN_SLOT_FIRST].rect);
    Strip(img, im, MAIN_TAB_MAIN, english);
    // Strip has already labelled the areas below SHARED_STRIP_COUNT; starting lower would draw
    // those texts twice.
    for (int i = SHARED_STRIP_COUNT; i < MAIN_CAPTION_COUNT; ++i) {
        if (i >= MAIN_SLOT_FIRST && i <= MAIN_SLOT_LAST) {
            // Button slots show the name of their default function instead of a caption from the
            // spec, left-aligned and in red for the hovered one.
            const int code = DefaultButtonFunctions[i - MAIN_SLOT_FIRST];
            const QString name = english ? s.funEn[code] : s.funCn[code];
            Caption(img, m[i].rect, name, english, true, i == hover ? QColor(255, 0, 0) : QColor(Qt::white));
        } else {
            Caption(img, m[i].rect, english ? m[i].en : m[i].cn, english);
        }
    }
    return img;
}

QImage AdvancedPage(const QString& dir, bool english)
{
    const SkinSpec& s = TheSpec();
    const auto& a = s.advanced;
    Images im = Load(dir, "advanced_normal.jpg", "advanced_over.jpg", "advanced_down.jpg");
    QImage img = im.n;
    const int hover = ADVANCED_ADD_MACRO;
    Copy(img, im.o, a[hover].rect);
    Copy(img, im.d, a[ADVANCED_DPI_SPEED_FIRST + 4].rect);
    Copy(img, im.d, a[ADVANCED_WHEEL_SPEED_FIRST + 2].rect);
    const QRect t = a[ADVANCED_FIRE_TIME_TRACK].rect;
    const int fireTime = 50;
    // Multiplying before dividing matters with integers: on a 200 pixel track with a maximum of
    // 250 this would give 40, whereas 50 / 250 alone would already be 0.
    Copy(img, im.d, QRect(t.x(), t.y(), fireTime * t.width() / FIRE_TIME_MAX, t.height()));
    Copy(img, im.d, a[ADVANCED_REPEAT_SWITCH].rect);
    {
        QPainter p(&img); // what the black child controls look like
        for (const QRect& r : {s.nameEdit, s.macroList, s.eventList, s.repeatEdit})
            p.fillRect(r, Qt::black);
    }
    Strip(img, im, MAIN_TAB_ADVANCED, english);
    for (int i = 0; i < ADVANCED_AREA_COUNT; ++i)
        Caption(img, a[i].rect, english ? a[i].en : a[i].cn, english, false,
                i == hover ? QColor(255, 0, 0) : QColor(Qt::white));
    return img;
}

QImage ColorPage(const QString& dir, bool english, const char* previewImage)
{
    const auto& c = TheSpec().color;
    // The three looks were drawn with different LED colours. Only small areas are taken from the
    // over and down pictures, so the preview area keeps the pink of the normal one unless
    // previewImage replaces it.
    Images im = Load(dir, "color_normal_pink.jpg", "color_over_red.jpg", "color_down_purple.jpg");
    QImage img = im.n;
    Copy(img, im.d, c[0].rect); // LED_STATUS 0
    Copy(img, im.o, c[2].rect); // hovered
    if (previewImage)
        Copy(img, QImage(dir + "/" + previewImage).convertToFormat(QImage::Format_RGB32), c[COLOR_LED_PREVIEW].rect);
    Strip(img, im, MAIN_TAB_COLOR, english);
    for (int i = 0; i < COLOR_AREA_COUNT; ++i)
        Caption(img, c[i].rect, i == COLOR_DPI_VALUE ? QString("800") : english ? c[i].en : c[i].cn, english);
    return img;
}

QImage Menu(const QString& dir, bool submenu, bool english)
{
    const SkinSpec& s = TheSpec();
    const QString prefix = submenu ? "advanced menu_" : "menu_";
    QImage img = QImage(dir + "/" + prefix + "normal.jpg").convertToFormat(QImage::Format_RGB32);
    const QImage over = QImage(dir + "/" + prefix + "over.jpg").convertToFormat(QImage::Format_RGB32);
    // Dereferenced for the main menu too, so this row must have a submenu in either case.
    const FunctionSubmenu& keys = *SubmenuOfRow(MENU_ROW_CONSUMER_KEYS);
    const int rows = submenu ? keys.items : FUNCTION_MENU_ROWS;
    const int hoverRow = 3;
    // hoverRow counts from 1, so row 3 begins two row heights down.
    Copy(img, over, QRect(0, (hoverRow - 1) * MENU_ROW_H, MENU_W, MENU_ROW_H));
    for (int i = 1; i <= rows; ++i) {
        // In the main menu the row number is the function code. A submenu counts on from its first
        // code: starting at 21, row 3 would be 23.
        const int code = submenu ? keys.firstCode + i - 1 : i;
        Caption(img, QRect(0, (i - 1) * MENU_ROW_H, MENU_W, MENU_ROW_H), english ? s.funEn[code] : s.funCn[code],
                english, false, i == hoverRow ? QColor(255, 0, 0) : QColor(Qt::white));
    }
    // Cuts off what lies below the last row in use and keeps the one closing line.
    return img.copy(0, 0, MENU_W, rows * MENU_ROW_H + 1);
}

QImage Warning(const QString& dir, bool english)
{
    const auto& w = TheSpec().warning;
    QImage img = QImage(dir + "/warning_normal.jpg").convertToFormat(QImage::Format_RGB32);
    Copy(img, QImage(dir + "/warning_over.jpg").convertToFormat(QImage::Format_RGB32), w[WARNING_OK].rect);
    // All captions here are red, not only the hovered one.
    for (int i = 0; i < WARNING_AREA_COUNT; ++i)
        Caption(img, w[i].rect, english ? w[i].en : w[i].cn, english, false, QColor(255, 0, 0));
    return img;
}

// The window shape over a checkerboard, so the outline shows.
QImage Shaped(const QImage& page, const QImage& mask)
{
    QImage out(page.size(), QImage::Format_RGB32);
    // A plain green ground; pixels outside the mask keep it.
    out.fill(QColor(0x60, 0x90, 0x60));
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb m = mask.pixel(x, y);
            // A pixel is outside only if all three channels exceed 100. The wide margin absorbs
            // the slight greys that JPEG compression leaves in a black and white mask; (90, 255,
            // 255) still counts as inside.
            if (!(qRed(m) > 100 && qGreen(m) > 100 && qBlue(m) > 100))
                out.setPixel(x, y, page.pixel(x, y));
        }
    return out;
}

} // namespace

// Stops at the first picture that can't be saved, names it in error, which must not be null, and
// leaves the files written before it in place. If the normal picture of a page can't be loaded,
// the result is a null image, and saving that fails in the same way.
bool WritePreviews(const QString& skinDir, const QString& outDir, QString* error)
{
    QDir().mkpath(outDir);
    const QImage mask(skinDir + "/main_mask.jpg");
    // The whole list is built before the first file is written. The menus skip Shaped because they
    // are plain rectangles.
    const std::vector<std::pair<QString, QImage>> out = {
        {"main_en.png", Shaped(MainPage(skinDir, true), mask)},
        {"main_cn.png", Shaped(MainPage(skinDir, false), mask)},
        {"advanced_en.png", Shaped(AdvancedPage(skinDir, true), mask)},
        {"advanced_cn.png", Shaped(AdvancedPage(skinDir, false), mask)},
        {"color_en.png", Shaped(ColorPage(skinDir, true, nullptr), mask)},
        {"color_cn_blue.png", Shaped(ColorPage(skinDir, false, "color_over_blue.jpg"), mask)},
        {"color_en_gray.png", Shaped(ColorPage(skinDir, true, "color_normal_gray.jpg"), mask)},
        {"menu_en.png", Menu(skinDir, false, true)},
        {"submenu_cn.png", Menu(skinDir, true, false)},
        {"warning_en.png", Shaped(Warning(skinDir, true), QImage(skinDir + "/warning_mask.jpg"))},
        {"warning_cn.png", Shaped(Warning(skinDir, false), QImage(skinDir + "/warning_mask.jpg"))},
    };
    for (const auto& [name, image] : out)
        if (!image.save(outDir + "/" + name)) {
            *error = outDir + "/" + name + ": cannot write";
            return false;
        }
    return true;
}
