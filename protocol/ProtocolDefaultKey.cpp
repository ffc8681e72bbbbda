#include "protocol/Protocol.h"

// KS_DEFAULT_KEY comes from the build setting of the same name (checked there to be a valid key).
const char* const ProtocolDefaultKey = KS_DEFAULT_KEY;
