/*
 * Keeps one process-wide pointer to the crypto in use and a fallback for when it is null. The
 * pointer is looked up on each Installed() call, so a change takes effect at the next call, while
 * a reference obtained earlier still names the old object.
 */
#include "platform/Crypto.h"

namespace {

// The crypto of a process that installed none: nothing can be sealed or opened.
class NoCrypto final : public Crypto {
public:
    Limits moderate() const override { return {}; }
    Limits smallest() const override { return {}; }
    std::optional<std::string> derive(std::string_view, std::string_view, Limits) override {
        return std::nullopt;
    }
    std::string seal(std::string_view, std::string_view, std::string_view,
                     std::string_view) override {
        return {};
    }
    std::optional<std::string> open(std::string_view, std::string_view, std::string_view,
                                    std::string_view) override {
        return std::nullopt;
    }
    std::string random(std::size_t) override { return {}; }
    void wipe(std::string& bytes) override {
        // Writes through a volatile pointer must be carried out, even when the string is never
        // read again.
        volatile char* p = bytes.data();
        for (std::size_t i = 0; i < bytes.size(); ++i)
            p[i] = 0;
    }
};

Crypto* Current = nullptr;

} // namespace

Crypto& Crypto::Installed() {
    static NoCrypto none;
    return Current ? *Current : none;
}

void Crypto::Install(Crypto* crypto) {
    Current = crypto;
}
