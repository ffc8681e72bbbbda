// The photo store's rules on fake images: sizes, names that never replace a photo, the folder it
// never leaves, the small photos it keeps, and failures that store nothing.
#include "fleet/Photos.h"

#include "fakes/FakeImages.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fleet/Fleet.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class PhotosTest : public testing::Test {
protected:
    PhotosTest() {
        PhotosReset([this] { return now; });
    }
    ~PhotosTest() override { PhotosReset(); }

    // Puts a stored photo of the size in the folder.
    void stored(const std::string& name, int width, int height) {
        images.files["/data/photos/" + name] = FakeImages::FileOf(width, height);
    }

    FakeImages images;
    long long now = 1702600000123;
};

TEST_F(PhotosTest, StoresAndShrinksToTheBoundedSizes) {
    struct Case {
        ImageSize picture;
        ImageSize stored;
        ImageSize small;
    };
    const Case cases[] = {
        {{4032, 3024}, {2000, 1500}, {480, 360}},
        {{3024, 4032}, {1500, 2000}, {360, 480}},
        {{1200, 800}, {1200, 800}, {540, 360}},
        {{4000, 500}, {2000, 250}, {2000, 250}}, // the longest shape of a photo
        {{2001, 2001}, {2000, 2000}, {360, 360}},
        {{300, 200}, {300, 200}, {300, 200}},
        {{1, 1}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width) + "x" + std::to_string(c.picture.height));
        ++now;
        const auto name = PhotosSave(FakeImages::Picture(c.picture.width, c.picture.height));
        ASSERT_TRUE(name);
        EXPECT_EQ(images.files.at("/data/photos/" + *name),
                  FakeImages::FileOf(c.stored.width, c.stored.height));
        EXPECT_EQ(images.quality, PhotosQuality);
        const ImageRef small = PhotosSmall(*name);
        ASSERT_TRUE(small);
        EXPECT_EQ(small->size(), c.small);
        const ImageRef full = PhotosLoad(*name);
        ASSERT_TRUE(full);
        EXPECT_EQ(full->size(), c.stored);
    }
    // The small photo of a stored 2000 × 1500 photo is 480 × 360
    EXPECT_EQ(PhotosSmallSize({2000, 1500}), (ImageSize{480, 360}));
}

// A strip of pixels or a banner is no photo of a vehicle: refused before anything is stored.
TEST_F(PhotosTest, PicturesOfNoPhotosShapeAreRefused) {
    const struct {
        ImageSize size;
        bool fits;
    } cases[] = {
        {{800, 100}, true}, {{100, 800}, true},   {{801, 100}, false},
        {{5000, 1}, false}, {{1, 100000}, false}, {{0, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
        EXPECT_EQ(PhotosShapeFits(c.size), c.fits);
        ++now;
        EXPECT_EQ(PhotosSave(FakeImages::Picture(c.size.width, c.size.height)).has_value(), c.fits);
    }
    EXPECT_EQ(images.files.size(), 2u);
}

TEST_F(PhotosTest, NamesAreMillisecondsAndNeverReplaceAPhoto) {
    // A photo from an earlier run already has this millisecond's name
    stored("p1702600000123.jpg", 10, 10);
    const auto first = PhotosSave(FakeImages::Picture(20, 20));
    const auto second = PhotosSave(FakeImages::Picture(30, 30)); // within the same millisecond
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, "p1702600000124.jpg");
    EXPECT_EQ(*second, "p1702600000125.jpg");
    EXPECT_EQ(images.files.at("/data/photos/p1702600000123.jpg"), FakeImages::FileOf(10, 10));
    EXPECT_EQ(images.folders.back(), "/data/photos");
    EXPECT_EQ(Folder(), "/data/photos");
    // Later saves at a later time take that time
    now += 1000;
    EXPECT_EQ(PhotosSave(FakeImages::Picture(20, 20)), "p1702600001123.jpg");
}

TEST_F(PhotosTest, KeepsTheSmallPhotoAfterOneRead) {
    stored("p1.jpg", 2000, 1500);
    const ImageRef first = PhotosSmall("p1.jpg");
    const ImageRef second = PhotosSmall("p1.jpg");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(images.reads.size(), 1u);
    ASSERT_EQ(images.draws.size(), 1u);
    // Decoded straight to the small size, never at full size
    EXPECT_EQ(images.draws[0], (ImageSize{480, 360}));

    // Deleting drops the file and the kept copy
    PhotosDelete("p1.jpg");
    EXPECT_EQ(images.files.count("/data/photos/p1.jpg"), 0u);
    EXPECT_EQ(PhotosSmall("p1.jpg"), nullptr);
}

TEST_F(PhotosTest, MissingAndUnreadableFilesGiveNothingAndAreNotKept) {
    images.files["/data/photos/text.jpg"] = "Hello, this is not a picture";
    EXPECT_EQ(PhotosLoad("p404.jpg"), nullptr);
    EXPECT_EQ(PhotosSmall("p404.jpg"), nullptr);
    EXPECT_EQ(PhotosLoad("text.jpg"), nullptr);
    EXPECT_EQ(PhotosSmall(std::nullopt), nullptr);
    EXPECT_EQ(PhotosLoad(""), nullptr);
    PhotosDelete("p404.jpg"); // nothing to delete: nothing happens
    PhotosDelete(std::nullopt);

    // A file that appears later is read then: a failure was not kept
    stored("p404.jpg", 100, 100);
    EXPECT_NE(PhotosSmall("p404.jpg"), nullptr);
}

TEST_F(PhotosTest, NamesThatAreNotPlainNeverLeaveTheFolder) {
    images.files["/data/secret.jpg"] = FakeImages::FileOf(10, 10);
    images.files["/etc/passwd"] = FakeImages::FileOf(10, 10);
    const std::string names[] = {
        "../secret.jpg",
        "..",
        ".",
        "/etc/passwd",
        "a/b.jpg",
        "..\\secret.jpg",
        std::string("p1.jpg\0../../etc/passwd", 23),
        "C:secret.jpg",
        ".hidden.jpg",
        "p1.jpg\n",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PhotosPlainName(name));
        EXPECT_EQ(PhotosLoad(name), nullptr);
        EXPECT_EQ(PhotosSmall(name), nullptr);
        PhotosDelete(name);
    }
    EXPECT_TRUE(images.reads.empty());
    EXPECT_EQ(images.files.size(), 2u);
    EXPECT_TRUE(PhotosPlainName("p1702600000123.jpg"));
}

