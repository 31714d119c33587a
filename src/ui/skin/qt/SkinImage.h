// SPDX-License-Identifier: GPL-2.0-or-later
// Skin images: decoding (with a cache that notices a file replaced on disk), scaling to a
// screen's device pixel ratio, and the pixel-for-pixel copy of an area from one page
// image to another.
#pragma once

#include <QImage>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "ui/skin/SkinArea.h"

// Decodes g_strSkinDir / name into an opaque RGB32 image. A missing or undecodable file
// gives a null image, silently: the paint goes on without it. Decoded images are kept,
// keyed by path; a file whose modification time or size changed is decoded again, so a
// replaced skin file shows at the next paint.
QImage LoadSkinImage(const QString& name);
QImage LoadSkinImageFile(const std::filesystem::path& path);
// Decodes g_strSkinDir / name the same way but keeps nothing: for images only start-up
// reads (the window masks), which would otherwise stay decoded for the whole run.
QImage DecodeSkinImage(const QString& name);

// Decodes the named images (g_strSkinDir / name) on two threads of their own, in order,
// while the caller goes on; the first LoadSkinImage or DecodeSkinImage of each takes
// that decode, waiting for it if need be, unless the file changed in the meantime.
void PrefetchSkinImages(const std::vector<QString>& names);

// Bytes of the decoded images the cache holds. For tests and benchmarks.
std::size_t SkinImageCacheBytes();

// Forgets every decoded image. For tests and benchmarks.
void ResetSkinImageCache();

// An image at a device pixel ratio, RGB32, its edges where DeviceEdge puts them. At a
// whole ratio each pixel becomes a square of equal pixels, as sharp as the skin; between
// them pixels are blended, so that a one-pixel line keeps one width all along instead of
// alternating between one and two device pixels.
QImage ScaleSkinImage(const QImage& image, double ratio);

// Copies the area's rectangle of source onto the same rectangle of target, unscaled.
// width >= 0 copies only the left width pixels (the FIRE_TIME bar). Pixels outside
// either image are skipped; a null image copies nothing.
void CopySkinArea(QImage& target, const QImage& source, const SkinArea& area, int width = -1);
