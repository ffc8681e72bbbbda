#pragma once
// What a lost link means for one gateway, in the words the Home card and the gateway's page show
// beside the status line: that the app is looking for it again and when its next search starts,
// or since when it has not been found once the looking gave up. Main thread.

#include <optional>
#include <string>

// "Connection lost — looking again" while the app reconnects to that gateway, or "Not found
// since 14:02" once it gave up; none otherwise.
std::optional<std::string> PartsLostLinkTitle(const std::string& address);

// While reconnecting to that gateway: the local time the next search starts ("Next search at
// 08:00:15"), or that one runs now; none otherwise.
std::optional<std::string> PartsNextSearch(const std::string& address);
