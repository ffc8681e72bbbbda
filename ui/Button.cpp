/*
 * Sizes and paints a button from one Configuration, with layout and painting sharing the same
 * arithmetic. sizeHint measures the title on one line; heightForWidth and paintEvent both break it
 * through wrapped, given the room left beside the symbol, so the height promised to a layout
 * matches the lines drawn. The caches _advances and _hint hold only for the current configuration,
 * so takeOver, which replaces it, must drop both.
 */
#include "ui/Button.h"

#include "ui/Symbols.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

UiButton::UiButton(Configuration configuration, QWidget* parent)
    : UiControl(parent), _configuration(std::move(configuration)) {
    setFont(_configuration.font);
    setAccessibleName(QString::fromStdString(_configuration.title));
    QSizePolicy policy(QSizePolicy::Preferred,
                       _configuration.lines > 1 ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    policy.setHeightForWidth(_configuration.lines > 1);
    setSizePolicy(policy);
}

// The cast is unchecked, so fresh must be a UiButton. Its actions are taken before the comparison,
// because an equal configuration can still come with different actions.
void UiButton::takeOver(QWidget& fresh) {
    takeActions(static_cast<UiButton&>(fresh));
    const auto& other = static_cast<const UiButton&>(fresh)._configuration;
    if (other == _configuration) return;
    _configuration = other;
    // Both caches were measured with the old title and font, so they go before updateGeometry
    // makes the layout ask for sizes again.
    _advances.clear();
    _hint.reset();
    setFont(_configuration.font);
    updateGeometry();
    update();
}

int UiButton::titleRoom(int width) const {
    const Configuration& c = _configuration;
    const int side = c.symbol.empty() ? 0 : UiSymbolSide(c.symbolPoints);
    const int gap = side > 0 && !c.title.empty() ? c.imagePadding : 0;
    // With width 200, side insets of 16, a symbol side of 20 and padding 8, the title gets 200 -
    // 32 - 28 = 140. Never negative.
    return std::max(0, width - c.insets.left() - c.insets.right() - side - gap);
}

int UiButton::advance(const QString& text) const {
    auto found = _advances.constFind(text);
    if (found == _advances.constEnd())
        found = _advances.insert(text, QFontMetrics(_configuration.font).horizontalAdvance(text));
    return *found;
}

// Fills lines greedily. With room 100, words 60, 50 and 30 wide and a space of 5, the second word
// would reach 115 and starts a new line, and the third joins it at 85. Empty parts are skipped, so
// an empty title gives no lines.
QStringList UiButton::wrapped(int room) const {
    const QStringList words =
        QString::fromStdString(_configuration.title).split(' ', Qt::SkipEmptyParts);
    QStringList lines;
    for (const QString& word : words) {
        if (!lines.isEmpty() && advance(lines.back() + ' ' + word) <= room) {
            lines.back() += ' ' + word;
            continue;
        }
        // A word that cannot fit even alone rules out wrapping; the callers then fall back to one
        // line.
        if (advance(word) > room) return {};
        lines.push_back(word);
    }
    if (lines.size() > _configuration.lines) return {};
    return lines;
}

int UiButton::heightForWidth(int width) const {
    const Configuration& c = _configuration;
    const QStringList lines = wrapped(titleRoom(width));
    if (lines.size() < 2) return sizeHint().height();
    const int text = QFontMetrics(c.font).lineSpacing() * static_cast<int>(lines.size());
    // Three lines at a spacing of 20 with insets of 10 above and below need 80, which wins over a
    // minimum height of 44.
    return std::max(c.minimumHeight, text + c.insets.top() + c.insets.bottom());
}

QSize UiButton::sizeHint() const {
    if (_hint) return *_hint;
    const Configuration& c = _configuration;
    const QFontMetricsF metrics(c.font);
    int width = 0;
    int height = 0;
    if (!c.title.empty()) {
        // Whole pixels up, so the title never finds itself a fraction short.
        width = static_cast<int>(
                    std::ceil(metrics.horizontalAdvance(QString::fromStdString(c.title)))) +
                1;
        height = static_cast<int>(std::ceil(metrics.height()));
    }
    if (!c.symbol.empty()) {
        const int side = UiSymbolSide(c.symbolPoints);
        width += side + (c.title.empty() ? 0 : c.imagePadding);
        // Symbol and title stand side by side: their widths add up, but only the taller one counts
        // for the height.
        height = std::max(height, side);
    }
    width += c.insets.left() + c.insets.right();
    height += c.insets.top() + c.insets.bottom();
    _hint = QSize(width, std::max(height, c.minimumHeight));
    return *_hint;
}

QSize UiButton::minimumSizeHint() const {
    // A long title is shortened rather than widening its row beyond the screen.
    const Configuration& c = _configuration;
    // A hint 180 wide with side insets of 16 may shrink to 32 + 44 = 76; a hint already narrower
    // than that stays whole.
    return {std::min(sizeHint().width(), c.insets.left() + c.insets.right() + 44),
            sizeHint().height()};
}

void UiButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    UiControl::changeEvent(event);
}

