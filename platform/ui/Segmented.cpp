/*
 * Draws a row of equal segments, at most one of them selected, and turns a tap into a selection.
 * Painting and hit testing both use segmentRect(), so what is seen and what is tapped agree. A tap
 * on another segment calls _changed and then the control's own actions; setSelectedIndex() calls
 * neither.
 */
#include "platform/ui/Segmented.h"

#include "platform/ui/Colours.h"
#include "platform/ui/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace {

QFont SegmentFont(bool selected) {
    return UiSystemFont(13, selected ? QFont::DemiBold : QFont::Medium);
}

} // namespace

UiSegmented::UiSegmented(std::vector<std::string> titles, QWidget* parent)
    : UiControl(parent), _titles(std::move(titles)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QStringList names;
    for (const std::string& title : _titles)
        names << QString::fromStdString(title);
    setAccessibleName(names.join(QLatin1Char(' ')));
}

void UiSegmented::setSelectedIndex(int index) {
    // An index out of range clears the selection: with three titles, 3 becomes -1.
    _selected = index >= 0 && index < static_cast<int>(_titles.size()) ? index : -1;
    update();
}

// Each edge is computed from the full width, so rounding leaves no gaps: 100 across three segments
// gives 33, 33 and 34. At least one segment is assumed, which avoids dividing by zero.
QRect UiSegmented::segmentRect(int index) const {
    const int n = std::max<int>(1, static_cast<int>(_titles.size()));
    const int left = width() * index / n;
    const int right = width() * (index + 1) / n;
    return {left, 0, right - left, height()};
}

QSize UiSegmented::sizeHint() const {
    // Measured in the selected weight whatever is selected, so the size does not shift with the
    // selection. Three titles, the widest 40, need 3 * 68 = 204.
    const QFontMetrics metrics(SegmentFont(true));
    int widest = 0;
    for (const std::string& title : _titles)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(title)));
    // As tall as a finger is wide.
    return {static_cast<int>(_titles.size()) * (widest + 28), 44};
}

void UiSegmented::touchUpInside(const QPoint& at) {
    for (int i = 0; i < static_cast<int>(_titles.size()); ++i) {
        if (!segmentRect(i).contains(at) || i == _selected) continue;
        // Stored before the callback, so code that it runs already sees the new selection.
        _selected = i;
        update();
        if (_changed) _changed(i);
        break;
    }
    UiControl::touchUpInside(at);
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
        // A faint shadow, drawn first and one unit lower so that the pill covers all but its
        // bottom edge.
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
        // While the control is pressed, the titles that are not selected dim.
        painter.setPen(isHighlighted() && i != _selected ? UiSecondaryLabel() : UiLabelColour());
        painter.drawText(segmentRect(i), Qt::AlignCenter | Qt::TextSingleLine,
                         QString::fromStdString(_titles[static_cast<std::size_t>(i)]));
    }
}
