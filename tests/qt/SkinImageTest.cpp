// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <thread>

#include "config/AppPaths.h"
#include "PerPixelRegion.h"
#include "TempFolder.h"
#include "TestSkinImages.h"
#include "ui/skin/qt/SkinImage.h"
#include "ui/skin/qt/SkinRegion.h"
#include "ui/skin/SkinLayout.h"
#include "WindowSeamsFixture.h"

namespace {

class SkinImageTest : public WindowSeamsFixture {
protected:
    void SetUp() override
    {
        WindowSeamsFixture::SetUp();
        SetAppFolder(folder.Path());
        TestSkin::WriteImages(folder.Path());
    }
    std::filesystem::path Skin(const char* name) const { return folder.Path() / "skins" / name; }

    TempFolder folder;
};

TEST_F(SkinImageTest, LoadSkinImage_DecodesToOpaqueRgbAndGivesNullForMissingOrBroken)
{
    const QImage img = LoadSkinImage("main_over.jpg");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    EXPECT_EQ(img.size(), QSize(TestSkin::PAGE_WIDTH, TestSkin::PAGE_HEIGHT));
    EXPECT_TRUE(TestSkin::Near(img.pixel(5, 5), TestSkin::OVER));
    EXPECT_TRUE(LoadSkinImage("no_such.jpg").isNull());
    TempFolder::Write(Skin("main_down.jpg"), "not a jpeg at all");
    EXPECT_TRUE(LoadSkinImage("main_down.jpg").isNull());
}

TEST_F(SkinImageTest, LoadSkinImage_ShowsAFileReplacedOnDisk)
{
    EXPECT_TRUE(TestSkin::Near(LoadSkinImage("main_normal.jpg").pixel(1, 1), TestSkin::MAIN_NORMAL));
    // Same name, same size on disk is not guaranteed: replace it with another picture
    // and make sure the modification time moves too.
    std::filesystem::copy_file(Skin("main_over.jpg"), Skin("main_normal.jpg"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::last_write_time(Skin("main_normal.jpg"),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(2));
    EXPECT_TRUE(TestSkin::Near(LoadSkinImage("main_normal.jpg").pixel(1, 1), TestSkin::OVER));
    std::filesystem::remove(Skin("main_normal.jpg"));
    EXPECT_TRUE(LoadSkinImage("main_normal.jpg").isNull());
}

// Images decoded ahead on other threads: what the first use gets is what a decode at
// that moment would give, whether the file stayed, was replaced or went away meanwhile,
// and the mask's early decode is not kept.
TEST_F(SkinImageTest, PrefetchedImages_AreWhatTheFilesHoldAtFirstUse)
{
    PrefetchSkinImages({"main_normal.jpg", "main_over.jpg", "main_down.jpg", "main_mask.jpg", "no_such.jpg"});
    // Time for the early decodes to finish (tiny images), so that the changes below come
    // after them: the cache then holds stale pictures that the first uses must not show.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::filesystem::copy_file(Skin("main_over.jpg"), Skin("main_down.jpg"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::last_write_time(Skin("main_down.jpg"),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(2));
    std::filesystem::remove(Skin("main_over.jpg"));

    EXPECT_TRUE(TestSkin::Near(LoadSkinImage("main_normal.jpg").pixel(1, 1), TestSkin::MAIN_NORMAL));
    EXPECT_TRUE(TestSkin::Near(LoadSkinImage("main_down.jpg").pixel(1, 1), TestSkin::OVER));
    EXPECT_TRUE(LoadSkinImage("main_over.jpg").isNull());
    EXPECT_TRUE(LoadSkinImage("no_such.jpg").isNull());
    const std::size_t cached = SkinImageCacheBytes();
    EXPECT_FALSE(DecodeSkinImage("main_mask.jpg").isNull());
    EXPECT_EQ(SkinImageCacheBytes(), cached);
}

TEST_F(SkinImageTest, LoadSkinImage_CachedCopyIsNotChangedByPaintingOnIt)
{
    QImage canvas = LoadSkinImage("main_normal.jpg");
    CopySkinArea(canvas, LoadSkinImage("main_down.jpg"), {0, 0, 10, 10, {}});
    EXPECT_TRUE(TestSkin::Near(canvas.pixel(1, 1), TestSkin::DOWN));
    EXPECT_TRUE(TestSkin::Near(LoadSkinImage("main_normal.jpg").pixel(1, 1), TestSkin::MAIN_NORMAL));
}

TEST_F(SkinImageTest, CopySkinArea_CopiesTheRectangleOnlyAndClipsToBothImages)
{
    QImage target(20, 10, QImage::Format_RGB32);
    target.fill(Qt::black);
    QImage source(15, 10, QImage::Format_RGB32);
    source.fill(Qt::white);
    CopySkinArea(target, source, {2, 3, 4, 5, {}});
    EXPECT_EQ(target.pixel(2, 3), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(5, 7), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(6, 7), qRgb(0, 0, 0)); // right edge outside
    EXPECT_EQ(target.pixel(5, 8), qRgb(0, 0, 0)); // bottom edge outside
    target.fill(Qt::black);
    CopySkinArea(target, source, {0, 0, 20, 2, {}}, 7); // only the left 7 pixels
    EXPECT_EQ(target.pixel(6, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(7, 0), qRgb(0, 0, 0));
    target.fill(Qt::black);
    CopySkinArea(target, source, {-5, -5, 100, 100, {}}); // beyond both: clipped, no crash
    EXPECT_EQ(target.pixel(14, 9), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(15, 9), qRgb(0, 0, 0)); // source is only 15 wide
    QImage argb(15, 10, QImage::Format_ARGB32_Premultiplied); // another format: converted
    argb.fill(Qt::red);
    CopySkinArea(target, argb, {0, 0, 2, 2, {}});
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(2, 1), qRgb(255, 255, 255));
    CopySkinArea(target, QImage(), {0, 0, 5, 5, {}});
    CopySkinArea(target, source, {0, 0, 0, 5, {}}, 0);
    EXPECT_EQ(target.pixel(14, 9), qRgb(255, 255, 255));
}

TEST_F(SkinImageTest, BuildRegionFromMask_SamePixelsAsThePerPixelRule)
{
    QImage mask(37, 23, QImage::Format_RGB32);
    unsigned seed = 11;
    const int levels[] = {0, 100, 101, 255};
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            // Mostly light or dark runs, with threshold values mixed in.
            const bool light = ((x / 5 + y / 3) % 2) == 0;
            const int v = light ? 255 : levels[(seed >> 10) & 3];
            mask.setPixel(x, y, qRgb(v, light ? 101 : v, 255));
        }
    mask.setPixel(0, 0, qRgb(101, 101, 101));
    mask.setPixel(1, 0, qRgb(100, 255, 255));
    const QRegion region = BuildRegionFromMask(mask);
    EXPECT_EQ(region, PerPixelRegion(mask));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(1, 0)));

