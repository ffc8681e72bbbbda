#include "kit/Row.h"

#include "kit/Ink.h"
#include "kit/Views.h"
#include "ui/Colours.h"
#include "ui/ImageView.h"
#include "ui/Segmented.h"

#include <QPointer>
#include <algorithm>

namespace {

// What a row's view is made of, kept with the view so that another row can be shown in it.
class RowParts final : public QObject {
    Q_OBJECT

public:
    explicit RowParts(QObject* row) : QObject(row) { setObjectName("rowParts"); }

    std::optional<std::string> symbol;
    bool bold = false;
    bool arrow = false;
    QPointer<UiView> square;
    QPointer<UiImageView> glyph;
    QPointer<UiLabel> title;
    QPointer<UiLabel> subtitle;
    QPointer<UiLabel> value;
    QPointer<QWidget> trail;
};

// The least width a row's title keeps beside a value: all of a title of a few words (up to about
// a third of a phone's row), else its longest word, within 40 to that third.
int TitleRoom(const UiLabel* title) {
    constexpr int Third = 120;
    const QFontMetrics metrics(title->font());
    const int whole = metrics.horizontalAdvance(title->text()) + 1;
    if (whole <= Third) return whole;
    int longest = 0;
    for (const QString& word : title->text().split(' ', Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word) + 1);
    return std::clamp(longest, 40, Third);
}

void SetText(UiLabel* label, const std::string& text) {
    // The label keeps what it measured when the text stays.
    const QString shown = QString::fromStdString(text);
    if (label->text() != shown) label->setText(shown);
}

void SetColour(UiLabel* label, const QColor& colour) {
    if (label->textColour() != colour) label->setTextColour(colour);
}

} // namespace

Row::Trail::~Trail() {
    if (view && !view->parent()) delete view;
}

Row& Row::title(const std::string& text) {
    _title = text;
    return *this;
}

Row& Row::titleColour(const QColor& colour) {
    _titleColour = colour;
    return *this;
}

Row& Row::subtitle(const std::string& text) {
    _subtitle = text;
    return *this;
}

Row& Row::value(const std::string& text) {
    _value = text;
    return *this;
}

Row& Row::trail(QWidget* view) {
    _trail = view ? std::make_shared<Trail>(view) : nullptr;
    return *this;
}

Row& Row::icon(const std::string& symbol, const QColor& colour) {
    _symbol = symbol;
    _iconColour = colour;
    return *this;
}

Row& Row::bold() {
    _bold = true;
    return *this;
}

Row& Row::keepEnd() {
    _keepEnd = true;
    return *this;
}

Row& Row::arrow() {
    _arrow = true;
    return *this;
}

