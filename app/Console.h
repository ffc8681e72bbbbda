#pragma once
// The process's standard input, output and error as streams, each made the first time it is
// used. With libstdc++ a program whose code includes <iostream> builds the standard streams, and
// with them every facet of the classic locale, as it loads, whatever it then runs: a start that
// says nothing on the console should not pay for that.

#include <istream>
#include <ostream>

std::istream& AppConsoleIn();
std::ostream& AppConsoleOut();
std::ostream& AppConsoleErr();