    QImage dark(8, 4, QImage::Format_RGB32);
    dark.fill(Qt::black);
    EXPECT_EQ(BuildRegionFromMask(dark), QRegion(0, 0, 8, 4));
    QImage light(8, 4, QImage::Format_RGB32);
    light.fill(Qt::white);
    EXPECT_TRUE(BuildRegionFromMask(light).isEmpty());
    EXPECT_TRUE(BuildRegionFromMask(QImage()).isEmpty());
}

TEST_F(SkinImageTest, MainWindowShape_SizeFromMaskAndAdvancedRegionWithoutThreeControls)
{
    g_rcNameEdit = {50, 70, 40, 10, {50, 70, 90, 80}};
    g_rcEventList = {150, 70, 60, 20, {150, 70, 210, 90}}; // reaches past the window
    g_rcMacroList = {100, 70, 40, 10, {100, 70, 140, 80}};
    g_rcRepeatEdit = {0, 70, 40, 10, {0, 70, 40, 80}};
    const MainWindowShape shape = BuildMainWindowShape(QSize(999, 999));
    EXPECT_EQ(shape.size, QSize(TestSkin::PAGE_WIDTH, TestSkin::PAGE_HEIGHT));
    const QRegion& window = shape.region;
    EXPECT_EQ(window, BuildRegionFromMask(LoadSkinImage("main_mask.jpg")));
    EXPECT_FALSE(window.contains(TestSkin::MAIN_MASK_HOLE.center()));
    EXPECT_TRUE(window.contains(QPoint(5, 5)));

    const QRegion& advanced = shape.advancedRepaint;
    EXPECT_TRUE(advanced.contains(QPoint(5, 5)));
    EXPECT_TRUE(advanced.contains(QPoint(10, 75)));   // repeat edit is repainted
    EXPECT_FALSE(advanced.contains(QPoint(60, 75)));  // name edit
    EXPECT_FALSE(advanced.contains(QPoint(120, 75))); // macro list
    EXPECT_FALSE(advanced.contains(QPoint(160, 75))); // event list, inside
    EXPECT_TRUE(advanced.contains(QPoint(160, 85)));  // event list, below the window
    EXPECT_TRUE(advanced.contains(QPoint(205, 75)));  // and right of it
    // The cut-out corner lies under the event list too: the exclusive-or adds it.
    EXPECT_TRUE(advanced.contains(TestSkin::MAIN_MASK_HOLE.center()));
}

