#pragma once
// The crypto seam on libsodium: Argon2id (version 1.3) for keys, XChaCha20-Poly1305 (IETF) for
// content, the system's random source. Plain C++ over a C library; any thread.

#include "platform/Crypto.h"

class SodiumCrypto final : public Crypto {
public:
    // Installs nothing; the library is readied when first used.
    SodiumCrypto();

    Limits moderate() const override;
    Limits smallest() const override;
    std::optional<std::string> derive(std::string_view passphrase, std::string_view salt,
                                      Limits limits) override;
    std::string seal(std::string_view key, std::string_view nonce, std::string_view associated,
                     std::string_view plaintext) override;
    std::optional<std::string> open(std::string_view key, std::string_view nonce,
                                    std::string_view associated, std::string_view sealed) override;
    std::string random(std::size_t count) override;
    void wipe(std::string& bytes) override;
};
