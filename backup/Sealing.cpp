// The backup file: its header, and the contents sealed and opened with the passphrase.
#include "backup/Backup.h"
#include "texts/Text.h"

#include <algorithm>

namespace {

// Each identifier has a header byte of its own, so their equal values do not clash.
// BackupReadHeader reports any other value in either byte as Newer.
constexpr unsigned char Argon2id13 = 1;
constexpr unsigned char XChaCha20Poly1305 = 1;

// Offsets of the header's fields
constexpr std::size_t AtVersion = 8;
constexpr std::size_t AtDerivation = 9;
constexpr std::size_t AtCipher = 10;
// BackupSeal leaves this byte at the zero the header is filled with, and BackupReadHeader calls a
// file of this version with anything else here damaged.
constexpr std::size_t AtReserved = 11;
constexpr std::size_t AtOperations = 12;
constexpr std::size_t AtMemory = 16;
constexpr std::size_t AtSalt = 24;
constexpr std::size_t AtNonce = AtSalt + Crypto::SaltBytes;
// Stops the build when a field's size changes without the header's: the nonce has to end exactly
// where the sealed bytes begin.
static_assert(AtNonce + Crypto::NonceBytes == BackupHeaderBytes);

// Writes the lowest byte first whatever the machine's own order: 0x0102 with size 4 becomes 02 01
// 00 00. It overwrites in place, so the string must already reach at + size.
void PutLittle(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// The reverse of PutLittle; the caller makes sure the bytes are there. Each goes through unsigned
// char, since a negative char would spread its sign over the higher bytes.
std::uint64_t GetLittle(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

std::string BackupSay(BackupProblem problem) {
    switch (problem) {
    case BackupProblem::None:
        return {};
    case BackupProblem::NotBackup:
        return KitText("This file is not a Kerbsentinel backup.");
    case BackupProblem::Newer:
        return KitText("This backup was made by a newer version of Kerbsentinel. Update the app "
                       "to restore it.");
    case BackupProblem::Damaged:
        return KitText("This backup is damaged: it was cut short or changed since it was made.");
    case BackupProblem::Refused:
        return KitText("The passphrase is wrong, or the backup was changed since it was made.");
    case BackupProblem::NoCrypto:
        return KitText("This device cannot open or seal backups: it lacks the memory the "
                       "passphrase needs.");
    case BackupProblem::NotSaved:
        return KitText("The backup could not be restored: this phone could not store it. Nothing "
                       "was changed.");
    }
    // Reached only by a value that is none of the cases above.
    return {};
}

// Seals under the given limits, or the moderate ones without any. The limits used go into the
// header, because opening must derive the key at the same cost. Gives nothing when the random
// bytes come short, no key can be derived or sealing fails.
std::optional<std::string> BackupSeal(const BackupContents& contents, std::string_view passphrase,
                                      std::optional<Crypto::Limits> limits) {
    Crypto& crypto = Crypto::Installed();
    const Crypto::Limits used = limits ? *limits : crypto.moderate();
    const std::string salt = crypto.random(Crypto::SaltBytes);
    const std::string nonce = crypto.random(Crypto::NonceBytes);
    if (salt.size() != Crypto::SaltBytes || nonce.size() != Crypto::NonceBytes) return std::nullopt;

    // The header, which the seal binds
    std::string file(BackupHeaderBytes, '\0');
    file.replace(0, BackupMagic.size(), BackupMagic);
    file[AtVersion] = char(BackupVersion);
    file[AtDerivation] = char(Argon2id13);
    file[AtCipher] = char(XChaCha20Poly1305);
    PutLittle(file, AtOperations, used.operations, 4);
    PutLittle(file, AtMemory, used.memory, 8);
    // As many bytes are replaced as are put in, so the header keeps its length and the nonce its
    // offset.
    file.replace(AtSalt, salt.size(), salt);
    file.replace(AtNonce, nonce.size(), nonce);

    // The contents, sealed under the key derived from the passphrase
    std::optional<std::string> key = crypto.derive(passphrase, salt, used);
    if (!key) return std::nullopt;
    std::string plain = BackupEncode(contents);
    // At this point the file is the header alone, and BackupOpen must pass the same bytes to open
    // what is sealed here.
    const std::string sealed = crypto.seal(*key, nonce, file, plain);
    // Wiped before the result is looked at, so that a failed seal passes through here too.
    crypto.wipe(*key);
    crypto.wipe(plain);
    if (sealed.empty()) return std::nullopt;
    return file + sealed;
}

// Sets the problem on every way out, None on success. Needs no passphrase.
std::optional<BackupHeader> BackupReadHeader(std::string_view file, BackupProblem& problem) {
    // Another kind of file, a later version, then one cut short
    const std::size_t magic = std::min(file.size(), BackupMagic.size());
    // Compares only as much as the file has, so one cut off within the magic goes on to be called
    // damaged, not another kind of file. An empty file would match anything, hence its own test.
    if (file.size() == 0 || file.substr(0, magic) != BackupMagic.substr(0, magic)) {
        problem = BackupProblem::NotBackup;
        return std::nullopt;
    }
    if (file.size() <= AtVersion) {
        problem = BackupProblem::Damaged;
        return std::nullopt;
    }
    const int version = static_cast<unsigned char>(file[AtVersion]);
    // Judged before the length and the reserved byte, which a later version may use differently.
    if (version > BackupVersion) {
        problem = BackupProblem::Newer;
        return std::nullopt;
    }
    // Even empty contents carry a tag, so a whole file is never shorter than this. The check also
    // keeps the reads at fixed offsets below inside the file.
    if (file.size() < BackupHeaderBytes + Crypto::TagBytes || version != BackupVersion ||
        file[AtReserved] != 0) {
        problem = BackupProblem::Damaged;
        return std::nullopt;
    }
    BackupHeader header;
    header.version = version;
    header.limits = {GetLittle(file, AtOperations, 4), GetLittle(file, AtMemory, 8)};
    header.salt = std::string(file.substr(AtSalt, Crypto::SaltBytes));
    header.nonce = std::string(file.substr(AtNonce, Crypto::NonceBytes));
    // Ways of deriving and sealing, and costs, that only a later version uses
    if (static_cast<unsigned char>(file[AtDerivation]) != Argon2id13 ||
        static_cast<unsigned char>(file[AtCipher]) != XChaCha20Poly1305 ||
        header.limits.operations > BackupMostLimits.operations ||
        header.limits.memory > BackupMostLimits.memory) {
        // The costs are bounded here, before BackupOpen spends the memory and time the file asks
        // for.
        problem = BackupProblem::Newer;
        return std::nullopt;
    }
    // Limits below what any key is derived with cannot come from this app's writer
    const Crypto::Limits smallest = Crypto::Installed().smallest();
    if (header.limits.operations < smallest.operations || header.limits.memory < smallest.memory) {
        problem = BackupProblem::Damaged;
        return std::nullopt;
    }
    problem = BackupProblem::None;
    return header;
}

// The contents are set only when the problem is None.
BackupOpened BackupOpen(std::string_view file, std::string_view passphrase) {
    BackupOpened opened;
    const std::optional<BackupHeader> header = BackupReadHeader(file, opened.problem);
    if (!header) return opened;

    Crypto& crypto = Crypto::Installed();
    std::optional<std::string> key = crypto.derive(passphrase, header->salt, header->limits);
    if (!key) {
        opened.problem = BackupProblem::NoCrypto;
        return opened;
    }
    // A wrong passphrase and a changed byte, in the header or after it, fail alike here, so they
    // share one answer.
    std::optional<std::string> plain = crypto.open(
        *key, header->nonce, file.substr(0, BackupHeaderBytes), file.substr(BackupHeaderBytes));
    crypto.wipe(*key);
    if (!plain) {
        opened.problem = BackupProblem::Refused;
        return opened;
    }
    opened.contents = BackupDecode(*plain);
    crypto.wipe(*plain);
    if (!opened.contents) opened.problem = BackupProblem::Damaged;
    return opened;
}
