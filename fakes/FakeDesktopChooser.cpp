/*
 * Queues each question's callback until the test answers, so answers go out in the order asked.
 */
#include "fakes/FakeDesktopChooser.h"

FakeDesktopChooser::FakeDesktopChooser() {
    DesktopChooser::Install(this);
}

FakeDesktopChooser::~FakeDesktopChooser() {
    if (&DesktopChooser::Main() == this) DesktopChooser::Install(nullptr);
}

void FakeDesktopChooser::choose(const DesktopChoice& choice, Chosen chosen) {
    asked.push_back(choice);
    waiting.push_back(std::move(chosen));
}

void FakeDesktopChooser::answer(const std::optional<std::string>& path) {
    if (waiting.empty()) return;
    // Taken off the list before it runs, so a callback may itself call choose().
    Chosen chosen = std::move(waiting.front());
    waiting.erase(waiting.begin());
    chosen(path);
}