void UiButton::paintEvent(QPaintEvent*) {
    const Configuration& c = _configuration;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (c.background.isValid() && c.background.alpha() > 0) {
        // The radius stops at half the shorter side: 30 on a box of 100 by 40 becomes 20, giving
        // round ends.
        const double r = std::min({c.cornerRadius, box.width() / 2, box.height() / 2});
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.background);
        painter.drawRoundedRect(box, r, r);
    }

    QColor ink = c.foreground;
    if (!isEnabled()) {
        // Scaling the alpha keeps a translucent foreground in proportion: 0.8 becomes 0.28.
        // Disabled takes precedence over highlighted, and the background is not dimmed.
        ink.setAlphaF(ink.alphaF() * 0.35f);
    } else if (isHighlighted()) {
        ink.setAlphaF(ink.alphaF() * 0.5f);
    }

    // Lay the symbol and the title out as one centred line within the insets.
    const QRect inner = rect().marginsRemoved(c.insets);
    const QFontMetrics metrics(c.font);
    const int side = c.symbol.empty() ? 0 : UiSymbolSide(c.symbolPoints);
    const int gap = side > 0 && !c.title.empty() ? c.imagePadding : 0;
    const int room = std::max(0, inner.width() - side - gap);
    // Too long for one line: on as many as it may, between words, before it is shortened.
    if (c.lines > 1 && advance(QString::fromStdString(c.title)) > room) {
        const QStringList lines = wrapped(room);
        if (lines.size() > 1) {
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, advance(line));
            // Symbol, gap and widest line are centred as one block; when they are too wide, the
            // block starts at the left inset.
            int x = inner.left() + std::max(0, (inner.width() - side - gap - widest) / 2);
            if (side > 0) {
                const QPixmap pixmap =
                    UiSymbolPixmap(c.symbol, c.symbolPoints, ink, devicePixelRatioF());
                // QRect's centre rounds down: for a height of 40 from 0 it is 19, so 1 is added to
                // reach the true middle.
                painter.drawPixmap(QPointF(x, inner.center().y() + 1 - side / 2.0), pixmap);
                x += side + gap;
            }
            painter.setFont(c.font);
            painter.setPen(ink);
            painter.drawText(QRect(x, inner.top(), widest + 1, inner.height()),
                             Qt::AlignHCenter | Qt::AlignVCenter, lines.join('\n'));
            return;
        }
    }
    const QString title = metrics.elidedText(QString::fromStdString(c.title), Qt::ElideRight, room);
    // Measured after shortening, so what is really shown gets centred.
    const int width = side + gap + metrics.horizontalAdvance(title);
    int x = inner.left() + std::max(0, (inner.width() - width) / 2);
    if (side > 0) {
        const QPixmap pixmap = UiSymbolPixmap(c.symbol, c.symbolPoints, ink, devicePixelRatioF());
        painter.drawPixmap(QPointF(x, inner.center().y() + 1 - side / 2.0), pixmap);
        x += side + gap;
    }
    if (!title.isEmpty()) {
        painter.setFont(c.font);
        painter.setPen(ink);
        // QRect's right() is the last pixel inside, so 1 is added to keep the full remaining
        // width.
        painter.drawText(QRect(x, inner.top(), inner.right() - x + 1, inner.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    }
}
