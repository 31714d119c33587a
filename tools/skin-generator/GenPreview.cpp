#include "GenPreview.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>

#include "GenSpec.h"

namespace {

struct Images {
    QImage n, o, d;
};

Images Load(const QString& dir, const char* normal, const char* over, const char* down)
{
    auto load = [&](const char* name) { return QImage(dir + "/" + name).convertToFormat(QImage::Format_RGB32); };
    return {load(normal), load(over), load(down)};
}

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

void Caption(QImage& img, const QRect& r, const QString& text, bool english, bool left = false,
             QColor color = Qt::white)
{
    if (text.isEmpty())
        return;
    QPainter p(&img);
    p.setFont(CaptionFont(english));
    const QFontMetrics fm(p.font());
    const int x = left ? r.x() + 5 : r.x() + (r.width() - fm.horizontalAdvance(text)) / 2;
    const int y = r.y() + (r.height() - fm.height()) / 2;
    p.setPen(color);
    p.drawText(QRect(x, y, fm.horizontalAdvance(text) + 2, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

void Strip(QImage& img, const Images& im, int tab, bool english)
{
    const auto& m = TheSpec().main;
    for (int i : {4, tab, english ? 18 : 17})
        Copy(img, im.d, m[i].rect);
    for (int i = 0; i < 20; ++i)
        Caption(img, m[i].rect, english ? m[i].en : m[i].cn, english);
}

QImage MainPage(const QString& dir, bool english)
{
    const SkinSpec& s = TheSpec();
    const auto& m = s.main;
    Images im = Load(dir, "main_normal.jpg", "main_over.jpg", "main_down.jpg");
    QImage img = im.n;
    const int hover = 27; // wheel slot hovered
    Copy(img, im.o, m[hover].rect);
    Copy(img, im.d, m[54].rect);
    const int steps[] = {3, 6, 8, 10};
    const QColor colors[] = {QColor(0, 0, 255), QColor(255, 0, 255), QColor(255, 0, 0), QColor(128, 0, 255)};
    {
        QPainter p(&img);
        for (int j = 0; j < 4; ++j)
            for (int st = 0; st <= steps[j]; ++st) {
                const QRect a = m[66 + 12 * j + st].rect;
                p.fillRect(QRect(a.x() + 1, a.y() + 1, a.width() - 2, a.height() - 1), colors[j]);
            }
    }
    for (int j : {0, 1, 3})
        Copy(img, im.d, m[46 + j].rect);
    Copy(img, im.d, m[41].rect);
    Copy(img, im.o, m[hover + 90].rect);
    Strip(img, im, 9, english);
    const int k[] = {1, 2, 3, 5, 4, 6};
    for (int i = 20; i < 54; ++i) {
        if (i >= 25 && i <= 30) {
            const QString name = english ? s.funEn[k[i - 25]] : s.funCn[k[i - 25]];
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
    Copy(img, im.o, a[2].rect);
    Copy(img, im.d, a[8 + 4].rect);
    Copy(img, im.d, a[18 + 2].rect);
    const QRect t = a[30].rect;
    Copy(img, im.d, QRect(t.x(), t.y(), 50 * t.width() / 300, t.height()));
    Copy(img, im.d, a[6].rect);
    {
        QPainter p(&img); // what the black child controls look like
        for (const QRect& r : {s.nameEdit, s.macroList, s.eventList, s.repeatEdit})
            p.fillRect(r, Qt::black);
    }
    Strip(img, im, 10, english);
    for (int i = 0; i < 52; ++i)
        Caption(img, a[i].rect, english ? a[i].en : a[i].cn, english, false,
                i == 2 ? QColor(255, 0, 0) : QColor(Qt::white));
    return img;
}

QImage ColorPage(const QString& dir, bool english, const char* previewImage)
{
    const auto& c = TheSpec().color;
    Images im = Load(dir, "color_normal_pink.jpg", "color_over_red.jpg", "color_down_purple.jpg");
    QImage img = im.n;
    Copy(img, im.d, c[0].rect);
    Copy(img, im.o, c[2].rect);
    if (previewImage)
        Copy(img, QImage(dir + "/" + previewImage).convertToFormat(QImage::Format_RGB32), c[11].rect);
    Strip(img, im, 11, english);
    for (int i = 0; i < 13; ++i)
        Caption(img, c[i].rect, i == 9 ? QString("800") : english ? c[i].en : c[i].cn, english);
    return img;
}

QImage Menu(const QString& dir, bool submenu, bool english)
{
    const SkinSpec& s = TheSpec();
    const QString prefix = submenu ? "advanced menu_" : "menu_";
    QImage img = QImage(dir + "/" + prefix + "normal.jpg").convertToFormat(QImage::Format_RGB32);
    const QImage over = QImage(dir + "/" + prefix + "over.jpg").convertToFormat(QImage::Format_RGB32);
    const int rows = 10; // the menu, and the consumer-key submenu (codes 21..30)
    const int hoverRow = 3;
    Copy(img, over, QRect(0, (hoverRow - 1) * MENU_ROW_H, MENU_W, MENU_ROW_H));
    for (int i = 1; i <= rows; ++i) {
        const int code = submenu ? 20 + i : i;
        Caption(img, QRect(0, (i - 1) * MENU_ROW_H, MENU_W, MENU_ROW_H), english ? s.funEn[code] : s.funCn[code],
                english, false, i == hoverRow ? QColor(255, 0, 0) : QColor(Qt::white));
    }
    return img.copy(0, 0, MENU_W, rows * MENU_ROW_H + 1);
}

QImage Warning(const QString& dir, bool english)
{
    const auto& w = TheSpec().warning;
    QImage img = QImage(dir + "/warning_normal.jpg").convertToFormat(QImage::Format_RGB32);
    Copy(img, QImage(dir + "/warning_over.jpg").convertToFormat(QImage::Format_RGB32), w[0].rect);
    for (int i = 0; i < 3; ++i)
        Caption(img, w[i].rect, english ? w[i].en : w[i].cn, english, false, QColor(255, 0, 0));
    return img;
}

// The window shape over a checkerboard, so the outline shows.
QImage Shaped(const QImage& page, const QImage& mask)
{
    QImage out(page.size(), QImage::Format_RGB32);
    out.fill(QColor(0x60, 0x90, 0x60));
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb m = mask.pixel(x, y);
            if (!(qRed(m) > 100 && qGreen(m) > 100 && qBlue(m) > 100))
                out.setPixel(x, y, page.pixel(x, y));
        }
    return out;
}

} // namespace

bool WritePreviews(const QString& skinDir, const QString& outDir, QString* error)
{
    QDir().mkpath(outDir);
    const QImage mask(skinDir + "/main_mask.jpg");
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
