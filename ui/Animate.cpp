/*
 * Drives timed changes of a view with Qt animations that are its children and are found again by
 * object name. Before a new one starts, a running one of the same kind gives way: a stepped one is
 * pushed to its end, an alpha one is stopped where it stands. The transitions flag is only stored
 * here; both kinds of animation run whatever it says.
 */
#include "ui/Animate.h"

#include "ui/View.h"

#include <QVariantAnimation>
#include <cmath>

namespace {

// The two names differ so that a fade and a stepped animation can run on one view without ending
// each other.
constexpr const char* StepsName = "uiAnimation";
constexpr const char* AlphaName = "uiAlphaAnimation";

bool Transitions = true;

// The view's running animation of that name, or none.
QVariantAnimation* RunningOn(QWidget* view, const char* name) {
    for (auto* animation :
         view->findChildren<QVariantAnimation*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
        // A finished animation can still be a child here, because DeleteWhenStopped leaves its
        // deletion to the event loop, so only a running one counts.
        if (animation->state() == QAbstractAnimation::Running) return animation;
    }
    return nullptr;
}

// From 0 to 1 over `seconds`, eased in and out ((1 - cos πt) / 2), owned by the view.
QVariantAnimation* Progress(QWidget* view, const char* name, double seconds) {
    auto* animation = new QVariantAnimation(view);
    animation->setObjectName(QLatin1String(name));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Whole milliseconds, so 0.35 becomes 350; a negative time counts as 0.
    animation->setDuration(static_cast<int>(std::lround(std::max(0.0, seconds) * 1000)));
    animation->setEasingCurve(QEasingCurve::InOutSine);
    return animation;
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
    // The earlier one ends at once, its last step and its end running now.
    if (QVariantAnimation* earlier = RunningOn(view, StepsName))
        earlier->setCurrentTime(earlier->duration());
    QVariantAnimation* animation = Progress(view, StepsName, seconds);
    if (step) {
        QObject::connect(
            animation, &QVariantAnimation::valueChanged,
            [step = std::move(step)](const QVariant& value) { step(value.toDouble()); });
    }
    if (done) QObject::connect(animation, &QAbstractAnimation::finished, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void UiAnimateAlpha(QWidget* view, double to, double seconds, std::function<void()> done) {
    if (!view) return;
    // Stopping short of the end emits no finished signal, which is why the earlier `done` is
    // dropped.
    if (QVariantAnimation* earlier = RunningOn(view, AlphaName)) earlier->stop();
    // Starting from the present alpha avoids a jump: a fade caught at 0.4 and sent back to 1
    // passes 0.7 at half progress.
    const double from = UiAlpha(view);
    QVariantAnimation* animation = Progress(view, AlphaName, seconds);
    QObject::connect(animation, &QVariantAnimation::valueChanged,
                     [view, from, to](const QVariant& value) {
                         UiSetAlpha(view, from + (to - from) * value.toDouble());
                     });
    if (done) QObject::connect(animation, &QAbstractAnimation::finished, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
