// What a backup holds: made from the fleet store, and encoded as the bytes that are sealed.
#include "backup/Backup.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "fleet/Reads.h"
#include "platform/Images.h"
#include "texts/Text.h"

#include <cstdint>
#include <vector>

using nlohmann::json;

namespace {

// Deeper than any backup the app writes (a gateway record inside the list inside the document).
constexpr std::size_t DeepestNesting = 64;

// Builds the document as the library's reader does, but stops at nesting deeper than a backup
// has: the reader goes one call deeper per level, and a file of nothing but nested lists would
// use up the stack.
class ShallowDocument : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    explicit ShallowDocument(json& document) : json_sax_dom_parser(document, false) {}
    bool start_object(std::size_t size) {
        return ++_depth <= DeepestNesting && json_sax_dom_parser::start_object(size);
    }
    bool end_object() {
        --_depth;
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t size) {
        return ++_depth <= DeepestNesting && json_sax_dom_parser::start_array(size);
    }
    bool end_array() {
        --_depth;
        return json_sax_dom_parser::end_array();
    }

private:
    std::size_t _depth = 0;
};

} // namespace

std::string BackupEncode(const BackupContents& contents) {
    json document = json::object();
    document["gateways"] = contents.gateways;
    document["current"] = contents.current;
    json& photos = document["photos"] = json::object();
    for (const auto& [name, bytes] : contents.photos)
        photos[name] = json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const std::vector<std::uint8_t> encoded = json::to_cbor(document);
    return std::string(encoded.begin(), encoded.end());
}

std::optional<BackupContents> BackupDecode(std::string_view bytes) {
    json document;
    ShallowDocument reader(document);
    try {
        if (!json::sax_parse(bytes.begin(), bytes.end(), &reader, json::input_format_t::cbor))
            return std::nullopt;
    } catch (const json::exception&) {
        // The library throws for some malformed input whatever it is asked (a list claiming
        // more items than memory holds).
        return std::nullopt;
    }
    if (!document.is_object()) return std::nullopt;
    const auto gateways = document.find("gateways");
    if (gateways == document.end() || !gateways->is_array()) return std::nullopt;

    BackupContents contents;
    contents.gateways = *gateways;
    contents.current = Str(&document, "current");
    if (const auto photos = document.find("photos");
        photos != document.end() && photos->is_object()) {
        for (const auto& [name, value] : photos->items()) {
            if (!value.is_binary()) continue;
            const json::binary_t& data = value.get_binary();
            contents.photos.emplace(name, std::string(data.begin(), data.end()));
        }
    }
    return contents;
}

BackupContents BackupMake() {
    BackupContents contents;
    contents.current = Str(Fleet::current(), "address");
    Images& images = Images::Installed();
    for (const json* record : Fleet::gateways()) {
        json copy = *record;
        copy["key"] = Fleet::key(record);

        // The photos whose files can be read, each file once however many records name it
        if (record->contains("photos")) {
            json photos = json::array();
            for (const std::string& name : Fleet::photos(record)) {
                if (!PhotosPlainName(name)) continue;
                if (!contents.photos.contains(name)) {
                    std::optional<std::string> bytes = images.read(Folder() + "/" + name);
                    if (!bytes) continue;
                    contents.photos.emplace(name, std::move(*bytes));
                }
                photos.push_back(name);
            }
            copy["photos"] = std::move(photos);
        }
        contents.gateways.push_back(std::move(copy));
    }
    return contents;
}

std::string BackupFileName(std::string_view day) {
    return "Kerbsentinel backup " + std::string(day) + std::string(BackupExtension);
}

std::optional<std::string> BackupPassphraseProblem(std::string_view passphrase,
                                                   std::string_view again) {
    // Characters, not bytes: a byte that continues a UTF-8 sequence does not count
    std::size_t characters = 0;
    for (const char c : passphrase) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    }
    if (characters < BackupShortest)
        return KitFormat(KitText("The passphrase needs at least %ld characters."),
                         {long(BackupShortest)});
    if (passphrase != again) return KitText("The two passphrases are not the same.");
    return std::nullopt;
}