QWidget* Row::content() const {
    UiStack* row = KitHStack({}, 12);
    row->setLayoutMargins(QMargins(16, 11, 16, 11));
    row->setMinimumHeight(52);
    auto* parts = new RowParts(row);
    parts->symbol = _symbol;
    parts->bold = _bold;
    parts->arrow = _arrow;

    // 1. The icon square, filled with the icon colour, the symbol in its ink.
    if (_symbol) {
        const QColor fill = _iconColour.isValid() ? _iconColour : UiSystemGray();
        auto* square = new UiView;
        square->setObjectName("icon");
        square->setBackgroundColour(fill);
        square->setCornerRadius(7);
        KitSize(square, 30, 30);
        auto* symbol = new UiImageView(KitSymbol(*_symbol, 13), KitInkOn(fill));
        KitFill(symbol, square, 0);
        row->addArrangedSubview(square);
        parts->square = square;
        parts->glyph = symbol;
    }

    // 2. The text column: always there; it gives way first and takes the room left.
    const std::string title = _title.value_or(std::string());
    // A title in a colour (the tint, red) reads on every ground as any text does.
    const QColor titleColour =
        _titleColour.isValid() ? UiReadableEverywhere(_titleColour) : UiLabelColour();
    UiLabel* titleLabel = _bold ? KitBoldLabel(title, UiTextStyle::Body, titleColour)
                                : KitLabel(title, UiTextStyle::Body, titleColour);
    if (_keepEnd) titleLabel->setLines(1, Qt::ElideMiddle);
    UiStack* texts = KitVStack({titleLabel}, 2);
    parts->title = titleLabel;
    if (_subtitle && !_subtitle->empty()) {
        parts->subtitle = KitLabel(*_subtitle, UiTextStyle::Footnote, UiSecondaryLabel());
        texts->addArrangedSubview(parts->subtitle);
    }
    QSizePolicy textPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    textPolicy.setHorizontalStretch(1);
    textPolicy.setHeightForWidth(true);
    texts->setSizePolicy(textPolicy);
    // A value gives way before the title: a short title stays whole, a long one keeps room for
    // its longest word (or a good part of it) and wraps. Beside a trail (a chip, a control) the
    // title gives way instead; the chevron keeps its width.
    const bool hasValue = _value && !_value->empty();
    texts->setMinimumWidth(hasValue ? TitleRoom(titleLabel) : 1);
    row->addArrangedSubview(texts);

    // 3. The value: one line, right-aligned, shortened in its middle when too long.
    if (_value && !_value->empty()) {
        UiLabel* value = KitLabel(*_value, UiTextStyle::Body, UiSecondaryLabel());
        value->setObjectName("value");
        value->setLines(1, Qt::ElideMiddle);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(44);
        value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        row->addArrangedSubview(value);
        parts->value = value;
    }

    // 4. The trail keeps its natural width.
    if (_trail && _trail->view) {
        QWidget* trail = _trail->view;
        trail->setSizePolicy(QSizePolicy::Fixed, trail->sizePolicy().verticalPolicy());
        row->addArrangedSubview(trail);
        parts->trail = trail;
    }

    // 5. The chevron.
    if (_arrow) {
        auto* chevron = new UiImageView(KitSymbol("chevron.right", 12), UiTertiaryLabel());
        chevron->setObjectName("arrow");
        chevron->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addArrangedSubview(chevron);
    }
    return row;
}

QWidget* Row::view(std::function<void()> action) const {
    QWidget* bare = content();
    const bool controlTrail = _trail && (qobject_cast<UiControl*>(_trail->view.data()) ||
                                         qobject_cast<UiSegmented*>(_trail->view.data()));
    if (!action || controlTrail) return bare;
    KitTapControl* control = KitOnTap(bare, std::move(action));
    control->setAccessibleName(QString::fromStdString(_title.value_or(std::string())));
    return control;
}

UiTableCell* Row::cell() const {
    auto* cell = new UiTableCell;
    KitFill(content(), cell->contentView(), 0);
    return cell;
}

bool Row::update(UiTableCell* cell) const {
    auto* parts = cell ? cell->contentView()->findChild<RowParts*>("rowParts") : nullptr;
    if (!parts || !parts->title) return false;
    // The same shape: the same parts, symbol, boldness and chevron, and the same trail.
    const bool hasSubtitle = _subtitle && !_subtitle->empty();
    const bool hasValue = _value && !_value->empty();
    QWidget* trail = _trail ? _trail->view.data() : nullptr;
    auto same = [](const QWidget* a, const QWidget* b) {
        if (!a || !b) return a == b;
        const QVariant key = a->property(RowSameAs);
        return key.isValid() && key == b->property(RowSameAs);
    };
    if (parts->symbol != _symbol || parts->bold != _bold || parts->arrow != _arrow ||
        !parts->subtitle != !hasSubtitle || !parts->value != !hasValue ||
        !same(parts->trail, trail) || (parts->title->lines() == 1) != _keepEnd)
        return false;

    if (_symbol && parts->square && parts->glyph) {
        const QColor fill = _iconColour.isValid() ? _iconColour : UiSystemGray();
        if (parts->square->backgroundColour() != fill) {
            parts->square->setBackgroundColour(fill);
            parts->glyph->setTint(KitInkOn(fill));
        }
    }
    SetText(parts->title, _title.value_or(std::string()));
    if (QWidget* texts = parts->title->parentWidget())
        texts->setMinimumWidth(hasValue ? TitleRoom(parts->title) : 1);
    SetColour(parts->title,
              _titleColour.isValid() ? UiReadableEverywhere(_titleColour) : UiLabelColour());
    if (hasSubtitle) SetText(parts->subtitle, *_subtitle);
    if (hasValue) SetText(parts->value, *_value);
    return true;
}

#include "Row.moc"
