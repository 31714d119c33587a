// SPDX-License-Identifier: GPL-2.0-or-later
// Writing the skin out: the JPEG images and the layout files of both languages.
#pragma once

#include <QImage>
#include <QString>

// Writes all eight layout files into dir/INI_CN and dir/INI_EN. False on a write error.
bool WriteLayoutFiles(const QString& dir, QString* error);
// JPEG, quality 90. False on a write error.
bool WriteSkinImage(const QImage& image, const QString& path, QString* error);
