#include "kit/Views.h"

#include "kit/Ink.h"
#include "platform/Device.h"
#include "ui/Application.h"
#include "ui/Bundle.h"
#include "ui/Colours.h"
#include "ui/FillLayout.h"
#include "ui/ImageView.h"

#include <cmath>

namespace {

// Halves round away from zero: 12.5 becomes 13.
int Points(double value) {
    return static_cast<int>(std::lround(value));
}

QColor Tint() {
    const UiWindow* window = UiAppWindow();
    return window ? window->tint() : UiSystemBlue();
}

} // namespace

void KitFill(QWidget* view, QWidget* container, double inset) {
    if (!view || !container) return;
    auto* fill = qobject_cast<UiFillLayout*>(container->layout());
    if (!fill) {
        // A container laid out otherwise keeps its layout; the view is only placed in it.
        if (container->layout()) {
            container->layout()->addWidget(view);
            return;
        }
        fill = new UiFillLayout(container);
    }
    fill->pin(view, Points(inset));
}

void KitSize(QWidget* view, double width, double height) {
    if (!view) return;
    // Each dimension is handled alone: width 0 with height 30 fixes the height only.
    if (width > 0) view->setFixedWidth(Points(width));
    if (height > 0) view->setFixedHeight(Points(height));
}

UiLabel* KitLabel(const std::string& text, UiTextStyle style, const QColor& colour) {
    return new UiLabel(text, UiFont(style), colour.isValid() ? colour : UiLabelColour());
}

UiLabel* KitBoldLabel(const std::string& text, UiTextStyle style, const QColor& colour) {
    UiLabel* label = KitLabel(text, style, colour);
    label->setFont(UiBoldFont(style));
    return label;
}

UiStack* Stack(int axis, const std::vector<QWidget*>& views, double spacing) {
    // Any axis other than 0 gives a vertical stack.
    return new UiStack(axis == 0 ? Qt::Horizontal : Qt::Vertical, views, Points(spacing));
}

UiStack* KitVStack(const std::vector<QWidget*>& views, double spacing) {
    return Stack(1, views, spacing);
}

UiStack* KitHStack(const std::vector<QWidget*>& views, double spacing) {
    UiStack* stack = Stack(0, views, spacing);
    stack->setAlignment(UiStack::Alignment::Centre);
    return stack;
}

UiView* KitPanel(QWidget* content, double cornerRadius, double inset) {
    auto* card = new UiView;
    card->setBackgroundColour(UiSecondaryGroupedBackground());
    card->setCornerRadius(cornerRadius);
    KitFill(content, card, inset);
    return card;
}

UiSymbolImage KitSymbol(const std::string& name, double size) {
    return {name, size};
}

void KitTick() {
    Device::Main().tick();
}

UiButton* KitButton(const std::string& title, const std::optional<std::string>& symbol,
                    const std::string& style, std::function<void()> action) {
    // Background and foreground by the style word.
    const QColor tint = Tint();
    // Stays invalid for a style word that no branch below knows, which also skips the readability
    // step.
    QColor background;
    // A title in the tint reads on the grounds it lies on.
    QColor foreground = UiAppWindow() ? UiAppWindow()->textTint() : UiSystemBlue();
    if (style == "filled") {
        background = tint;
        foreground = KitInkOn(tint);
    } else if (style == "tinted") {
        background = UiWithAlpha(tint, 0.16);
    } else if (style == "gray") {
        background = UiTertiaryFill();
        foreground = UiLabelColour();
    } else if (style == "destructive") {
        background = UiWithAlpha(UiSystemRed(), 0.14);
        foreground = UiSystemRed();
    }
    // A translucent ground lies on a card or a grouped page: the title reads on both.
    if (background.isValid() && background.alpha() < 255) {
        // The second pass starts from the colour the first one returned, not from the style's own
        // foreground.
        for (const QColor& under : {UiSecondaryGroupedBackground(), UiGroupedBackground()})
            foreground = UiReadable(foreground, UiOver(background, under));
    }

    UiButton::Configuration c;
    c.title = title;
    c.symbol = symbol.value_or(std::string());
    c.symbolPoints = 15;
    c.imagePadding = 8;
    c.foreground = foreground;
    c.background = background;
    c.insets = QMargins(20, 14, 20, 14);
    c.font = UiFont(UiTextStyle::Headline);
    // Half the minimum height of 50, so a button of that height ends in half circles; a taller one
    // has straight sides between its corners.
    c.cornerRadius = 25;
    c.minimumHeight = 50;
    c.lines = 2;
    auto* button = new UiButton(c);
    button->addTouchUpInside([action = std::move(action)] {
        KitTick();
        // Calling an empty std::function throws, so a button without an action just ticks.
        if (action) action();
    });
    return button;
}

KitTapControl* KitOnTap(QWidget* view, std::function<void()> action) {
    auto* control = new KitTapControl;
    control->setAction(std::move(action));
    // Touches go through the view to the control.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    KitFill(view, control, 0);
    return control;
}

UiBarItem KitLogoItem() {
    UiBarItem item;
    item.enabled = false;
    item.customView = [] {
        // Read once for every bar: bars are rebuilt often
        auto* image = new UiImageView(UiBundleDrawing("logo"));
        image->setObjectName("logo");
        image->setCornerRadius(8);
        image->setFixedSize(30, 30);
        image->setEnabled(false);
        return image;
    };
    return item;
}

void KitAddLogo(UiScreen* screen) {
    if (!screen) return;
    screen->navigationItem().setLeftItemsSupplementBackButton(true);
    screen->navigationItem().setLeftItem(KitLogoItem());
}
