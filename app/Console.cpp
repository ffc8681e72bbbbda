#include "app/Console.h"

#if defined(__GLIBCXX__)
// The buffer libstdc++'s own standard streams use: in step with C's stdio, unbuffered of its own
#include <cstdio>
#include <ext/stdio_sync_filebuf.h>

std::istream& AppConsoleIn() {
    static __gnu_cxx::stdio_sync_filebuf<char> buffer(stdin);
    static std::istream stream(&buffer);
    return stream;
}

std::ostream& AppConsoleOut() {
    static __gnu_cxx::stdio_sync_filebuf<char> buffer(stdout);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& AppConsoleErr() {
    static __gnu_cxx::stdio_sync_filebuf<char> buffer(stderr);
    static std::ostream stream(&buffer);
    return stream;
}
#else
#include <iostream>

std::istream& AppConsoleIn() {
    return std::cin;
}

std::ostream& AppConsoleOut() {
    return std::cout;
}

std::ostream& AppConsoleErr() {
    return std::cerr;
}
#endif
