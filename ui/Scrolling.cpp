#include "ui/Scrolling.h"

#include "platform/Queue.h"
#include "ui/Colours.h"
#include "ui/Control.h"

#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <algorithm>
#include <memory>

namespace {

constexpr int Thickness = 3;
constexpr int Inset = 3;       // from the area's trailing, top and bottom edges
constexpr double Linger = 0.6; // seconds the indicator stays after the content stops

// The indicator: a capsule whose length is the visible share of the content and whose place is
// the scrolled share.
class ScrollIndicator final : public QWidget {
    Q_OBJECT

public:
    explicit ScrollIndicator(QAbstractScrollArea* area) : QWidget(area), _area(area) {
        setObjectName("scrollIndicator");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        QScrollBar* bar = area->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this] { moved(); });
    }

    void moved() {
        QScrollBar* bar = _area->verticalScrollBar();
        const int range = bar->maximum() - bar->minimum();
        if (range <= 0) {
            hide();
            return;
        }
        const QRect box = _area->viewport()->geometry();
        const int track = box.height() - 2 * Inset;
        const double visible = static_cast<double>(bar->pageStep()) / (range + bar->pageStep());
        const int length = std::max(24, static_cast<int>(track * visible));
        const double share = static_cast<double>(bar->value() - bar->minimum()) / range;
        const int y = box.top() + Inset + static_cast<int>((track - length) * share);
        setGeometry(box.right() + 1 - Inset - Thickness, y, Thickness, length);
        show();
        raise();
        // Hidden once nothing has moved for a while.
        const int generation = ++_generation;
        Queue::Main().after(Linger, [self = QPointer<ScrollIndicator>(this), generation] {
            if (!self || self->_generation != generation) return;
            if (UiIsScrolling(self->_area)) {
                self->moved();
                return;
            }
            self->hide();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UiWithAlpha(UiLabelColour(), 0.35));
        painter.drawRoundedRect(QRectF(rect()), Thickness / 2.0, Thickness / 2.0);
    }

private:
    QAbstractScrollArea* _area;
    int _generation = 0;
};

// Follows the finger on the area, bouncing only along the axis its content scrolls on.
void GrabDrags(QAbstractScrollArea* area) {
    QWidget* viewport = area->viewport();
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    QScrollerProperties properties = scroller->scrollerProperties();
    // Only along the axis the content scrolls on, and only as far as a phone overshoots.
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, 0.2);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.1);
    scroller->setScrollerProperties(properties);
    UiLetTapsThrough(scroller);
}

bool Overflows(const QAbstractScrollArea* area) {
    const QScrollBar* down = area->verticalScrollBar();
    const QScrollBar* across = area->horizontalScrollBar();
    return down->maximum() > down->minimum() || across->maximum() > across->minimum();
}

} // namespace

void UiMakeDraggable(QAbstractScrollArea* area) {
    new ScrollIndicator(area);
    // Content that fits neither moves nor bounces, so the scroller, and Qt's gesture machinery
    // with it, is made the first time the content outgrows the area: most pages fit, the first
    // one shown included.
    if (Overflows(area)) return GrabDrags(area);
    auto grabbed = std::make_shared<bool>(false);
    const auto outgrown = [area, grabbed] {
        if (*grabbed || !Overflows(area)) return;
        *grabbed = true;
        GrabDrags(area);
    };
    QObject::connect(area->verticalScrollBar(), &QAbstractSlider::rangeChanged, area, outgrown);
    QObject::connect(area->horizontalScrollBar(), &QAbstractSlider::rangeChanged, area, outgrown);
}

void UiMakeDraggableSideways(QAbstractScrollArea* area) {
    QWidget* viewport = area->viewport();
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    QScrollerProperties properties = scroller->scrollerProperties();
    // Always bouncing sideways, as a short strip does on a phone; never up or down.
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);
    UiLetTapsThrough(scroller);
}

void UiLetTapsThrough(QScroller* scroller) {
    // A press reaches the control under the finger at once; once the finger moves far enough to
    // drag, the scroller takes over and the control is told the press went elsewhere (it lets go
    // without a tap). Holding the press back until the finger is still would need the scroller to
    // hand a short tap on later, and at a scale other than 1 Qt's scroller loses that tap.
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    scroller->setScrollerProperties(properties);
    // Qt's scroller keeps the rest of the touch from the control it pressed: the control lets go
    // itself, or it would look pressed until it is next rebuilt.
    QObject::connect(scroller, &QScroller::stateChanged, scroller,
                     [scroller](QScroller::State state) {
                         auto* target = qobject_cast<QWidget*>(scroller->target());
                         if (state != QScroller::Dragging || !target) return;
                         for (UiControl* control : target->findChildren<UiControl*>())
                             control->letGo();
                     });
}

bool UiIsScrolling(QAbstractScrollArea* area) {
    if (!QScroller::hasScroller(area->viewport())) return false;
    const QScroller::State state = QScroller::scroller(area->viewport())->state();
    return state == QScroller::Dragging || state == QScroller::Scrolling;
}

#include "Scrolling.moc"
