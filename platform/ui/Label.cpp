#include "platform/ui/Label.h"

#include <QPainter>

UiLabel::UiLabel(const std::string& text, const QFont& font, const QColor& colour, QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    setTextColour(colour);
    setText(QString::fromStdString(text));
    setLines(0);
}

QColor UiLabel::textColour() const {
    return palette().color(QPalette::WindowText);
}

void UiLabel::setTextColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

void UiLabel::setLines(int lines, Qt::TextElideMode elide) {
    _lines = lines;
    _elide = elide;
    setWordWrap(lines != 1);
    updateGeometry();
    update();
}

QSize UiLabel::minimumSizeHint() const {
    // One shortened line may shrink to nothing but its height; a minimum width set on the label
    // still holds.
    if (_lines == 1) return QSize(minimumWidth(), QLabel::minimumSizeHint().height());
    return QLabel::minimumSizeHint();
}

void UiLabel::paintEvent(QPaintEvent* event) {
    const QRect box = contentsRect();
    // A wrapping text wider than the label in a single word would be cut mid-letter: it ends
    // on one line with an ellipsis instead.
    const bool fits = _lines == 1 ? fontMetrics().horizontalAdvance(text()) <= box.width()
                                  : QLabel::minimumSizeHint().width() <= width();
    if (fits) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(textColour());
    painter.setFont(font());
    painter.drawText(box, static_cast<int>(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), _elide, box.width()));
}

QString UiElided(const QFontMetrics& metrics, const QString& text, const QString& part, int room) {
    if (metrics.horizontalAdvance(text) <= room) return text;
    const qsizetype at = part.isEmpty() ? -1 : text.indexOf(part);
    if (at >= 0) {
        const QString before = text.left(at);
        const QString after = text.mid(at + part.size());
        const int left = room - metrics.horizontalAdvance(before + after);
        // Room for a few letters of the part at least, or it says nothing.
        if (left >= 4 * metrics.horizontalAdvance(QChar(0x2026)))
            return before + metrics.elidedText(part, Qt::ElideMiddle, left) + after;
    }
    return metrics.elidedText(text, Qt::ElideMiddle, room);
}
