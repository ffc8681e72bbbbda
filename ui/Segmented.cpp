#include "ui/Segmented.h"

#include "ui/Accessibility.h"
#include "ui/Colours.h"
#include "ui/Control.h"
#include "ui/Focus.h"
#include "ui/Fonts.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace {

QFont SegmentFont(bool selected) {
    return UiSystemFont(13, selected ? QFont::DemiBold : QFont::Medium);
}

// One segment: its title, bolder when selected, dimmed under a finger unless selected. The
// control behind draws the capsule and the raised segment.
class Segment final : public UiControl, public UiReusableView<Segment> {
    Q_OBJECT

public:
    Segment(const std::string& title, QWidget* parent) : UiControl(parent) {
        setCheckable(true);
        // The control as a whole takes the keyboard's focus.
        setFocusPolicy(Qt::NoFocus);
        setTitle(title);
        UiSetAccessibleRole(this, QAccessible::Button);
    }

    void setTitle(const std::string& title) {
        setAccessibleName(QString::fromStdString(title));
        update();
    }

    // Reuse (ui/Reusable.h): its title, its accessibility label; the control takes the selection.
    void takeOver(QWidget& fresh) override {
        takeActions(static_cast<Segment&>(fresh));
        if (accessibleName() != fresh.accessibleName()) {
            setAccessibleName(fresh.accessibleName());
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(SegmentFont(isChecked()));
        painter.setPen(isHighlighted() && !isChecked() ? UiSecondaryLabel() : UiLabelColour());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, accessibleName());
    }
};

} // namespace

UiSegmented::UiSegmented(std::vector<std::string> titles, QWidget* parent)
    : QWidget(parent), _titles(std::move(titles)), _group(new QButtonGroup(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    UiSetAccessibleRole(this, QAccessible::Grouping);
    for (int i = 0; i < static_cast<int>(_titles.size()); ++i)
        _group->addButton(new Segment(_titles[static_cast<std::size_t>(i)], this), i);
    connect(_group, &QButtonGroup::idClicked, this, &UiSegmented::choose);
    // A segment pressed while another is selected: the hairlines beside it stay as they are.
    connect(_group, &QButtonGroup::idToggled, this, [this] { update(); });
}

QAbstractButton* UiSegmented::segment(int index) const {
    return _group->button(index);
}

void UiSegmented::setSelectedIndex(int index) {
    _selected = index >= 0 && index < static_cast<int>(_titles.size()) ? index : -1;
    showSelection();
}

void UiSegmented::showSelection() {
    // An exclusive group keeps one button checked: none is checked with the group open.
    _group->setExclusive(false);
    for (QAbstractButton* button : _group->buttons())
        button->setChecked(_group->id(button) == _selected);
    _group->setExclusive(true);
    update();
}

QRect UiSegmented::segmentRect(int index) const {
    const int n = std::max<int>(1, static_cast<int>(_titles.size()));
    const int left = width() * index / n;
    const int right = width() * (index + 1) / n;
    return {left, 0, right - left, height()};
}

QSize UiSegmented::sizeHint() const {
    const QFontMetrics metrics(SegmentFont(true));
    int widest = 0;
    for (const std::string& title : _titles)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(title)));
    // As tall as a finger is wide.
    return {static_cast<int>(_titles.size()) * (widest + 28), 44};
}

void UiSegmented::choose(int index) {
    if (index < 0 || index >= static_cast<int>(_titles.size()) || index == _selected) return;
    _selected = index;
    showSelection();
    // A copy runs: the action may rebuild the screen, which may replace it (takeOver).
    if (const auto changed = _changed) changed(index);
}

bool UiSegmented::sameKind(const QWidget& fresh) const {
    return _titles.size() == static_cast<const UiSegmented&>(fresh)._titles.size();
}

void UiSegmented::takeOver(QWidget& fresh) {
    // The segments take their titles on their own.
    auto& other = static_cast<UiSegmented&>(fresh);
    if (_titles != other._titles) {
        _titles = other._titles;
        updateGeometry();
    }
    _changed = std::move(other._changed);
    if (_selected != other._selected) setSelectedIndex(other._selected);
}

void UiSegmented::keyPressEvent(QKeyEvent* event) {
    const int n = static_cast<int>(_titles.size());
    int next = -1;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = event->key() == Qt::Key_Left ? -1 : 1;
        next = std::clamp(std::max(_selected, 0) + step, 0, n - 1);
        break;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        next = n > 0 ? (_selected + 1) % n : -1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // As a tap on the segment: its own press, then the choice.
    if (isEnabled() && next >= 0 && next != _selected) segment(next)->click();
}

void UiSegmented::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    UiShowFocusRing(this);
}

void UiSegmented::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    UiShowFocusRing(this);
}

void UiSegmented::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QAbstractButton* button : _group->buttons())
        button->setGeometry(segmentRect(_group->id(button)));
}

void UiSegmented::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UiTertiaryFill());
    painter.drawRoundedRect(QRectF(rect()), 9, 9);
    const int n = static_cast<int>(_titles.size());
    if (_selected >= 0) {
        const QRectF pill = QRectF(segmentRect(_selected)).adjusted(2, 2, -2, -2);
        painter.setBrush(QColor(0, 0, 0, 18));
        painter.drawRoundedRect(pill.translated(0, 1), 7, 7);
        painter.setBrush(UiCurrentAppearance() == UiAppearance::Dark ? QColor(99, 99, 102)
                                                                     : QColor(Qt::white));
        painter.drawRoundedRect(pill, 7, 7);
    }
    // Hairlines between segments that are not next to the selected one.
    painter.setPen(QPen(UiSeparator(), 1));
    for (int i = 1; i < n; ++i) {
        if (i == _selected || i - 1 == _selected) continue;
        const int x = segmentRect(i).left();
        painter.drawLine(QLineF(x, 8, x, height() - 8));
    }
}

#include "Segmented.moc"
