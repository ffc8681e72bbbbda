#include "kit/CodeView.h"

#include "qr/Layout.h"
#include "texts/Text.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double CornerRadius = 10; // points
// What a card and the page around it take from the page's height, so the code shows whole with
// some card around it; a short page (a landscape phone with its keyboard up) gives the code the
// room and keeps a tenth of its height for the card.
constexpr int PageMargin = 40;

int RoomOn(int page) {
    return page - 2 * std::min(PageMargin, page / 10);
}

bool Matches(int side, const std::vector<std::uint8_t>& dark) {
    return side >= 1 && static_cast<long long>(side) * side <= static_cast<long long>(dark.size());
}

} // namespace

CodeView::CodeView(int side, std::vector<std::uint8_t> dark, QWidget* parent)
    : QWidget(parent), _side(side), _dark(std::move(dark)) {
    // Not opaque: the rounded corners show what lies behind
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(QString::fromStdString(KitText("QR code")));
}

QSize CodeView::sizeHint() const {
    return {240, 240};
}

int CodeView::room() const {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            return RoomOn(area->viewport()->height());
    }
    return window() != this ? RoomOn(window()->height()) : QWIDGETSIZE_MAX;
}

int CodeView::heightForWidth(int width) const {
    return std::max(0, std::min(width, room()));
}

void CodeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page that changes height changes the room: follow it.
    QWidget* page = nullptr;
    for (QWidget* up = parentWidget(); up && !page; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) page = area->viewport();
    }
    if (!page) page = window();
    if (page == _page) return;
    if (_page) _page->removeEventFilter(this);
    _page = page;
    if (_page && _page != this) _page->installEventFilter(this);
    updateGeometry();
}

bool CodeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _page && event->type() == QEvent::Resize) updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void CodeView::paintEvent(QPaintEvent*) {
    // Drawn as one picture at the screen's pixel size, so modules land on whole pixels; a
    // square centred in what the view was given.
    QPainter painter(this);
    const int shown = side();
    painter.drawImage(QPointF((width() - shown) / 2, (height() - shown) / 2),
                      QrRender(_side, _dark, QSizeF(shown, shown), devicePixelRatioF()));
}

QImage QrRender(int side, const std::vector<std::uint8_t>& dark, QSizeF points, double scale) {
    if (!(scale >= 1)) scale = 1;
    const QSize pixels(std::max(0, static_cast<int>(std::ceil(points.width() * scale))),
                       std::max(0, static_cast<int>(std::ceil(points.height() * scale))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);

    // White, with rounded corners
    QPainterPath card;
    card.addRoundedRect(QRectF(QPointF(0, 0), points * scale), CornerRadius * scale,
                        CornerRadius * scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(card, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipPath(card);

    // The symbol, one rectangle a run of dark modules
    if (Matches(side, dark)) {
        const QrPlacement at = QrLayout(points.width(), points.height(), scale, side);
        for (int row = 0; row < side; ++row) {
            const std::uint8_t* line = dark.data() + static_cast<std::size_t>(row) * side;
            for (int first = 0; first < side;) {
                if (!line[first]) {
                    ++first;
                    continue;
                }
                int end = first + 1;
                while (end < side && line[end])
                    ++end;
                painter.fillRect(at.x + first * at.module, at.y + row * at.module,
                                 (end - first) * at.module, at.module, Qt::black);
                first = end;
            }
        }
    }
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}
