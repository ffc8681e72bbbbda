#include "ui/Segmented.h"

#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {

QFont SegmentFont(bool selected) {
    return UiSystemFont(13, selected ? QFont::DemiBold : QFont::Medium);
}

} // namespace

UiSegmented::UiSegmented(std::vector<std::string> titles, QWidget* parent)
    : UiControl(parent), _titles(std::move(titles)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UiSegmented::setSelectedIndex(int index) {
    _selected = index >= 0 && index < static_cast<int>(_titles.size()) ? index : -1;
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
    update();
    // A copy runs: the action may rebuild the screen, which may replace it (takeOver).
    if (const auto changed = _changed) changed(index);
}

void UiSegmented::takeOver(UiControl& fresh) {
    UiControl::takeOver(fresh);
    auto& other = dynamic_cast<UiSegmented&>(fresh);
    if (_titles != other._titles) {
        _titles = other._titles;
        updateGeometry();
    }
    _changed = std::move(other._changed);
    if (_selected != other._selected) setSelectedIndex(other._selected);
}

void UiSegmented::touchUpInside(const QPoint& at) {
    for (int i = 0; i < static_cast<int>(_titles.size()); ++i) {
        if (segmentRect(i).contains(at)) {
            choose(i);
            break;
        }
    }
    UiControl::touchUpInside(at);
}

void UiSegmented::press() {
    const int n = static_cast<int>(_titles.size());
    if (!isEnabled() || n == 0) return;
    choose((_selected + 1) % n);
    UiControl::touchUpInside(segmentRect(_selected).center());
}

void UiSegmented::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0) return UiControl::keyPressEvent(event);
    const int next =
        std::clamp(std::max(_selected, 0) + step, 0, static_cast<int>(_titles.size()) - 1);
    if (isEnabled() && next != _selected) {
        choose(next);
        UiControl::touchUpInside(segmentRect(next).center());
    }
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
    for (int i = 0; i < n; ++i) {
        painter.setFont(SegmentFont(i == _selected));
        painter.setPen(isHighlighted() && i != _selected ? UiSecondaryLabel() : UiLabelColour());
        painter.drawText(segmentRect(i), Qt::AlignCenter | Qt::TextSingleLine,
                         QString::fromStdString(_titles[static_cast<std::size_t>(i)]));
    }
}
