#include "Harness.h"

#include "fleet/Fleet.h"
#include "kit/Dialogs.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "schedule/Clock.h"
#include "schedule/Windows.h"
#include "ui/Animate.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/Table.h"

#include <QAbstractAnimation>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <cmath>

namespace {

class HarnessDelegate final : public UiApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UiApplication&) override { return true; }
};

// Qt's animations on the manual queue's virtual clock: they move when it moves, before the
// blocks due at each moment run, as the frames of the app's animations fall between its timers.
class AnimationClock final : public QAnimationDriver {
public:
    explicit AnimationClock(ManualQueue& queue) : _queue(queue) {
        // Qt counts from the driver's start.
        QObject::connect(this, &QAnimationDriver::started, [this] { _start = _queue.now(); });
        install();
        _queue.setClockWatcher([this](bool moved) { tick(moved); });
    }
    ~AnimationClock() override {
        _queue.setClockWatcher({});
        uninstall();
    }

    qint64 elapsed() const override { return std::llround((_queue.now() - _start) * 1000); }

private:
    void tick(bool moved) {
        // Animations start from the event loop, in two steps (the animation, then Qt's timer that
        // runs it): those started by now start before the clock moves.
        if (!moved) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents();
        } else if (isRunning()) {
            advance();
        }
    }

    ManualQueue& _queue;
    double _start = 0;
};

constexpr double Frame = 1.0 / 60;

// The children of a view in reading order: a table's from top to bottom, a scroll view's
// documents, and otherwise as they were added.
std::vector<QWidget*> Children(QWidget* view) {
    if (auto* table = qobject_cast<UiTable*>(view)) return table->orderedViews();
    if (auto* scroll = qobject_cast<UiScrollView*>(view)) {
        const QList<QWidget*> documents = scroll->documents();
        return {documents.begin(), documents.end()};
    }
    std::vector<QWidget*> children;
    for (QObject* child : view->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            children.push_back(widget);
    }
    return children;
}

bool HasVisibleLabel(QWidget* view) {
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (label->isVisible()) return true;
    }
    return false;
}

// What the widget itself shows as text.
std::vector<std::string> OwnTexts(QWidget* widget) {
    // A label's text as written, not as drawn.
    if (auto* label = qobject_cast<UiLabel*>(widget))
        return label->text().isEmpty() ? std::vector<std::string>{}
                                       : std::vector<std::string>{label->textString()};
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().isEmpty() ? std::vector<std::string>{}
                                       : std::vector<std::string>{label->text().toStdString()};
    if (auto* button = qobject_cast<UiButton*>(widget))
        return button->title().empty() ? std::vector<std::string>{}
                                       : std::vector<std::string>{button->title()};
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        const QString shown = field->text().isEmpty() ? field->placeholderText() : field->text();
        return shown.isEmpty() ? std::vector<std::string>{}
                               : std::vector<std::string>{shown.toStdString()};
    }
    // Controls that draw their titles themselves (alert buttons, tab items, menu entries,
    // segments).
    if (qobject_cast<UiControl*>(widget) && !widget->accessibleName().isEmpty() &&
        !HasVisibleLabel(widget))
        return {widget->accessibleName().toStdString()};
    return {};
}

void Collect(QWidget* view, std::vector<std::string>& out) {
    if (!view->isVisible()) return;
    const std::vector<std::string> own = OwnTexts(view);
    out.insert(out.end(), own.begin(), own.end());
    if (!own.empty() && qobject_cast<UiControl*>(view) && !HasVisibleLabel(view)) return;
    for (QWidget* child : Children(view))
        Collect(child, out);
}

// The control a tap on the widget reaches: itself or the nearest control holding it.
UiControl* ControlOf(QWidget* widget) {
    while (widget && !qobject_cast<UiControl*>(widget))
        widget = widget->parentWidget();
    return qobject_cast<UiControl*>(widget);
}

