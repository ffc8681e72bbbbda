#include "kit/Toast.h"

#include "kit/Views.h"
#include "texts/After.h"
#include "ui/Accessibility.h"
#include "ui/Animate.h"
#include "ui/Colours.h"
#include "ui/Window.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace {

constexpr int Inset = 12;    // of the text inside the bubble
constexpr int Distance = 24; // from the bottom and the sides of the view's safe area
constexpr int Gap = 8;       // above a bar or field it would cover

// The top of the lowest stretch of the view that a bubble at its bottom would cover and that the
// user needs while it shows: the tab bar, a field being typed into. Only what sits in the lower
// half counts (a field at the top is never covered).
int ClearAbove(const QWidget* view, int bottom) {
    const QWidget* window = view->window();
    QList<QWidget*> needed = window->findChildren<QWidget*>("tabBar");
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        needed.push_back(field);
    for (const QWidget* widget : needed) {
        if (!widget->isVisible() || widget->window() != window) continue;
        const QRect box(widget->mapTo(window, QPoint(0, 0)) - view->mapTo(window, QPoint(0, 0)),
                        widget->size());
        if (box.top() < view->height() / 2 || box.top() > bottom || !box.intersects(view->rect()))
            continue;
        bottom = std::min(bottom, box.top() - Gap);
    }
    return bottom;
}

QMargins SafeArea(const QWidget* view) {
    const auto* window = qobject_cast<const UiWindow*>(view);
    return window ? window->safeAreaInsets() : QMargins();
}

// Keeps a bubble where it belongs in its view as the view changes size.
class ToastPlacer final : public QObject {
    Q_OBJECT

public:
    ToastPlacer(QWidget* bubble, UiLabel* label) : QObject(bubble), _bubble(bubble), _label(label) {
        bubble->parentWidget()->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _bubble->parentWidget() && event->type() == QEvent::Resize) place();
        return false;
    }

private:
    void place() {
        const QWidget* view = _bubble->parentWidget();
        const QRect safe = view->rect().marginsRemoved(SafeArea(view));
        // As wide as the text wants, at most up to the distance from both edges; long texts wrap.
        const int widest = std::max(0, safe.width() - 2 * Distance);
        const QFontMetrics metrics(_label->font());
        const int text = metrics
                             .boundingRect(QRect(0, 0, std::max(0, widest - 2 * Inset), 10000),
                                           Qt::TextWordWrap, _label->text())
                             .width();
        const int width = std::min(widest, text + 2 * Inset + 1);
        const int height = _bubble->heightForWidth(width);
        const int bottom = ClearAbove(view, safe.bottom() + 1 - Distance);
        _bubble->setGeometry(safe.center().x() - width / 2 + 1, bottom - height, width, height);
    }

    QWidget* _bubble;
    UiLabel* _label;
};

} // namespace

void KitToast(QWidget* view, const std::string& text) {
    if (!view) return;
    UiLabel* label = KitLabel(text, UiTextStyle::Subheadline, QColor(255, 255, 255));
    label->setAlignment(Qt::AlignHCenter);

    auto* bubble = new UiView(view);
    bubble->setObjectName("toast");
    bubble->setBackgroundColour(UiWhite(0.1, 0.9));
    bubble->setCornerRadius(12);
    bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A screen reader hears it as a notification, not as one more text of the screen.
    UiSetAccessibleRole(bubble, QAccessible::Notification);
    bubble->setAccessibleName(QString::fromStdString(text));
    KitFill(label, bubble, Inset);
    UiSetAlpha(bubble, 0);
    new ToastPlacer(bubble, label);
    bubble->show();
    bubble->raise();

    UiAnimateAlpha(bubble, 1, 0.2);
    KitAfter(
        [bubble = QPointer<QWidget>(bubble)] {
            if (!bubble) return;
            UiAnimateAlpha(bubble, 0, 0.3, [bubble] {
                if (bubble) UiDiscard(bubble);
            });
        },
        2.5);
}

#include "Toast.moc"
