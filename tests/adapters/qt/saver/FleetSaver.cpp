// Helper of the crash-safety test, run as a child process on a settings file:
//   fleet_saver save FILE FIRST  saves versions FIRST, FIRST+1, … through the fleet store until
//                                killed, writing each version number to stdout once it is saved;
//   fleet_saver load FILE        loads the fleet document and writes it to stdout as JSON.

#include "SavedVersion.h"
#include "fleet/Fleet.h"
#include "adapters/qt/QtKeyValueStore.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    QtKeyValueStore store(QString::fromLocal8Bit(argv[2]));
    KeyValueStore::Install(&store);

    if (std::strcmp(argv[1], "load") == 0 && argc == 3) {
        const std::string text = Fleet::data().dump();
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (std::strcmp(argv[1], "save") != 0 || argc != 4) return 2;
    for (long n = std::stol(argv[3]);; ++n) {
        Fleet::setData(SavedVersion(n));
        Fleet::save();
        // Unbuffered, so the parent knows of every version saved before the kill
        const std::string line = std::to_string(n) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 1;
    }
}
