#pragma once
// The gateway answers in English. The answers the connection does not act on go to the status
// line; the known ones are said there in the app's own words, in the app's language.

#include <string>
#include <string_view>

// The app's words for a gateway's answer; an unknown answer is given back as it is, with nothing
// in it that could hide or turn the text.
std::string GatewayWords(std::string_view answer);