// The first visible widget showing the text or labelled with it; with `tappable`, only one
// that a tap reaches a control through.
QWidget* Find(QWidget* view, const std::string& wanted, bool tappable) {
    if (!view->isVisible()) return nullptr;
    const std::vector<std::string> own = OwnTexts(view);
    const bool shows = std::find(own.begin(), own.end(), wanted) != own.end() ||
                       view->accessibleName().toStdString() == wanted;
    if (shows && (!tappable || ControlOf(view))) return view;
    for (QWidget* child : Children(view)) {
        if (QWidget* found = Find(child, wanted, tappable)) return found;
    }
    return nullptr;
}

// Scrolls every list and page that holds the widget until it is in view, as a user does before
// a tap: a press reaches what lies under the finger once the scroller has let it through.
void Reveal(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (!area) continue;
        QWidget* viewport = area->viewport();
        const QRect box(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        QScrollBar* bar = area->verticalScrollBar();
        if (box.bottom() > viewport->height())
            bar->setValue(bar->value() + box.bottom() - viewport->height() + 1);
        if (box.top() < 0) bar->setValue(bar->value() + box.top());
    }
}

// Scrolls the first visible list or page under the view that can go further down by most of a
// screenful. False when none can.
bool ScrollOn(QWidget* view) {
    for (auto* area : view->findChildren<QAbstractScrollArea*>()) {
        QScrollBar* bar = area->verticalScrollBar();
        if (!area->isVisible() || bar->value() >= bar->maximum()) continue;
        bar->setValue(bar->value() + area->viewport()->height() * 4 / 5);
        return true;
    }
    return false;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             const QString& text) {
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
}

} // namespace

UiHarness::UiHarness()
    : _delegate(std::make_unique<HarnessDelegate>()),
      _animations(std::make_unique<AnimationClock>(queue)) {
    // Every change shows at once; a test of a transition turns them on.
    UiSetTransitionsEnabled(false);
    // No key has been pressed yet.
    UiSetKeyboardInUse(false);
    // Tuesday 08:00, outside the demo's charging windows, and on the virtual clock: what a
    // screen says of "now" is the same whenever the test runs.
    ScheduleStartClockAt(ScheduleMinutes("20800"));
    ScheduleSetDay([] { return std::string("2027-01-05"); }); // a Tuesday
    UiSetAppDelegate(_delegate.get());
    auto window = std::make_unique<UiWindow>();
    window->show();
    _delegate->setWindow(std::move(window));
    settle();
}

UiHarness::~UiHarness() {
    UiSetTransitionsEnabled(true);
    UiSetAppDelegate(nullptr);
    _delegate.reset();
    settle();
    Gateway::reset();
    Notifications::reset();
    Fleet::reset();
    BluetoothCentral::InstallMaker(nullptr);
    ScheduleSetClock(nullptr);
    ScheduleSetDay(nullptr);
}

UiWindow& UiHarness::window() {
    return *UiAppWindow();
}

UiTabs* UiHarness::showTabs(const std::vector<UiScreen*>& roots) {
    std::vector<UiScreen*> stacks;
    int tag = 0;
    for (UiScreen* root : roots) {
        auto* stack = new UiNavigation(root);
        stack->setPrefersLargeTitles(true);
        stack->setTabBarItem({root->title(), "cpu", tag++});
        stacks.push_back(stack);
    }
    auto* tabs = new UiTabs;
    tabs->setScreens(stacks);
    window().setRootScreen(tabs);
    window().makeKeyAndVisible();
    settle();
    return tabs;
}

UiNavigation* UiHarness::show(UiScreen* root) {
    return qobject_cast<UiNavigation*>(showTabs({root})->screens().front());
}

void UiHarness::settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void UiHarness::advance(double seconds) {
    queue.advance(seconds);
    settle();
}

std::vector<std::string> UiHarness::texts(QWidget* view) {
    std::vector<std::string> out;
    if (view) Collect(view, out);
    return out;
}

