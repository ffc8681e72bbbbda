#pragma once
// The photo store: photos of a gateway's host vehicle as JPEG files in the folder "photos" of the
// app's data folder, and small copies of them for lists, kept in memory. The fleet document keeps
// only the file names; callers add and remove them there themselves. Pixels go through the images
// seam (platform/Images.h).
//
// Names. A photo file name is "p<milliseconds since 1970>.jpg". Names come back from the stored
// document, so every function takes only a plain file name (no separator, no "..", no NUL, not
// hidden) and does nothing with any other: nothing outside the photos folder is ever read,
// written or removed.
//
// Threads. PhotosSave and PhotosStore run on a background thread and share nothing with the
// others but the names handed out; the other functions run on the main thread.
//
// Storing a photo for the user is one step that a quit or a kill cannot split: the name is taken
// (PhotosNewName) and listed in the fleet first, then the file written (PhotosStore). A kill
// before the file is whole leaves a listed name without a file; PhotosTidy finds those on the
// next start, and removes the files no record lists (a kill while deleting a photo leaves one).

#include "platform/Images.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Stored photos are at most this many pixels on their longer side, as JPEG of this quality.
inline constexpr int PhotosLongest = 2000;
inline constexpr int PhotosQuality = 88;
// Small photos are at most this many pixels on their shorter side.
inline constexpr int PhotosSmallest = 360;
// A photo's longer side is at most this many times its shorter one: a picture of another shape
// (a strip of pixels, a banner) is no photo of a vehicle, and scaled to a list's square it would
// cost many times its file's size.
inline constexpr int PhotosLongestShape = 8;

// True when a picture of the size can be a photo: at least a pixel each way, and no longer than
// PhotosLongestShape times its width or height.
bool PhotosShapeFits(ImageSize size);

using PhotosName = std::optional<std::string_view>; // a file name that may be none

// Stores the image, upright and opaque, scaled down to at most PhotosLongest on its longer side,
// as a JPEG in the photos folder under a new name, and gives the name. A name is never taken
// twice: a save within the millisecond of an earlier one takes the next free millisecond. None
// when there is no image, its shape makes no photo (PhotosShapeFits), or it cannot be decoded,
// encoded or written; nothing stored is touched.
std::optional<std::string> PhotosSave(const ImageRef& image);

// A new photo name: a millisecond after every name handed out before, and no file has it yet.
std::string PhotosNewName();
// Stores the image as PhotosSave does, under the name (one from PhotosNewName); false when there
// is no image, it cannot be decoded, encoded or written, or the name is not plain.
bool PhotosStore(const ImageRef& image, std::string_view name);

// Tidies the photos folder against the names the fleet lists: removes the photo files ("p…jpg")
// and the unfinished writes of photo files that are not listed, and returns the listed names
// that have no file. Other files are left alone. Only call it with a fleet that was read whole:
// one that could not be read lists nothing.
std::vector<std::string> PhotosTidy(const std::vector<std::string>& listed);

// PhotosTidy with the photos of every gateway record, at start: the listed photos without a file
// are taken off their records. Returns how many were taken off. Does nothing when the stored
// fleet could not be read (Fleet::keptUnreadable), so no photo of it is removed.
std::size_t PhotosTidyFleet();
// Stores JPEG bytes as they are (a photo restored from a backup) under a new name, named as
// PhotosSave names them, and gives the name; none when they cannot be written.
std::optional<std::string> PhotosKeep(const std::string& jpeg);

// True when the file holds a picture shaped as a stored photo: one whose header reads, at most
// PhotosLongest on its longer side, and of a photo's shape (PhotosShapeFits). What a backup brings
// is held to it before it is listed.
bool PhotosFits(PhotosName name);

// The photo in the file, upright at its full size; none for no name, a name that is not plain,
// or a file that is missing or cannot be decoded.
ImageRef PhotosLoad(PhotosName name);

// The photo scaled down to at most PhotosSmallest on its shorter side. Made once per name and
// kept for the life of the process, so rebuilt lists do not decode photos again. None as for
// PhotosLoad; a failure is not kept, so a later call tries again.
ImageRef PhotosSmall(PhotosName name);

// Removes the photo's file and its kept small photo. A missing file, no name or a name that is
// not plain does nothing.
void PhotosDelete(PhotosName name);

// The photos folder: "photos" in the app's data folder.
std::string Folder();

// True when the name is a plain file name the store may join to its folder.
bool PhotosPlainName(std::string_view name);

// The size a picture of `size` is stored at, and the size of its small photo: each side scaled by
// one factor, rounded half away from zero, at least 1.
ImageSize PhotosStoredSize(ImageSize size);
ImageSize PhotosSmallSize(ImageSize size);

// Test only: forgets the kept small photos and the names handed out, and takes the clock in
// milliseconds since 1970 (the system clock for none).
void PhotosReset(std::function<long long()> clock = {});
