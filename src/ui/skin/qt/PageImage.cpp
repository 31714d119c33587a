// SPDX-License-Identifier: GPL-2.0-or-later
// Page-sized pictures (see PageImage.h).
#include "ui/skin/qt/PageImage.h"

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace {

constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20;

struct Mapping {
    void* base;
    std::size_t length;
};

void Unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->base, mapping->length);
    delete mapping;
}

} // namespace

QImage NewPageImage(QSize size)
{
    if (size.isEmpty())
        return {};
    const qsizetype bytesPerLine = qsizetype{size.width()} * 4;
    const std::size_t bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());
    if (bytes < LARGE_PAGE)
        return QImage(size, QImage::Format_RGB32);
    // Room to start on a large-page boundary; the unused head and tail go back at once.
    const std::size_t reserved = bytes + LARGE_PAGE;
    void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return QImage(size, QImage::Format_RGB32);
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    const std::size_t length = (bytes + 4095) & ~std::size_t{4095};
    if (aligned > start)
        munmap(raw, aligned - start);
    if (const std::size_t tail = start + reserved - (aligned + length); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    // Only whole large pages: a partly used one would hold memory the picture never uses.
    madvise(reinterpret_cast<void*>(aligned), bytes & ~(LARGE_PAGE - 1), MADV_HUGEPAGE);
    auto* base = reinterpret_cast<uchar*>(aligned);
    return QImage(base, size.width(), size.height(), bytesPerLine, QImage::Format_RGB32, Unmap,
                  new Mapping{base, length});
}
