#include "kit/Parts.h"

#include "kit/Ink.h"
#include "kit/Row.h"
#include "texts/Text.h"
#include "ui/Application.h"
#include "ui/Colours.h"
#include "ui/ImageView.h"
#include "ui/Reusable.h"
#include "ui/View.h"

#include <QBoxLayout>
#include <QPainter>
#include <cmath>

namespace {

// Margins and spacings take whole numbers, so fractions are rounded to the nearest, halves away
// from zero: 2.5 gives 3 and 2.4 gives 2.
int Points(double value) {
    return static_cast<int>(std::lround(value));
}

// The hairline between the rows of a card, from 16 points in to the trailing edge.
class Separator final : public QWidget, public UiReusableView<Separator> {
    Q_OBJECT

public:
    Separator() {
        setObjectName("separator");
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Reuse (ui/Reusable.h): it draws from nothing but its size.
    void takeOver(QWidget&) override {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        UiDrawSeparator(painter, 16, width(), 0.25);
    }
};

} // namespace

QColor PartsTint() {
    const UiWindow* window = UiAppWindow();
    return window ? window->tint() : UiSystemBlue();
}

std::string PartsIcon(const std::optional<std::string>& kind) {
    // An optional without a value is unequal to any text, so no kind needs no check of its own and
    // falls to the bicycle.
    return kind == "scooter" ? "scooter" : "bicycle";
}

std::string PartsKindName(const std::optional<std::string>& kind) {
    return kind == "scooter" ? KitText("e-scooter") : KitText("e-bike");
}

void PartsGap(UiStack* stack, double space) {
    if (!stack) return;
    const std::vector<QWidget*> views = stack->arrangedSubviews();
    if (views.empty()) return;
    // The space belongs to the view that is last at the time of the call. Call it after adding the
    // view above the gap and before adding the one below.
    stack->setCustomSpacing(Points(space), views.back());
}

QWidget* Inset(QWidget* view, double top, double bottom) {
    UiStack* holder = KitVStack({view}, 0);
    holder->setLayoutMargins(QMargins(16, Points(top), 16, Points(bottom)));
    return holder;
}

QWidget* PartsHeading(const std::string& text) {
    return Inset(KitBoldLabel(text, UiTextStyle::Title3), 28, 10);
}

QWidget* PartsNote(const std::string& text) {
    return Inset(KitLabel(text, UiTextStyle::Footnote, UiSecondaryLabel()), 8, 0);
}

QWidget* PartsChip(const std::string& text, const QColor& colour) {
    // The text in the chip's colour, deepened until it reads on the chip's faint ground.
    const QColor ground = UiOver(UiWithAlpha(colour, 0.15), UiSecondaryGroupedBackground());
    UiLabel* label = KitBoldLabel(text, UiTextStyle::Subheadline, UiReadable(colour, ground));
    label->setLines(1);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* capsule = new UiView;
    capsule->setObjectName("chip");
    // Joins the text and the colour with its alpha, so the mark changes when either does: "Open"
    // in opaque red gives "Open#ffff0000".
    capsule->setProperty(RowSameAs, QString::fromStdString(text) + colour.name(QColor::HexArgb));
    capsule->setBackgroundColour(UiWithAlpha(colour, 0.15));
    // Half of the minimum height of 28, which makes the ends of a chip of that height full half
    // circles.
    capsule->setCornerRadius(14);
    // The text with 5 above and below, the chip at least 28 high; measured as it is laid out, not
    // as it is made: a chip made on a refresh often only hands its text to the one on show.
    auto* row = new QHBoxLayout(capsule);
    row->setContentsMargins(12, 5, 12, 5);
    row->addWidget(label, 0, Qt::AlignVCenter);
    capsule->setMinimumHeight(28);
    capsule->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return capsule;
}

QWidget* PartsBadge(const std::string& symbol, const QColor& background, const QColor& ink,
                    double size) {
    auto* circle = new UiView;
    circle->setObjectName("badge");
    circle->setBackgroundColour(background);
    // Half the side turns the square into a circle. A size of 60 gives a radius of 30 and a symbol
    // of 24 points; a size of 40 gives 20 and 16.
    circle->setCornerRadius(size / 2);
    KitSize(circle, size, size);
    KitFill(new UiImageView(KitSymbol(symbol, 0.4 * size), ink), circle, 0);
    return circle;
}

QWidget* PartsHero(const std::string& symbol, const QColor& colour, const std::string& title,
                   const std::string& subtitle) {
    UiStack* texts = KitVStack({KitBoldLabel(title, UiTextStyle::Title1)}, 2);
    // An empty subtitle adds no label, so a hero that gains or loses its subtitle has another
    // shape and is not reused.
    if (!subtitle.empty())
        texts->addArrangedSubview(KitLabel(subtitle, UiTextStyle::Subheadline, UiSecondaryLabel()));
    QSizePolicy wide(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stretch gives the texts the width the badge leaves, and height for width lets wrapped
    // lines ask for the height they need at that width.
    wide.setHorizontalStretch(1);
    wide.setHeightForWidth(true);
    texts->setSizePolicy(wide);
    UiStack* hero =
        KitHStack({PartsBadge(symbol, UiWithAlpha(colour, 0.16), colour, 60), texts}, 14);
    hero->setObjectName("hero");
    return hero;
}

QWidget* PartsTile(const std::string& symbol, const std::string& title, bool prominent,
                   std::function<void()> action, const std::vector<std::string>& notes) {
    const QColor tint = PartsTint();
    const QColor ink = KitInkOn(tint);
    const QColor ground = prominent ? tint : UiTertiaryFill();
    QWidget* badge = prominent ? PartsBadge(symbol, UiWithAlpha(ink, 0.2), ink, 40)
                               : PartsBadge(symbol, UiWithAlpha(tint, 0.16), tint, 40);
    UiLabel* label = KitBoldLabel(title, UiTextStyle::Headline, prominent ? ink : UiLabelColour());
    UiStack* words = KitVStack({label}, 2);
    words->setAlignment(UiStack::Alignment::Leading);
    std::string description;
    for (const std::string& note : notes) {
        words->addArrangedSubview(KitLabel(note, UiTextStyle::Footnote,
                                           prominent ? UiWithAlpha(ink, 0.8) : UiSecondaryLabel()));
        description += (description.empty() ? "" : ", ") + note;
    }
    UiStack* stack = KitVStack({badge, words}, 22);
    stack->setAlignment(UiStack::Alignment::Leading);
    stack->setLayoutMargins(QMargins(14, 14, 14, 14));
    auto* tile = new UiView;
    tile->setObjectName("tile");
    tile->setBackgroundColour(ground);
    tile->setCornerRadius(22);
    KitFill(stack, tile, 0);
    KitTapControl* control = KitOnTap(tile, std::move(action));
    control->setAccessibleName(QString::fromStdString(title));
    if (!description.empty())
        control->setAccessibleDescription(QString::fromStdString(description));
    return control;
}

QWidget* PartsPair(QWidget* first, QWidget* second) {
    UiStack* pair = KitHStack({}, 8);
    pair->setAlignment(UiStack::Alignment::Fill);
    pair->setDistribution(UiStack::Distribution::FillEqually);
    pair->addArrangedSubview(first);
    pair->addArrangedSubview(second);
    return pair;
}

QWidget* PartsPanel(const std::vector<QWidget*>& views, double inset, double spacing) {
    return KitPanel(KitVStack(views, spacing), PartsCard, inset);
}

QWidget* PartsPrompt(const std::string& title, const std::optional<std::string>& text,
                     QWidget* control) {
    UiStack* stack = KitVStack({KitBoldLabel(title, UiTextStyle::Title3)}, 6);
    // Only a missing text is left out; an empty one still adds a label, unlike the hero's
    // subtitle.
    if (text) stack->addArrangedSubview(KitLabel(*text, UiTextStyle::Callout, UiSecondaryLabel()));
    if (control) {
        // Set before the control is added, so that the 18 falls after the text, or after the title
        // when there is no text.
        PartsGap(stack, 18);
        stack->addArrangedSubview(control);
    }
    QWidget* card = KitPanel(stack, PartsCard, 20);
    card->setObjectName("prompt");
    return card;
}

QWidget* PartsRows(const std::vector<QWidget*>& views) {
    UiStack* stack = KitVStack({}, 0);
    for (QWidget* view : views) {
        if (!stack->arrangedSubviews().empty()) stack->addArrangedSubview(new Separator);
        stack->addArrangedSubview(view);
    }
    QWidget* card = KitPanel(stack, 26, 0);
    card->setObjectName("rows");
    return card;
}

#include "Parts.moc"
