#include "link/GatewayWords.h"

#include "texts/Text.h"
#include "texts/Visible.h"

#include <array>
#include <utility>

namespace {

// The gateway's answers that are always the same words. Its English is the source text, so an
// English screen shows them as the gateway wrote them.
constexpr std::array<const char*, 16> Fixed{
    KitNoop("Scanning…"),
    KitNoop("Locked"),
    KitNoop("Unlocked"),
    KitNoop("Light on"),
    KitNoop("Light off"),
    KitNoop("Parking on"),
    KitNoop("Parking off"),
    KitNoop("Vehicle let go"),
    KitNoop("WiFi on: OTA update ready"),
    KitNoop("Schedule added"),
    KitNoop("Schedule deleted"),
    KitNoop("ERROR: no vehicle linked"),
    KitNoop("ERROR: unknown command"),
    KitNoop("ERROR: bad window"),
    KitNoop("ERROR: bad time"),
    KitNoop("ERROR: a key is 6 to 10 digits"),
};

// The answers that name a vehicle: the words around its name, and the source text that holds it.
struct Named {
    std::string_view before;
    std::string_view after;
    const char* format;
};
constexpr std::array<Named, 6> Naming{{
    {"Linked to ", "", KitNoop("Linked to %@")},
    {"Registering ", "", KitNoop("Registering %@")},
    {"Registered ", "", KitNoop("Registered %@")},
    {"Unregistered ", "", KitNoop("Unregistered %@")},
    {"ERROR: ", " is not near", KitNoop("ERROR: %@ is not near")},
    {"ERROR: ", " is not registered", KitNoop("ERROR: %@ is not registered")},
}};

} // namespace

std::string GatewayWords(std::string_view answer) {
    for (const char* words : Fixed) {
        if (answer == words) return KitText(words);
    }
    for (const Named& named : Naming) {
        if (answer.size() > named.before.size() + named.after.size() &&
            answer.starts_with(named.before) && answer.ends_with(named.after)) {
            const std::string_view name = answer.substr(
                named.before.size(), answer.size() - named.before.size() - named.after.size());
            return KitFormat(KitText(named.format), {KitVisible(name)});
        }
    }
    return KitVisible(answer);
}
