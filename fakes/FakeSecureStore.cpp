#include "fakes/FakeSecureStore.h"

FakeSecureStore::FakeSecureStore() {
    SecureStore::Install(this);
}

FakeSecureStore::~FakeSecureStore() {
    if (&SecureStore::Main() == this) SecureStore::Install(nullptr);
}

std::optional<std::string> FakeSecureStore::get(std::string_view address) {
    const auto found = texts.find(address);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

void FakeSecureStore::set(std::string_view address, std::string_view text) {
    texts.insert_or_assign(std::string(address), std::string(text));
}

void FakeSecureStore::remove(std::string_view address) {
    if (const auto found = texts.find(address); found != texts.end()) texts.erase(found);
}