TEST_F(PhotosTest, AFailedSaveStoresNothingAndTouchesNothing) {
    stored("p1.jpg", 10, 10);
    EXPECT_EQ(PhotosSave(nullptr), std::nullopt);
    EXPECT_EQ(PhotosSave(FakeImages::Picture(0, 10)), std::nullopt);
    EXPECT_EQ(PhotosSave(FakeImages::Picture(10, 0)), std::nullopt);
    images.failDraw = true; // a corrupt picture, or one too large to decode
    EXPECT_EQ(PhotosSave(FakeImages::Picture(10, 10)), std::nullopt);
    images.failDraw = false;
    images.failJpeg = true;
    EXPECT_EQ(PhotosSave(FakeImages::Picture(10, 10)), std::nullopt);
    images.failJpeg = false;
    images.failWrite = true; // a full disk, a folder that cannot be written
    EXPECT_EQ(PhotosSave(FakeImages::Picture(10, 10)), std::nullopt);
    ASSERT_EQ(images.files.size(), 1u);
    EXPECT_EQ(images.files.at("/data/photos/p1.jpg"), FakeImages::FileOf(10, 10));
}

} // namespace

TEST_F(PhotosTest, AStartTidiesWhatAQuitOrAKillLeftHalfDone) {
    FakeKeyValueStore store;
    FakeSecureStore keys;
    Fleet::reset();
    Fleet::add("A1", std::nullopt);
    Fleet::add("A2", std::nullopt);
    stored("p1.jpg", 10, 10);
    Fleet::addPhoto("A1", "p1.jpg");
    Fleet::addPhoto("A1", "p2.jpg"); // listed, killed before its file was written
    Fleet::addPhoto("A2", "p3.jpg"); // the same
    stored("p4.jpg", 10, 10);        // deleted from the list, killed before its file went
    images.files["/data/photos/p5.jpg.Ab12Cd"] = "half"; // a write killed halfway
    images.files["/data/photos/notes.txt"] = "not the store's";
    images.files["/data/p6.jpg"] = "outside the folder";

    EXPECT_EQ(PhotosTidyFleet(), 2u);
    EXPECT_EQ(Fleet::photos(Fleet::gateway("A1")), std::vector<std::string>{"p1.jpg"});
    EXPECT_TRUE(Fleet::photos(Fleet::gateway("A2")).empty());
    std::vector<std::string> left;
    for (const auto& [path, bytes] : images.files)
        left.push_back(path);
    EXPECT_EQ(left, (std::vector<std::string>{"/data/p6.jpg", "/data/photos/notes.txt",
                                              "/data/photos/p1.jpg"}));
    EXPECT_EQ(PhotosTidyFleet(), 0u);

    // A fleet that could not be read lists no photo: none is removed
    Fleet::reset();
    store.values["fleet"] = "{damaged";
    EXPECT_EQ(PhotosTidyFleet(), 0u);
    EXPECT_TRUE(images.files.contains("/data/photos/p1.jpg"));
    Fleet::reset();
}
