#pragma once
// The crypto seam: a key derived from a passphrase (Argon2id), content sealed and opened with that
// key (XChaCha20-Poly1305, with associated data), and random bytes. The app installs libsodium's
// (adapters/sodium/SodiumCrypto.h); tests and fuzzers may install the same one. Bytes travel as
// std::string.
//
// Threads: every operation may run on any thread, several at a time (a backup is sealed and opened
// in the background); implementations keep no shared mutable state.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Crypto {
public:
    // Sizes fixed by the two algorithms.
    static constexpr std::size_t KeyBytes = 32;
    static constexpr std::size_t SaltBytes = 16;
    static constexpr std::size_t NonceBytes = 24;
    static constexpr std::size_t TagBytes = 16;

    // The cost of deriving a key: passes over the memory, and the memory in bytes.
    struct Limits {
        std::uint64_t operations = 0;
        std::uint64_t memory = 0;
        bool operator==(const Limits&) const = default;
    };

    virtual ~Crypto() = default;

    // The library's moderate limits: what the app derives every key it writes with.
    virtual Limits moderate() const = 0;
    // The smallest limits the library takes: for tests and fuzzers, never for a file a user
    // keeps. Below them derive() gives none.
    virtual Limits smallest() const = 0;
    // The key (KeyBytes) for the passphrase and salt (SaltBytes) at the limits; none when the
    // limits are outside what the library takes or the memory cannot be had.
    virtual std::optional<std::string> derive(std::string_view passphrase, std::string_view salt,
                                              Limits limits) = 0;
    // The plaintext sealed with the key and nonce, bound to the associated data: ciphertext
    // followed by its tag (TagBytes). Empty only for a key or nonce of the wrong size.
    virtual std::string seal(std::string_view key, std::string_view nonce,
                             std::string_view associated, std::string_view plaintext) = 0;
    // The plaintext of what seal() made with the same key, nonce and associated data; none when
    // any of them, or a byte of the sealed text, differs.
    virtual std::optional<std::string> open(std::string_view key, std::string_view nonce,
                                            std::string_view associated,
                                            std::string_view sealed) = 0;
    // That many bytes from the system's secure random source.
    virtual std::string random(std::size_t count) = 0;
    // Overwrites the bytes with zeros in a way the compiler keeps (for keys once used).
    virtual void wipe(std::string& bytes) = 0;

    // The installed crypto. Until one is installed: none that derives, seals or opens anything.
    static Crypto& Installed();
    // Installs the crypto; the caller keeps it alive while installed. nullptr goes back to none.
    static void Install(Crypto* crypto);
};
