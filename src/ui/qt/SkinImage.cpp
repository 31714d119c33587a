/*
 * Reads the skin's pictures from disk, keeps them decoded in memory and copies rectangles out of
 * them. A look-up compares the file's time and size with those of the cached picture and decodes
 * again only when they differ. Pictures are stored as RGB32, which lets the area copy move whole
 * rows between images of that format. One mutex guards the cache, and callers get QImage values
 * that share the pixels with it.
 */
#include "ui/qt/SkinImage.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "config/AppPaths.h"

namespace {

// What tells a replaced file from the one decoded: one stat per look-up, as every
// paint asks again.
struct FileStamp {
    timespec modified{};
    off_t size = 0;
    bool operator==(const FileStamp& other) const
    {
        // The nanoseconds count too, so a file rewritten within the same second can still be
        // noticed even at an unchanged size.
        return modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
               && size == other.size;
    }
};

struct CachedImage {
    FileStamp stamp;
    QImage image;
};

struct SkinImageCache {
    std::mutex mutex;
    std::map<std::string, CachedImage, std::less<>> images;
};

SkinImageCache& TheCache()
{
    // Built on first use; the language makes this initialisation happen once even when threads
    // arrive together.
    static SkinImageCache cache;
    return cache;
}

QImage Decode(const std::filesystem::path& path)
{
    QImageReader reader(QString::fromStdString(path.string()));
    QImage image = reader.read();
    // A file Qt cannot decode gives a null image, which CopySkinArea ignores.
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage LoadSkinImageFile(const std::filesystem::path& path)
{
    const std::string& key = path.native();
    struct stat info {};
    const bool regular = ::stat(key.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    SkinImageCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto it = cache.images.find(key);
    // A file that is gone, or is not a regular file, loses its entry, so its old picture is
    // neither shown nor kept in memory.
    if (!regular) {
        if (it != cache.images.end())
            cache.images.erase(it);
        return {};
    }
    const FileStamp stamp{info.st_mtim, info.st_size};
    if (it != cache.images.end() && it->second.stamp == stamp)
        return it->second.image;
    // The stamp was taken before decoding: if the file is replaced in between, the next look-up
    // sees a difference and decodes again. A failed decode is stored as well, so a broken file is
    // not retried until it changes.
    CachedImage entry{stamp, Decode(path)};
    // Taken before entry is moved into the map; the copy shares the pixels.
    QImage image = entry.image;
    cache.images.insert_or_assign(key, std::move(entry));
    return image;
}

QImage LoadSkinImage(const QString& name) { return LoadSkinImageFile(g_strSkinDir / name.toStdString()); }

// Goes round the cache: nothing is looked up and nothing is stored.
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
    // Images already handed out stay valid, since each QImage keeps its pixels alive.
    cache.images.clear();
}

void CopySkinArea(QImage& target, const QImage& source, const SkinArea& area, int width)
{
    if (target.isNull() || source.isNull())
        return;
    // A negative width means the whole area, and a larger one is cut to the area's own width.
    const int64_t w = width >= 0 ? std::min<int64_t>(width, area.width) : area.width;
    const int64_t x0 = std::max<int64_t>(area.x, 0);
    const int64_t y0 = std::max<int64_t>(area.y, 0);
    // The area is clipped to both images, in 64 bits so the sums cannot overflow. With x = -5 and
    // w = 20, x0 is 0 and x1 is 15, so 15 columns are copied, from and to the same position.
    const int64_t x1 = std::min<int64_t>({int64_t{area.x} + w, target.width(), source.width()});
    const int64_t y1 = std::min<int64_t>({int64_t{area.y} + area.height, target.height(), source.height()});
    if (x0 >= x1 || y0 >= y1)
        return;
    if (target.format() != source.format() || source.depth() < 8) { // not our canvases: let Qt convert
        QPainter p(&target);
        // Source mode replaces the target's pixels instead of blending with them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QRect r(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
        p.drawImage(r.topLeft(), source, r);
        return;
    }
    const int bytesPerPixel = source.depth() / 8;
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * bytesPerPixel;
    // bits() first gives target its own pixels if they are shared, so other holders of that image
    // do not change.
    uchar* to = target.bits() + y0 * target.bytesPerLine() + x0 * bytesPerPixel;
    const uchar* from = source.constBits() + y0 * source.bytesPerLine() + x0 * bytesPerPixel;
    // Each pointer advances by its own image's line length, which may include padding and differ
    // between the two.
    for (int64_t y = y0; y < y1; ++y, to += target.bytesPerLine(), from += source.bytesPerLine())
        std::memcpy(to, from, rowBytes);
}
