#pragma once
// The prompt for a gateway's key: digits only, and a key that is too short comes back in the
// prompt as typed, with what is wrong in place of its message, so nothing typed is lost. Main
// thread.

#include <functional>
#include <optional>
#include <string>

class UiScreen;

// Asks on the screen (the top-most one for none) with the title, message, placeholder, initial
// text and confirm title; hands the handler only a valid key, trimmed.
void PartsAskKey(UiScreen* screen, const std::optional<std::string>& title,
                 const std::optional<std::string>& message, const std::string& placeholder,
                 const std::string& initialText, const std::string& confirmTitle,
                 std::function<void(const std::string& key)> handler);
