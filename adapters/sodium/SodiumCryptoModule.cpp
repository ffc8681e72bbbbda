// The crypto module: the crypto seam on libsodium, in a library the app loads the first time a
// backup is sealed or opened (app/Modules.h). A start that does neither loads no libsodium.

#include "adapters/sodium/SodiumCrypto.h"

extern "C" __attribute__((visibility("default"))) Crypto* ks_crypto() {
    static SodiumCrypto crypto;
    return &crypto;
}
