/*
 * Keeps a single list of observers in the order they were added, and calls the matching ones
 * directly from post(). Blocks may add or remove observers while a post runs, so post() works from
 * a snapshot and checks it against the live list.
 */
#include "platform/Notifications.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Observer {
    Notifications::Token token;
    std::string name;
    std::function<void()> block;
};

// Shared so that a post keeps the observers it calls alive even when they remove themselves.
std::vector<std::shared_ptr<Observer>> Observers;
Notifications::Token LastToken = 0;

} // namespace

Notifications::Token Notifications::observe(const std::string& name, std::function<void()> block) {
    // The count rises before use, so the first token is 1 and 0 never names an observer.
    Observers.push_back(std::make_shared<Observer>(Observer{++LastToken, name, std::move(block)}));
    return LastToken;
}

void Notifications::remove(Token token) {
    std::erase_if(Observers, [token](const auto& observer) { return observer->token == token; });
}

void Notifications::post(const std::string& name) {
    std::vector<std::shared_ptr<Observer>> called;
    for (const auto& observer : Observers) {
        if (observer->name == name) called.push_back(observer);
    }
    for (const auto& observer : called) {
        // If A's block removes B, B is still in the snapshot but no longer in Observers, and is
        // skipped.
        const bool stillObserving =
            std::any_of(Observers.begin(), Observers.end(),
                        [&](const auto& current) { return current == observer; });
        if (stillObserving && observer->block) observer->block();
    }
}

void Notifications::reset() {
    // LastToken is kept, so a token from before the reset cannot match a later observer.
    Observers.clear();
}
