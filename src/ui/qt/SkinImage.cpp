#include "ui/qt/SkinImage.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

#include "config/AppPaths.h"

namespace {

struct CachedImage {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    QImage image;
};

struct SkinImageCache {
    std::mutex mutex;
    std::map<std::filesystem::path, CachedImage> images;
};

SkinImageCache& TheCache()
{
    static SkinImageCache cache;
    return cache;
}

QImage Decode(const std::filesystem::path& path)
{
    QImageReader reader(QString::fromStdString(path.string()));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage LoadSkinImageFile(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(path, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(path, ec);
    SkinImageCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (ec) {
        cache.images.erase(path);
        return {};
    }
    auto it = cache.images.find(path);
    if (it != cache.images.end() && it->second.modified == modified && it->second.size == size)
        return it->second.image;
    CachedImage entry{modified, size, Decode(path)};
    QImage image = entry.image;
    cache.images.insert_or_assign(path, std::move(entry));
    return image;
}

QImage LoadSkinImage(const QString& name) { return LoadSkinImageFile(g_strSkinDir / name.toStdString()); }

QImage DecodeSkinImage(const QString& name) { return Decode(g_strSkinDir / name.toStdString()); }

std::size_t SkinImageCacheBytes()
{
    SkinImageCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    std::size_t bytes = 0;
    for (const auto& [path, entry] : cache.images)
        bytes += static_cast<std::size_t>(entry.image.sizeInBytes());
    return bytes;
}

void ResetSkinImageCache()
{
    SkinImageCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.images.clear();
}

void CopySkinArea(QImage& target, const QImage& source, const SkinArea& area, int width)
{
    if (target.isNull() || source.isNull())
        return;
    const int64_t w = width >= 0 ? std::min<int64_t>(width, area.width) : area.width;
    const int64_t x0 = std::max<int64_t>(area.x, 0);
    const int64_t y0 = std::max<int64_t>(area.y, 0);
    const int64_t x1 = std::min<int64_t>({int64_t{area.x} + w, target.width(), source.width()});
    const int64_t y1 = std::min<int64_t>({int64_t{area.y} + area.height, target.height(), source.height()});
    if (x0 >= x1 || y0 >= y1)
        return;
    if (target.format() != source.format() || source.depth() < 8) { // not our canvases: let Qt convert
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect r(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
        p.drawImage(r.topLeft(), source, r);
        return;
    }
    const int bytesPerPixel = source.depth() / 8;
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * bytesPerPixel;
    for (int64_t y = y0; y < y1; ++y)
        std::memcpy(target.scanLine(static_cast<int>(y)) + x0 * bytesPerPixel,
                    source.constScanLine(static_cast<int>(y)) + x0 * bytesPerPixel, rowBytes);
}