TEST_F(SkinImageTest, WindowShapes_KeepNoDecodedMask)
{
    BuildMainWindowShape(QSize(999, 999));
    BuildWarningShape(QSize(1, 1));
    EXPECT_EQ(SkinImageCacheBytes(), 0u);
    // A missing mask sizes the window from the normal image, which the paint needs anyway.
    std::filesystem::remove(Skin("main_mask.jpg"));
    BuildMainWindowShape(QSize(999, 999));
    EXPECT_EQ(SkinImageCacheBytes(), static_cast<std::size_t>(LoadSkinImage("main_normal.jpg").sizeInBytes()));
}

TEST_F(SkinImageTest, MissingMask_GivesARectangularWindow)
{
    std::filesystem::remove(Skin("main_mask.jpg"));
    const MainWindowShape fromNormal = BuildMainWindowShape(QSize(300, 200));
    EXPECT_EQ(fromNormal.region, QRegion(0, 0, TestSkin::PAGE_WIDTH, TestSkin::PAGE_HEIGHT));
    EXPECT_EQ(fromNormal.size, QSize(TestSkin::PAGE_WIDTH, TestSkin::PAGE_HEIGHT));
    std::filesystem::remove(Skin("main_normal.jpg"));
    const MainWindowShape fromFallback = BuildMainWindowShape(QSize(300, 200));
    EXPECT_EQ(fromFallback.region, QRegion(0, 0, 300, 200));
    EXPECT_EQ(fromFallback.size, QSize(300, 200));

    const WindowShape warning = BuildWarningShape(QSize(1, 1));
    EXPECT_FALSE(warning.region.contains(TestSkin::WARNING_MASK_HOLE.center()));
    EXPECT_EQ(warning.size, QSize(TestSkin::WARNING_WIDTH, TestSkin::WARNING_HEIGHT));
    std::filesystem::remove(Skin("warning_mask.jpg"));
    EXPECT_EQ(BuildWarningShape(QSize(1, 1)).region, QRegion(0, 0, TestSkin::WARNING_WIDTH, TestSkin::WARNING_HEIGHT));
}

} // namespace

// A page-sized image decodes into memory of our own: the same pixels Qt's own decoding
// gives, and a copy written to leaves the cached image as it was.
TEST_F(SkinImageTest, PageSizedImage_DecodesToTheSamePixelsAsQt)
{
    QImage picture(1000, 640, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    const QString path = QString::fromStdString(Skin("main_normal.jpg").string());
    ASSERT_TRUE(picture.save(path, "JPG"));

    const QImage loaded = LoadSkinImage("main_normal.jpg");
    EXPECT_EQ(loaded, QImage(path).convertToFormat(QImage::Format_RGB32));
    QImage copy = loaded;
    copy.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_EQ(LoadSkinImage("main_normal.jpg"), QImage(path).convertToFormat(QImage::Format_RGB32));
}