std::vector<std::string> UiHarness::texts(UiScreen* screen) {
    return texts(screen->view());
}

std::string UiHarness::barTitle(UiNavigation* navigation) {
    QWidget* bar = navigation->navigationBar();
    auto* title = bar ? bar->findChild<QLabel*>("title") : nullptr;
    return title && title->isVisible() ? title->text().toStdString() : std::string();
}

QWidget* UiHarness::find(QWidget* view, const std::string& textOrLabel) {
    return view ? Find(view, textOrLabel, false) : nullptr;
}

bool UiHarness::tap(const std::string& textOrLabel, QWidget* view) {
    settle();
    auto find = [&]() -> QWidget* {
        if (view) return Find(view, textOrLabel, true);
        // The top-most layer first: an open menu, presented screens, then the root.
        const std::vector<QWidget*> layers = Children(&window());
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
            if (QWidget* found = Find(*it, textOrLabel, true)) return found;
        }
        return nullptr;
    };
    QWidget* found = find();
    // Not in view: the user scrolls the lists down a screenful at a time to look for it (a list
    // builds only the rows near what it shows).
    for (int page = 0; !found && page < 40 && ScrollOn(view ? view : &window()); ++page) {
        settle();
        found = find();
    }
    if (!found) return false;
    UiControl* control = ControlOf(found);
    Reveal(control);
    settle();
    const QPoint at = control->rect().center();
    press(control, at);
    release(control, at);
    settle();
    return true;
}

void UiHarness::press(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseButtonPress, at);
}

void UiHarness::release(QWidget* widget, QPoint at) {
    SendMouse(widget, QEvent::MouseMove, at);
    SendMouse(widget, QEvent::MouseButtonRelease, at);
}

void UiHarness::drag(QWidget* widget, QPoint from, QPoint to) {
    const QPointer<QWidget> target(widget);
    SendMouse(widget, QEvent::MouseButtonPress, from);
    constexpr int Steps = 12;
    for (int i = 1; i <= Steps && target; ++i) {
        SendMouse(widget, QEvent::MouseMove, from + (to - from) * i / Steps);
        // A frame passes between moves, as under a real finger.
        queue.advance(Frame);
    }
    if (target) SendMouse(widget, QEvent::MouseButtonRelease, to);
    settle();
}

QWidget* UiHarness::focus() {
    return window().focusWidget();
}

void UiHarness::key(int key, Qt::KeyboardModifiers modifiers) {
    settle();
    QWidget* to = focus() ? focus() : &window();
    const QPointer<QWidget> target(to);
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = "\r";
    if (key == Qt::Key_Space) text = " ";
    if (key == Qt::Key_Escape) text = QString(QChar(0x1b));
    SendKey(to, QEvent::KeyPress, key, modifiers, text);
    if (target) SendKey(target, QEvent::KeyRelease, key, modifiers, text);
    settle();
}

void UiHarness::typeKeys(const std::string& text) {
    for (const QChar c : QString::fromStdString(text)) {
        QWidget* to = focus() ? focus() : &window();
        const int code = c.unicode() < 128 ? c.toUpper().unicode() : 0;
        SendKey(to, QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        SendKey(to, QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
    }
    settle();
}

UiAlertScreen* UiHarness::alert() {
    return qobject_cast<UiAlertScreen*>(KitTop());
}

std::vector<std::string> UiHarness::alertTexts() {
    UiAlertScreen* top = alert();
    return top ? texts(top->view()) : std::vector<std::string>{};
}

bool UiHarness::answer(const std::string& title) {
    UiAlertScreen* top = alert();
    return top && tap(title, top->view());
}

bool UiHarness::type(const std::string& text) {
    UiAlertScreen* top = alert();
    if (!top || top->textFields().empty()) return false;
    top->textFields().front()->setText(QString::fromStdString(text));
    settle();
    return true;
}
