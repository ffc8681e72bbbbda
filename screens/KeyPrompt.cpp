#include "screens/KeyPrompt.h"

#include "kit/Dialogs.h"
#include "protocol/Protocol.h"
#include "texts/Text.h"

void PartsAskKey(UiScreen* screen, const std::optional<std::string>& title,
                 const std::optional<std::string>& message, const std::string& placeholder,
                 const std::string& initialText, const std::string& confirmTitle,
                 std::function<void(const std::string& key)> handler) {
    KitAsk(screen, title, message, placeholder, initialText, confirmTitle, true,
           [title, placeholder, confirmTitle, handler](const std::string& key) {
               if (ProtocolValidKey(key)) {
                   if (handler) handler(key);
                   return;
               }
               PartsAskKey(nullptr, title, KitText("Key must be 6-10 digits"), placeholder, key,
                           confirmTitle, handler);
           });
}
