#include "ui/Label.h"

#include <QHash>
#include <QPainter>
#include <array>

namespace {

// Everything QLabel's measuring of a plain text reads, and the width asked about.
struct LabelMeasure {
    QString text;
    QString font;
    std::array<int, 11> settings;
    int width;

    bool operator==(const LabelMeasure&) const = default;
};

size_t qHash(const LabelMeasure& measure, size_t seed = 0) {
    seed = qHashMulti(seed, measure.text, measure.font, measure.width);
    for (const int setting : measure.settings)
        seed = qHashMulti(seed, setting);
    return seed;
}

// A size hint and a minimum size hint (width -1), or a height in `hint` (width 0 and up).
struct LabelFigures {
    QSize hint;
    QSize minimum;
};

constexpr QChar NonBreakingHyphen(0x2011);

// The text to show: a line must not break inside "e-bike" or "e-scooter" (or their capitals).
QString Unbroken(QString text) {
    for (qsizetype at = text.indexOf(QLatin1String("-")); at > 0;
         at = text.indexOf(QLatin1Char('-'), at + 1)) {
        const QChar e = text[at - 1];
        const bool word = at == 1 || !text[at - 2].isLetterOrNumber();
        const QStringView rest = QStringView(text).mid(at + 1);
        if (word && (e == QLatin1Char('e') || e == QLatin1Char('E')) &&
            (rest.startsWith(QLatin1String("bike"), Qt::CaseInsensitive) ||
             rest.startsWith(QLatin1String("scooter"), Qt::CaseInsensitive)))
            text[at] = NonBreakingHyphen;
    }
    return text;
}

// Beyond this many, the kept figures start again: texts come and go with the gateways.
constexpr qsizetype MostMeasuresKept = 4096;

QHash<LabelMeasure, LabelFigures>& KeptMeasures() {
    static QHash<LabelMeasure, LabelFigures> kept;
    return kept;
}

} // namespace

UiLabel::UiLabel(const std::string& text, const QFont& font, const QColor& colour, QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    setTextColour(colour);
    setTextString(text);
    setLines(0);
}

std::string UiLabel::textString() const {
    return QString(text()).replace(NonBreakingHyphen, u'-').toStdString();
}

void UiLabel::setTextString(const std::string& text) {
    const QString written = QString::fromStdString(text);
    const QString shown = Unbroken(written);
    setText(shown);
    // A screen reader reads it as written; an empty name reads the text itself.
    setAccessibleName(shown == written ? QString() : written);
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

QSize UiLabel::measured(int width, bool minimum) const {
    // A label with a buddy underlines its shortcut, which the kept figures know nothing of.
    if (buddy()) {
        if (width >= 0) return {0, QLabel::heightForWidth(width)};
        return minimum ? QLabel::minimumSizeHint() : QLabel::sizeHint();
    }
    ensurePolished();
    const QMargins margins = contentsMargins();
    const LabelMeasure key{text(),
                           font().key(),
                           {static_cast<int>(alignment()), wordWrap(), margin(), indent(),
                            frameWidth(), margins.left(), margins.top(), margins.right(),
                            margins.bottom(), maximumWidth(), layoutDirection()},
                           width < 0 ? -1 : width};
    QHash<LabelMeasure, LabelFigures>& kept = KeptMeasures();
    auto found = kept.constFind(key);
    if (found == kept.constEnd()) {
        if (kept.size() >= MostMeasuresKept) kept.clear();
        LabelFigures figures;
        if (width >= 0) {
            figures.hint = QSize(0, QLabel::heightForWidth(width));
        } else {
            // Qt works both hints out together, the minimum first.
            figures.minimum = QLabel::minimumSizeHint();
            figures.hint = QLabel::sizeHint();
        }
        found = kept.insert(key, figures);
    }
    return width >= 0 || !minimum ? found->hint : found->minimum;
}

QSize UiLabel::sizeHint() const {
    return measured(-1);
}

QSize UiLabel::minimumSizeHint() const {
    // One shortened line may shrink to nothing but its height; a minimum width set on the label
    // still holds.
    if (_lines == 1) return QSize(minimumWidth(), measured(-1, true).height());
    return measured(-1, true);
}

int UiLabel::heightForWidth(int width) const {
    if (!hasHeightForWidth() || width < 0) return QLabel::heightForWidth(width);
    return measured(width).height();
}

void UiLabel::paintEvent(QPaintEvent* event) {
    const QRect box = contentsRect();
    // A wrapping text wider than the label in a single word would be cut mid-letter: it ends
    // on one line with an ellipsis instead.
    const bool fits = _lines == 1 ? fontMetrics().horizontalAdvance(text()) <= box.width()
                                  : measured(-1, true).width() <= width();
    if (fits) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(textColour());
    painter.setFont(font());
    painter.drawText(box, static_cast<int>(alignment()) | Qt::TextSingleLine, shownText());
}

QString UiLabel::shownText() const {
    return fontMetrics().elidedText(text(), _elide, contentsRect().width());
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

bool UiLabel::sameKind(const QWidget& fresh) const {
    const auto& other = static_cast<const UiLabel&>(fresh);
    return font() == other.font() && _lines == other._lines && _elide == other._elide &&
           wordWrap() == other.wordWrap() && alignment() == other.alignment();
}

void UiLabel::takeOver(QWidget& fresh) {
    const auto& other = static_cast<const UiLabel&>(fresh);
    if (text() != other.text()) {
        setText(other.text());
        setAccessibleName(other.accessibleName());
    }
    if (textColour() != other.textColour()) setTextColour(other.textColour());
}
