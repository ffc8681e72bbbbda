// Any bytes a gateway may send: decoded as the connection does, then parsed.
#include "protocol/Protocol.h"
#include "schedule/WindowTexts.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = ProtocolDecode(data, size);
    const ProtocolMessage message = ProtocolParse(text);
    if (message.text != text) std::abort();
    for (const std::string& window : message.windows) {
        if (!ScheduleIsValid(window)) std::abort();
    }
    if (message.kind == ProtocolSchedule && message.windows.size() > 2 && !message.cut)
        std::abort();
    ProtocolValidKey(text);
    ProtocolSafeCommand(text);
    return 0;
}
