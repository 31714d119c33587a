// SPDX-License-Identifier: GPL-2.0-or-later
// Skin image decoding and its cache (see SkinImage.h).
#include "ui/skin/qt/SkinImage.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

#include "config/AppPaths.h"
#include "ui/skin/DeviceScale.h"
#include "ui/skin/qt/PageImage.h"

namespace {

// What tells a replaced file from the one decoded: one stat per look-up, as every
// paint asks again.
struct FileStamp {
    timespec modified{};
    off_t size = 0;
    bool operator==(const FileStamp& other) const
    {
        return modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
               && size == other.size;
    }
};

struct CachedImage {
    FileStamp stamp;
    QImage image;
};

// An image decoded ahead of its first use, with the file's stamp as the decode saw it.
struct Prefetched {
    bool regular = false;
    FileStamp stamp;
    QImage image;
};

struct SkinImageCache {
    std::mutex mutex;
    std::map<std::string, CachedImage, std::less<>> images;
    std::map<std::string, std::shared_future<Prefetched>, std::less<>> prefetched;
};

SkinImageCache& TheCache()
{
    static SkinImageCache cache;
    return cache;
}

QImage Decode(const std::filesystem::path& path)
{
    QImageReader reader(QString::fromStdString(path.string()));
    // A colour JPEG decodes straight into a picture of its size in RGB32; other images
    // get a picture of the reader's choosing.
    QImage image = NewPageImage(reader.size());
    if (!reader.read(&image) || image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

// What stat says of the file: whether it is a regular file, and its stamp.
bool StampOf(const std::string& path, FileStamp& stamp)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp = FileStamp{info.st_mtim, info.st_size};
    return true;
}

// The prefetched decode of path, waited for if it is still running; nothing when none
// was asked for. Each prefetch is taken once.
std::optional<Prefetched> TakePrefetched(const std::string& path)
{
    std::shared_future<Prefetched> pending;
    {
        SkinImageCache& cache = TheCache();
        std::lock_guard lock(cache.mutex);
        auto it = cache.prefetched.find(path);
        if (it == cache.prefetched.end())
            return std::nullopt;
        pending = it->second;
        cache.prefetched.erase(it);
    }
    return pending.get();
}

} // namespace

QImage LoadSkinImageFile(const std::filesystem::path& path)
{
    const std::string& key = path.native();
    std::optional<Prefetched> early = TakePrefetched(key);
    FileStamp stamp;
    const bool regular = StampOf(key, stamp);
    SkinImageCache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (early && early->regular && regular && early->stamp == stamp)
        cache.images.insert_or_assign(key, CachedImage{stamp, early->image});
    auto it = cache.images.find(key);
    if (!regular) {
        if (it != cache.images.end())
            cache.images.erase(it);
        return {};
    }
    if (it != cache.images.end() && it->second.stamp == stamp)
        return it->second.image;
    CachedImage entry{stamp, Decode(path)};
    QImage image = entry.image;
    cache.images.insert_or_assign(key, std::move(entry));
    return image;
}

QImage LoadSkinImage(const QString& name) { return LoadSkinImageFile(g_strSkinDir / name.toStdString()); }

QImage DecodeSkinImage(const QString& name)
{
    const std::filesystem::path path = g_strSkinDir / name.toStdString();
    if (std::optional<Prefetched> early = TakePrefetched(path.native())) {
        FileStamp stamp;
        if (early->regular && StampOf(path.native(), stamp) && early->stamp == stamp)
            return early->image;
    }
    return Decode(path);
}

void PrefetchSkinImages(const std::vector<QString>& names)
{
    std::vector<std::pair<std::string, std::promise<Prefetched>>> jobs;
    {
        SkinImageCache& cache = TheCache();
        std::lock_guard lock(cache.mutex);
        for (const QString& name : names) {
            std::string path = (g_strSkinDir / name.toStdString()).native();
            if (cache.images.count(path) || cache.prefetched.count(path))
                continue;
            std::promise<Prefetched> promise;
            cache.prefetched.emplace(path, promise.get_future().share());
            jobs.emplace_back(std::move(path), std::move(promise));
        }
    }
    // Two threads take turns through the list, so that the second image is ready about
    // when the first is. Detached: a program that ends during start-up does not wait.
    constexpr std::size_t THREADS = 2;
    auto shared = std::make_shared<decltype(jobs)>(std::move(jobs));
    for (std::size_t first = 0; first < std::min(THREADS, shared->size()); ++first) {
        std::thread([shared, first] {
            for (std::size_t i = first; i < shared->size(); i += THREADS) {
                auto& [path, promise] = (*shared)[i];
                Prefetched result;
                result.regular = StampOf(path, result.stamp);
                if (result.regular)
                    result.image = Decode(path);
                promise.set_value(std::move(result));
            }
        }).detach();
    }
}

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
    cache.prefetched.clear();
}

QImage ScaleSkinImage(const QImage& image, double ratio)
{
    if (image.isNull())
        return {};
    const QSize size(static_cast<int>(DeviceEdge(image.width(), ratio)),
                     static_cast<int>(DeviceEdge(image.height(), ratio)));
    const bool whole = ratio == std::floor(ratio) && ratio >= 1;
    const Qt::TransformationMode mode = whole ? Qt::FastTransformation : Qt::SmoothTransformation;
    return image.scaled(size, Qt::IgnoreAspectRatio, mode).convertToFormat(QImage::Format_RGB32);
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
    uchar* to = target.bits() + y0 * target.bytesPerLine() + x0 * bytesPerPixel;
    const uchar* from = source.constBits() + y0 * source.bytesPerLine() + x0 * bytesPerPixel;
    for (int64_t y = y0; y < y1; ++y, to += target.bytesPerLine(), from += source.bytesPerLine())
        std::memcpy(to, from, rowBytes);
}
