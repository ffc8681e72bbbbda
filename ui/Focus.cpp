#include "ui/Focus.h"

#include "ui/Colours.h"
#include "ui/Control.h"
#include "ui/Segmented.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace {

bool KeyboardInUse = false;
QPointer<QWidget> Acting;

// The ring around the control that has the keyboard's focus.
class FocusRing final : public QWidget {
    Q_OBJECT

public:
    explicit FocusRing(QWidget* control) : QWidget(control) {
        setObjectName("focusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(control->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // A halo 4 points wide with the ring in its middle: halo, ring, halo.
        const QRectF path = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(UiFocusHaloColour(), 4));
        painter.drawRoundedRect(path, 8, 8);
        painter.setPen(QPen(UiFocusRingColour(), 2));
        painter.drawRoundedRect(path, 8, 8);
    }
};

bool IsStop(const QWidget* widget) {
    return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && !widget->isWindow();
}

void CollectStops(QWidget* view, std::vector<QWidget*>& stops) {
    for (QObject* child : view->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || !widget->isVisible()) continue;
        if (IsStop(widget)) stops.push_back(widget);
        CollectStops(widget, stops);
    }
}

// What a control is called, as assistive technology hears it.
QString NameOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : widget->accessibleName();
}

// Where a widget sits in its window: from the window down, each step the kind of view, its object
// name and its place among the siblings of that kind.
QStringList PathOf(const QWidget* widget) {
    QStringList path;
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        int place = 0;
        if (parent) {
            for (QObject* sibling : parent->children()) {
                if (sibling == w) break;
                if (sibling->objectName() == w->objectName() &&
                    sibling->metaObject() == w->metaObject())
                    ++place;
            }
        }
        path.prepend(QStringLiteral("%1#%2[%3]")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                         .arg(place));
    }
    return path;
}

// The focus that waits for a rebuilt view's replacement.
struct Kept {
    QPointer<QWidget> parked; // where the focus waits
    UiFocusMark mark;
    bool pending = false;
};

Kept Waiting;

void Restore() {
    Kept kept = std::exchange(Waiting, Kept{});
    // The user moved the focus meanwhile: it stays where they put it.
    if (!kept.parked || QApplication::focusWidget() != kept.parked) return;
    // Within the layer the focus waits in: the top-most view under the window holding it.
    QWidget* scope = kept.parked;
    while (scope->parentWidget() && !scope->parentWidget()->isWindow())
        scope = scope->parentWidget();
    if (QWidget* found = UiFindMarked(scope, kept.mark)) found->setFocus(Qt::OtherFocusReason);
}

} // namespace

std::vector<QWidget*> UiFocusChain(QWidget* scope) {
    std::vector<QWidget*> stops;
    if (scope && scope->isVisible()) CollectStops(scope, stops);
    return stops;
}

void UiMoveFocus(QWidget* scope, bool forward) {
    const std::vector<QWidget*> chain = UiFocusChain(scope);
    if (chain.empty()) return;
    const auto at = std::find(chain.begin(), chain.end(), QApplication::focusWidget());
    std::size_t next = forward ? 0 : chain.size() - 1;
    if (at != chain.end()) {
        const auto index = static_cast<std::size_t>(at - chain.begin());
        next = forward ? (index + 1) % chain.size() : (index + chain.size() - 1) % chain.size();
    }
    QWidget* target = chain[next];
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Into view in every scrolling view around it, the inner first.
    for (QWidget* up = target->parentWidget(); up; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up); scroll && scroll->widget())
            scroll->ensureWidgetVisible(target, 0, 24);
    }
}

bool UiFocusFirst(QWidget* scope, Qt::FocusReason reason) {
    const std::vector<QWidget*> chain = UiFocusChain(scope);
    if (chain.empty()) return false;
    chain.front()->setFocus(reason);
    return true;
}

UiFocusMark UiMarkOf(QWidget* control) {
    return {PathOf(control), NameOf(control),
            control->mapTo(control->window(), control->rect().center())};
}

QWidget* UiFindMarked(QWidget* scope, const UiFocusMark& mark) {
    // The replacement lays itself out before it is searched.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* best = nullptr;
    long long bestScore = std::numeric_limits<long long>::max();
    for (QWidget* stop : UiFocusChain(scope)) {
        const bool samePlace = PathOf(stop) == mark.path;
        const bool sameName = !mark.name.isEmpty() && NameOf(stop) == mark.name;
        const int rank = samePlace && sameName ? 0 : sameName ? 1 : samePlace ? 2 : 3;
        const QPoint centre = stop->mapTo(stop->window(), stop->rect().center());
        const long long score = rank * 1'000'000'000LL + (centre - mark.centre).manhattanLength();
        if (score < bestScore) {
            bestScore = score;
            best = stop;
        }
    }
    return best;
}

void UiKeepFocus(QWidget* leaving) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* parent = leaving ? leaving->parentWidget() : nullptr;
    if (!focus || !parent || (focus != leaving && !leaving->isAncestorOf(focus))) return;
    // A second view of the same rebuild leaving: the focus waits one step further up, for the
    // control found first.
    if (!Waiting.pending) {
        Waiting.mark = UiMarkOf(focus);
        Waiting.pending = true;
        QMetaObject::invokeMethod(qApp, &Restore, Qt::QueuedConnection);
    }
    Waiting.parked = parent;
    // Parked without a ring and without Qt moving it on to the next control as the view hides.
    parent->setFocus(Qt::OtherFocusReason);
}

QWidget* UiActingControl() {
    return Acting;
}

UiActing::UiActing(QWidget* control) : _before(Acting) {
    Acting = control;
}

UiActing::~UiActing() {
    Acting = _before;
}

bool UiKeyboardInUse() {
    return KeyboardInUse;
}

void UiSetKeyboardInUse(bool inUse) {
    if (KeyboardInUse == inUse) return;
    KeyboardInUse = inUse;
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<UiControl*>(focus) || qobject_cast<UiSegmented*>(focus))
        UiShowFocusRing(focus);
}

void UiShowFocusRing(QWidget* control) {
    // Only a keyboard user looks for the focus; a mouse user would see stray rings.
    auto* ring = control->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
    if (!control->hasFocus() || !UiKeyboardInUse()) {
        if (ring) ring->hide();
        return;
    }
    if (!ring) ring = new FocusRing(control);
    ring->setGeometry(control->rect());
    ring->show();
    ring->raise();
}

QColor UiFocusRingColour() {
    return UiLabelColour();
}

QColor UiFocusHaloColour() {
    return UiSystemBackground();
}

#include "Focus.moc"
