#include "ui/Animate.h"

#include "platform/Queue.h"
#include "ui/View.h"

#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace {

constexpr double Frame = 1.0 / 60;
constexpr const char* Generation = "uiAlphaAnimation";

bool Transitions = true;

// The animation running on each view, so that a later one can end it first.
struct Running {
    std::function<void(double)> step;
    std::function<void()> done;
    bool over = false;

    void finish() {
        if (over) return;
        over = true;
        if (step) step(1);
        if (done) done();
    }
};

std::map<const QWidget*, std::weak_ptr<Running>>& RunningOn() {
    static std::map<const QWidget*, std::weak_ptr<Running>> running;
    return running;
}

} // namespace

bool UiTransitionsEnabled() {
    return Transitions;
}

void UiSetTransitionsEnabled(bool enabled) {
    Transitions = enabled;
}

void UiAnimate(QWidget* view, double seconds, std::function<void(double)> step,
               std::function<void()> done) {
    if (!view) return;
    auto& running = RunningOn();
    if (auto it = running.find(view); it != running.end()) {
        const std::shared_ptr<Running> earlier = it->second.lock();
        running.erase(it);
        if (earlier) earlier->finish();
    }
    auto animation = std::make_shared<Running>();
    animation->step = std::move(step);
    animation->done = std::move(done);
    running[view] = animation;
    QObject::connect(view, &QObject::destroyed, [view] { RunningOn().erase(view); });
    const double start = Queue::Main().now();
    const QPointer<QWidget> target(view);
    auto frame = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> self = frame;
    *frame = [=] {
        if (!target || animation->over) return;
        const double left = start + seconds - Queue::Main().now();
        const double t = left <= 1e-6 ? 1.0 : std::clamp(1 - left / seconds, 0.0, 1.0);
        if (t >= 1) {
            RunningOn().erase(target.data());
            animation->finish();
            return;
        }
        if (animation->step) animation->step((1 - std::cos(t * std::numbers::pi)) / 2);
        // Each queued frame holds the animation; the animation holds itself only weakly.
        if (auto next = self.lock())
            Queue::Main().after(std::min(Frame, left), [next] { (*next)(); });
    };
    (*frame)();
}

void UiAnimateAlpha(QWidget* view, double to, double seconds, std::function<void()> done) {
    if (!view) return;
    const int generation = view->property(Generation).toInt() + 1;
    view->setProperty(Generation, generation);
    const double from = UiAlpha(view);
    const double start = Queue::Main().now();
    const QPointer<QWidget> target(view);

    // Each queued frame holds the animation; the animation holds itself only weakly.
    auto frame = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> self = frame;
    *frame = [=, done = std::move(done)] {
        if (!target || target->property(Generation).toInt() != generation) return;
        // Within a microsecond of the end counts as the end, so the frames always get there.
        const double left = start + seconds - Queue::Main().now();
        const double t = left <= 1e-6 ? 1.0 : std::clamp(1 - left / seconds, 0.0, 1.0);
        const double eased = (1 - std::cos(t * std::numbers::pi)) / 2;
        UiSetAlpha(target, from + (to - from) * eased);
        if (t < 1) {
            // The last frame lands on the end exactly.
            if (auto next = self.lock())
                Queue::Main().after(std::min(Frame, left), [next] { (*next)(); });
            return;
        }
        if (done) done();
    };
    (*frame)();
}
