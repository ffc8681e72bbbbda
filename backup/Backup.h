#pragma once
// Encrypted backups of the whole fleet, keys included: every gateway record with its key from the
// secure store and its photos, sealed with a passphrase the user chooses, in one file the user
// keeps. Restoring merges a backup into this phone's fleet, all or nothing.
//
// The file. A header of BackupHeaderBytes, then the contents sealed with XChaCha20-Poly1305 under
// a key derived from the passphrase with Argon2id (platform/Crypto.h). The header is the sealed
// text's associated data, so no byte of the file can change unnoticed:
//
//   offset size  what
//        0    8  "KSBACKUP"
//        8    1  format version, 1
//        9    1  key derivation, 1: Argon2id version 1.3
//       10    1  cipher, 1: XChaCha20-Poly1305 (IETF)
//       11    1  0
//       12    4  passes over the memory (little-endian)
//       16    8  memory in bytes (little-endian)
//       24   16  salt
//       40   24  nonce
//       64    …  the sealed contents and their 16-byte tag
//
// The contents, once opened: CBOR of {"gateways": [records], "current": address, "photos":
// {file name: JPEG bytes}}. A record is the fleet document's record as stored, with its "key".
//
// The passphrase and the derived key are never stored, logged or written anywhere; the key is
// wiped once used. Everything but sealing and opening runs on the main thread (it reads and
// changes the fleet store); BackupSeal and BackupOpen may run on any thread.

#include "platform/Crypto.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- The file ----

inline constexpr std::string_view BackupMagic = "KSBACKUP";
inline constexpr int BackupVersion = 1;
inline constexpr std::size_t BackupHeaderBytes = 64;
// The file name a backup is offered under, with the day filled in: "Kerbsentinel backup
// 2026-12-16.kbackup".
inline constexpr std::string_view BackupExtension = ".kbackup";

// What keeps a file from being opened.
enum class BackupProblem {
    None,
    NotBackup, // not a backup of this app at all
    Newer,     // a backup of a later format, or one asking for more than this version gives
    Damaged,   // cut short, or contents that do not read
    Refused,   // the passphrase is wrong, or the file changed since it was made
    NoCrypto,  // this system cannot derive the key (no crypto, or not enough memory)
    NotSaved,  // restoring could not write to this phone; nothing changed
};

// The message the user reads for the problem, through KitText ("" for None).
std::string BackupSay(BackupProblem problem);

// The contents of a backup, in memory.
struct BackupContents {
    nlohmann::json gateways = nlohmann::json::array(); // records as stored, each with its "key"
    std::string current;                               // the address current when it was made
    std::map<std::string, std::string> photos;         // photo file name → JPEG bytes
};

// The contents sealed into a whole file with the passphrase, the key derived at the limits (the
// crypto's moderate ones for none). None when no key can be derived.
std::optional<std::string> BackupSeal(const BackupContents& contents, std::string_view passphrase,
                                      std::optional<Crypto::Limits> limits = std::nullopt);

// The header's fields, read without the passphrase.
struct BackupHeader {
    int version = 0;
    Crypto::Limits limits;
    std::string salt;
    std::string nonce;
};
// The header of the file, or the problem that keeps it from being read: NotBackup for another
// kind of file, Newer for a later version or limits above BackupMostLimits, Damaged for a file
// cut short.
std::optional<BackupHeader> BackupReadHeader(std::string_view file, BackupProblem& problem);
// The largest limits a backup may ask for: a file cannot make the phone spend more than this.
inline constexpr Crypto::Limits BackupMostLimits{16, 1ull << 30};

// The file's contents, or none and the problem.
struct BackupOpened {
    std::optional<BackupContents> contents;
    BackupProblem problem = BackupProblem::None;
};
BackupOpened BackupOpen(std::string_view file, std::string_view passphrase);

// The contents as the bytes that are sealed, and read back from them (none when they are not
// contents of this format).
std::string BackupEncode(const BackupContents& contents);
std::optional<BackupContents> BackupDecode(std::string_view bytes);

// ---- Making a backup ----

// Every gateway of the fleet store, with its key and the photo files it names. A photo whose file
// cannot be read is left out, from the record's list too.
BackupContents BackupMake();

// The name a backup made on the day is offered under ("YYYY-MM-DD").
std::string BackupFileName(std::string_view day);

// Why the passphrase and its repetition cannot be used, through KitText; none when they can:
// at least BackupShortest characters (not bytes), and the same twice.
inline constexpr std::size_t BackupShortest = 10;
std::optional<std::string> BackupPassphraseProblem(std::string_view passphrase,
                                                   std::string_view again);

// ---- Restoring ----

// A gateway of a backup as restoring sees it.
struct BackupEntry {
    std::string address;  // as the backup has it
    std::string name;     // the backup's name for it, cleaned as restoring stores it
    bool here = false;    // this phone has a gateway with that address (ignoring case)
    std::string hereName; // this phone's name for it, when here
    bool keyValid =
        true; // its key in the backup is one a gateway takes; else it gets the factory key
};
// A name or detail from a backup is kept to this many bytes, as a share code's must be.
inline constexpr std::size_t BackupLongestName = 200;
// The gateways of the backup that can be restored, in the backup's order, each address once.
std::vector<BackupEntry> BackupLook(const BackupContents& contents);
// "3 gateways: 2 new, 1 already here", through KitText.
std::string BackupDescribe(const std::vector<BackupEntry>& entries);

// For a gateway already here: this phone's record stays, or the backup's replaces it.
enum class BackupChoice { Keep, Take };

// Merges the backup into the fleet store: new gateways are added with their keys and photos;
// one already here follows its choice (keep when it has none). All or nothing: photos are
// written under new names first, then the keys and the whole document; when any write fails,
// what was written is taken back and the phone is as it was (NotSaved). None otherwise. Names and
// details come cleaned as a share code's; a photo that is no photo as the photo store keeps them
// (PhotosFits) is left out, and `photosLeftOut` counts them.
BackupProblem BackupRestore(const BackupContents& contents,
                            const std::map<std::string, BackupChoice>& choices,
                            std::size_t* photosLeftOut = nullptr);
