#include "fleet/Photos.h"

#include "fleet/Fleet.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

namespace {

// The small photos made so far, by file name; main thread only.
std::map<std::string, ImageRef, std::less<>> Kept;
// The last millisecond handed out as a name; saves on several threads take distinct ones.
std::atomic<long long> LastName{0};
std::function<long long()> Clock;

long long NowMilliseconds() {
    if (Clock) return Clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A millisecond after every one handed out before, and not before now.
long long NextMilliseconds() {
    const long long now = NowMilliseconds();
    long long last = LastName.load();
    long long next = 0;
    do {
        next = std::max(now, last + 1);
    } while (!LastName.compare_exchange_weak(last, next));
    return next;
}

std::string NameOf(long long milliseconds) {
    return "p" + std::to_string(milliseconds) + ".jpg";
}

std::string PathOf(std::string_view name) {
    return Folder() + "/" + std::string(name);
}

ImageSize Scaled(ImageSize size, double factor) {
    const auto side = [factor](int pixels) {
        return std::max(1, static_cast<int>(std::lround(pixels * factor)));
    };
    return {side(size.width), side(size.height)};
}

bool Usable(const ImageRef& image) {
    return image && PhotosShapeFits(image->size());
}

} // namespace

bool PhotosShapeFits(ImageSize size) {
    if (size.width < 1 || size.height < 1) return false;
    const auto [shorter, longer] = std::minmax(size.width, size.height);
    return longer / shorter < PhotosLongestShape ||
           (longer / shorter == PhotosLongestShape && longer % shorter == 0);
}

bool PhotosPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

ImageSize PhotosStoredSize(ImageSize size) {
    const int longer = std::max(size.width, size.height);
    return Scaled(size, longer > PhotosLongest ? double(PhotosLongest) / longer : 1.0);
}

ImageSize PhotosSmallSize(ImageSize size) {
    const int shorter = std::min(size.width, size.height);
    return Scaled(size, shorter > PhotosSmallest ? double(PhotosSmallest) / shorter : 1.0);
}

std::string Folder() {
    return Images::Installed().dataFolder() + "/photos";
}

std::optional<std::string> PhotosSave(const ImageRef& image) {
    std::string name = PhotosNewName();
    if (!PhotosStore(image, name)) return std::nullopt;
    return name;
}

std::string PhotosNewName() {
    // A name no file has yet: a photo stored before is never replaced
    Images& images = Images::Installed();
    std::string name = NameOf(NextMilliseconds());
    while (images.exists(PathOf(name)))
        name = NameOf(NextMilliseconds());
    return name;
}

std::optional<std::string> PhotosKeep(const std::string& jpeg) {
    // Written as it is under a new name: a photo stored before is never replaced
    Images& images = Images::Installed();
    images.makeFolder(Folder());
    const std::string name = PhotosNewName();
    if (!images.write(PathOf(name), jpeg)) return std::nullopt;
    return name;
}

bool PhotosFits(PhotosName name) {
    if (!name || !PhotosPlainName(*name)) return false;
    const ImageRef image = Images::Installed().file(PathOf(*name));
    if (!image) return false;
    const ImageSize size = image->size();
    return PhotosShapeFits(size) && size.width <= PhotosLongest && size.height <= PhotosLongest;
}

bool PhotosStore(const ImageRef& image, std::string_view name) {
    if (!Usable(image) || !PhotosPlainName(name)) return false;
    Images& images = Images::Installed();

    // Draw it upright and opaque at the stored size, then encode and write it
    const ImageRef drawn = images.draw(*image, PhotosStoredSize(image->size()));
    if (!drawn) return false;
    const std::optional<std::string> bytes = images.jpeg(*drawn, PhotosQuality);
    if (!bytes || bytes->empty()) return false;
    images.makeFolder(Folder());
    return images.write(PathOf(name), *bytes);
}

std::size_t PhotosTidyFleet() {
    if (Fleet::keptUnreadable()) return 0;
    std::vector<std::string> listed;
    for (const nlohmann::json* record : Fleet::gateways()) {
        for (std::string& name : Fleet::photos(record))
            listed.push_back(std::move(name));
    }
    const std::vector<std::string> missing = PhotosTidy(listed);
    if (missing.empty()) return 0;
    // Read every record's address and missing photos first: each removal changes the store
    std::vector<std::pair<std::string, std::string>> off; // address, photo
    for (const nlohmann::json* record : Fleet::gateways()) {
        for (const std::string& name : Fleet::photos(record)) {
            if (std::find(missing.begin(), missing.end(), name) != missing.end())
                off.emplace_back(Str(record, "address"), name);
        }
    }
    for (const auto& [address, name] : off)
        Fleet::removePhoto(address, name);
    return missing.size();
}

std::vector<std::string> PhotosTidy(const std::vector<std::string>& listed) {
    Images& images = Images::Installed();
    const std::set<std::string, std::less<>> names(listed.begin(), listed.end());
    // A photo file, or a write of one that did not finish ("p123.jpg.Ab12Cd")
    const auto photoFile = [](std::string_view file) {
        const std::size_t end = file.find(".jpg");
        if (file.size() < 6 || file.front() != 'p' || end == std::string_view::npos) return false;
        const std::string_view digits = file.substr(1, end - 1);
        return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
            return c >= '0' && c <= '9';
        }) && (end + 4 == file.size() || file[end + 4] == '.');
    };
    for (const std::string& file : images.filesIn(Folder())) {
        if (photoFile(file) && !names.contains(file)) PhotosDelete(file);
    }
    std::vector<std::string> missing;
    for (const std::string& name : listed) {
        if (!PhotosPlainName(name) || !images.exists(PathOf(name))) missing.push_back(name);
    }
    return missing;
}

ImageRef PhotosLoad(PhotosName name) {
    if (!name || !PhotosPlainName(*name)) return nullptr;
    Images& images = Images::Installed();
    const ImageRef file = images.file(PathOf(*name));
    if (!Usable(file)) return nullptr;
    return images.draw(*file, file->size());
}

ImageRef PhotosSmall(PhotosName name) {
    if (!name || !PhotosPlainName(*name)) return nullptr;
    if (const auto kept = Kept.find(*name); kept != Kept.end()) return kept->second;

    // Decoded straight to the small size: the full photo is never held for a small one
    Images& images = Images::Installed();
    const ImageRef file = images.file(PathOf(*name));
    if (!Usable(file)) return nullptr;
    ImageRef small = images.draw(*file, PhotosSmallSize(file->size()));
    if (!small) return nullptr;
    Kept.emplace(std::string(*name), small);
    return small;
}

void PhotosDelete(PhotosName name) {
    if (!name || !PhotosPlainName(*name)) return;
    Images::Installed().remove(PathOf(*name));
    if (const auto kept = Kept.find(*name); kept != Kept.end()) Kept.erase(kept);
}

void PhotosReset(std::function<long long()> clock) {
    Kept.clear();
    LastName = 0;
    Clock = std::move(clock);
}
