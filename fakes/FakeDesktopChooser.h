#pragma once
// A desktop file chooser for tests: installs itself for its lifetime, is offered, keeps what it
// was asked and holds each answer until the test gives it.

#include "platform/DesktopChooser.h"

#include <vector>

class FakeDesktopChooser final : public DesktopChooser {
public:
    FakeDesktopChooser();
    ~FakeDesktopChooser() override;
    FakeDesktopChooser(const FakeDesktopChooser&) = delete;
    FakeDesktopChooser& operator=(const FakeDesktopChooser&) = delete;

    bool offered() const override { return true; }
    void choose(const DesktopChoice& choice, Chosen chosen) override;

    // Answers the oldest question waiting with the path, or none as a cancel does.
    void answer(const std::optional<std::string>& path);

    std::vector<DesktopChoice> asked; // every question, in order
    std::vector<Chosen> waiting;      // the answers not yet given, oldest first
};
