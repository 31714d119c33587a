// SPDX-License-Identifier: GPL-2.0-or-later
#include "GenWriter.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <span>

#include "GenSpec.h"

namespace {

// Turns the shared spec into INI text and saves it, and saves finished images as JPEG. Entry
// formats one area, Areas and Placement wrap it into keyed lines, and WriteLayoutFiles joins these
// into four files for each language. ValidateSpec runs before any layout file is touched, because
// the format has no way to escape a comma. Failures come back as false with a message in *error,
// so callers must pass a valid pointer.
constexpr int JPEG_QUALITY = 90;

// The save button becomes "save,16,364,148,34,," with an empty caption between the last two
// commas. A rectangle without width or height is written as four zeros, whatever its position.
// Each arg() fills the lowest marker left, even one inside text already inserted, so a label must
// not contain something like %2; the caption goes in last and may.
QString Entry(const AreaSpec& a, bool english)
{
    const QString caption = english ? a.en : a.cn;
    const QRect r = a.rect.isEmpty() ? QRect() : a.rect;
    return QString("%1,%2,%3,%4,%5,%6,")
        .arg(a.label)
        .arg(r.isEmpty() ? 0 : r.x())
        .arg(r.isEmpty() ? 0 : r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(caption);
}

// The array index is the key, so moving an entry in the spec changes which area the line
// describes.
QString Areas(std::span<const AreaSpec> areas, bool english)
{
    QString out = "[BUTTONPOS]\n";
    for (std::size_t i = 0; i < areas.size(); ++i)
        out += QString("%1=%2\n").arg(i).arg(Entry(areas[i], english));
    return out;
}

// Gives a bare rectangle the same field format as an area, with the caption empty:
// "3=repeat_edit,324,456,80,30,,". The language passed on makes no difference here.
QString Placement(int key, const char* label, const QRect& r)
{
    return QString("%1=%2\n").arg(key).arg(Entry({r, {}, {}, label}, true));
}

QString Header(const char* what, bool english)
{
    return QString("; ORBAX default skin: %1 (%2).\n"
                   "; Written by orbax-skin-gen; change the generator, not this file.\n"
                   "; BUTTONPOS: label,x,y,width,height,caption, (six commas, the last at the end)\n")
        .arg(what, english ? "English" : "Chinese");
}

bool WriteText(const QString& path, const QString& text, QString* error)
{
    QFile f(path);
    // Replaces an existing file. The text flag is not set, so line ends stay "\n" on every
    // platform.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0) {
        *error = path + ": " + f.errorString();
        return false;
    }
    return true;
}

} // namespace

bool ValidateSpec(QString* error)
{
    const SkinSpec& s = TheSpec();
    // Stops at the first bad entry and reports that one. Both languages are measured, since their
    // captions differ in length; the size counts the value without its key.
    auto check = [&](std::span<const AreaSpec> areas) {
        for (const AreaSpec& a : areas)
            for (const QString& text : {a.label, a.en, a.cn})
                if (text.contains(',')) { // a comma would shift every later field
                    *error = "comma in \"" + text + "\"";
                    return false;
                } else if (Entry(a, true).size() >= 259 || Entry(a, false).size() >= 259) {
                    *error = "entry longer than a layout value may be: " + a.label;
                    return false;
                }
        return true;
    };
    // Code 0 is neither checked nor written; the loop in WriteLayoutFiles starts at 1 as well.
    for (int code = 1; code < FUNCTION_NAME_COUNT; ++code)
        if (s.funEn[code].isEmpty() || s.funCn[code].isEmpty() || s.funEn[code].contains(',') || s.funCn[code].contains(',')) {
            *error = QString("FUN_STRING %1 is empty or has a comma").arg(code);
            return false;
        }
    return check(s.main) && check(s.advanced) && check(s.color) && check(s.warning);
}

bool WriteLayoutFiles(const QString& dir, QString* error)
{
    const SkinSpec& s = TheSpec();
    // Checked before folders are made or files opened, so a bad caption leaves the existing layout
    // as it was.
    if (!ValidateSpec(error))
        return false;
    for (bool english : {false, true}) {
        const QString folder = dir + (english ? "/INI_EN/" : "/INI_CN/");
        const QString suffix = english ? "_en" : "";
        QDir().mkpath(folder);
        QString main = Header("main window, shared strip and function names", english) + Areas(s.main, english)
                       + "[FUN_STRING]\n";
        // These lines belong to [FUN_STRING] only because that heading is the last thing in the
        // text so far. Anything for [BUTTONPOS] has to be added before it.
        for (int code = 1; code < FUNCTION_NAME_COUNT; ++code)
            main += QString("%1=%2\n").arg(code).arg(english ? s.funEn[code] : s.funCn[code]);
        const QString advanced = Header("advanced page", english) + Areas(s.advanced, english) + "[EDIT]\n"
                                 + Placement(3, "repeat_edit", s.repeatEdit) + Placement(4, "name_edit", s.nameEdit)
                                 + "[MACRODISPLAY]\n" + Placement(1, "macro_list", s.macroList)
                                 + Placement(2, "event_list", s.eventList);
        const QString color = Header("colour page", english) + Areas(s.color, english);
        const QString warning = Header("warning window", english) + Areas(s.warning, english);
        // The chain ends at the first file that fails, so *error describes that one. Files written
        // before it stay on disk.
        if (!WriteText(folder + "skin_main" + suffix + ".ini", main, error)
            || !WriteText(folder + "skin_advance" + suffix + ".ini", advanced, error)
            || !WriteText(folder + "skin_color" + suffix + ".ini", color, error)
            || !WriteText(folder + (english ? "LBWarning_en.ini" : "LBWarning.ini"), warning, error))
            return false;
    }
    return true;
}

bool WriteSkinImage(const QImage& image, const QString& path, QString* error)
{
    // The format is named outright, so it does not depend on the path's suffix.
    QImageWriter writer(path, "jpeg");
    writer.setQuality(JPEG_QUALITY);
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) {
        *error = path + ": " + writer.errorString();
        return false;
    }
    return true;
}
