/*
 * Keeps one text per id: posting an id again replaces its text but still counts, and withdrawing
 * an unknown id changes nothing.
 */
#include "fakes/FakeDesktopNotices.h"

FakeDesktopNotices::FakeDesktopNotices() {
    DesktopNotices::Install(this);
}

FakeDesktopNotices::~FakeDesktopNotices() {
    if (&DesktopNotices::Main() == this) DesktopNotices::Install(nullptr);
}

void FakeDesktopNotices::post(const std::string& id, const std::string& text) {
    shown[id] = text;
    ++posts;
}

void FakeDesktopNotices::withdraw(const std::string& id) {
    shown.erase(id);
}
