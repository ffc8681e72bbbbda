#include "adapters/sodium/SodiumCrypto.h"

#include <cstdlib>
#include <sodium.h>

namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// The library is readied on first use, not at start-up: readying it picks an implementation of
// every primitive, touching code all over the library, which stays resident in an app that may
// never seal a backup. Safe from several threads at once; fails only without a random source.
void Ready() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) std::abort();
}

} // namespace

static_assert(Crypto::KeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(Crypto::NonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(Crypto::TagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(Crypto::SaltBytes == crypto_pwhash_argon2id_SALTBYTES);

SodiumCrypto::SodiumCrypto() = default;

Crypto::Limits SodiumCrypto::smallest() const {
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

Crypto::Limits SodiumCrypto::moderate() const {
    return {crypto_pwhash_argon2id_OPSLIMIT_MODERATE, crypto_pwhash_argon2id_MEMLIMIT_MODERATE};
}

std::optional<std::string> SodiumCrypto::derive(std::string_view passphrase, std::string_view salt,
                                                Limits limits) {
    if (salt.size() != SaltBytes) return std::nullopt;
    Ready();
    if (limits.operations < crypto_pwhash_argon2id_OPSLIMIT_MIN ||
        limits.operations > crypto_pwhash_argon2id_OPSLIMIT_MAX ||
        limits.memory < crypto_pwhash_argon2id_MEMLIMIT_MIN ||
        limits.memory > crypto_pwhash_argon2id_MEMLIMIT_MAX)
        return std::nullopt;
    std::string key(KeyBytes, '\0');
    if (crypto_pwhash(Bytes(key), key.size(), passphrase.data(), passphrase.size(), Bytes(salt),
                      limits.operations, static_cast<std::size_t>(limits.memory),
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt; // out of memory
    }
    return key;
}

std::string SodiumCrypto::seal(std::string_view key, std::string_view nonce,
                               std::string_view associated, std::string_view plaintext) {
    if (key.size() != KeyBytes || nonce.size() != NonceBytes) return {};
    Ready();
    std::string sealed(plaintext.size() + TagBytes, '\0');
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        Bytes(sealed), &length, Bytes(plaintext), plaintext.size(), Bytes(associated),
        associated.size(), nullptr, Bytes(nonce), Bytes(key));
    sealed.resize(length);
    return sealed;
}

std::optional<std::string> SodiumCrypto::open(std::string_view key, std::string_view nonce,
                                              std::string_view associated,
                                              std::string_view sealed) {
    if (key.size() != KeyBytes || nonce.size() != NonceBytes || sealed.size() < TagBytes)
        return std::nullopt;
    Ready();
    std::string plaintext(sealed.size() - TagBytes, '\0');
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            Bytes(plaintext), &length, nullptr, Bytes(sealed), sealed.size(), Bytes(associated),
            associated.size(), Bytes(nonce), Bytes(key)) != 0) {
        return std::nullopt;
    }
    plaintext.resize(length);
    return plaintext;
}

std::string SodiumCrypto::random(std::size_t count) {
    Ready();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

void SodiumCrypto::wipe(std::string& bytes) {
    sodium_memzero(bytes.data(), bytes.size());
}
