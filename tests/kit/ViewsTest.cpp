// The kit's views: tap areas, buttons in their style words, sizes, stacks, pinning, the logo,
// pictures.
#include "kit/Views.h"

#include "Harness.h"
#include "kit/Ink.h"
#include "ui/Colours.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Navigation.h"

#include <gtest/gtest.h>

namespace {

TEST(Views, TheHarnessFindsAViewByItsOwnType) {
    UiHarness phone;
    QWidget column;
    KitTapControl* label = KitOnTap(KitLabel("Lock", UiTextStyle::Headline), [] {});
    label->setParent(&column);
    auto* plain = new QWidget(&column);
    auto* area = KitOnTap(new QWidget, [] {});
    area->setParent(&column);
    EXPECT_EQ(UiHarness::first<KitTapControl>(&column), label);
    EXPECT_EQ(UiHarness::all<KitTapControl>(&column), (std::vector<KitTapControl*>{label, area}));
    EXPECT_EQ(UiHarness::first<KitTapControl>(plain), nullptr);
    // The label inside a tap control is a label, not a control.
    EXPECT_EQ(UiHarness::all<UiLabel>(&column).size(), 1u);
}

TEST(Views, ATapAreaDimsWhilePressedAndActsOnceOnLiftingInside) {
    UiHarness phone;
    int taps = 0;
    KitTapControl* area = KitOnTap(KitLabel("Lock", UiTextStyle::Headline), [&] { ++taps; });
    area->setParent(&phone.window());
    area->setGeometry(0, 0, 160, 100);
    area->show();

    const QPoint inside = area->rect().center();
    phone.press(area, inside);
    EXPECT_DOUBLE_EQ(UiAlpha(area), 0.55);
    phone.release(area, inside);
    EXPECT_DOUBLE_EQ(UiAlpha(area), 1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(phone.device.ticks, 1);

    // Lifting outside runs nothing and gives no tick; the area is bright again.
    phone.press(area, inside);
    phone.release(area, QPoint(200, 50));
    EXPECT_DOUBLE_EQ(UiAlpha(area), 1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(phone.device.ticks, 1);

    // The view inside lets touches through to the area.
    EXPECT_TRUE(area->findChild<QLabel*>()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(Views, ButtonsTakeTheirColoursFromTheStyleWord) {
    UiHarness phone;
    const QColor lightTint(255, 214, 10);
    phone.window().setTintColour(lightTint);
    struct Case {
        const char* style;
        QColor background;
        QColor foreground;
        // A title in a colour of its own is that colour, deepened until it reads on a card.
        bool deepened;
    };
    const Case cases[] = {
        {"filled", lightTint, KitInkOn(lightTint), false},
        {"tinted", UiWithAlpha(lightTint, 0.16), lightTint, true},
        {"gray", UiTertiaryFill(), UiLabelColour(), false},
        {"destructive", UiWithAlpha(UiSystemRed(), 0.14), UiSystemRed(), true},
        {"plain", QColor(), lightTint, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        UiButton* button = KitButton("Register again", std::nullopt, c.style, nullptr);
        const UiButton::Configuration& config = button->configuration();
        EXPECT_EQ(config.background.isValid(), c.background.isValid());
        if (c.background.isValid()) {
            EXPECT_EQ(config.background.rgba(), c.background.rgba());
        }
        if (c.deepened) {
            const QColor card = UiSecondaryGroupedBackground();
            const QColor ground = c.background.isValid() ? UiOver(c.background, card) : card;
            EXPECT_GE(UiContrast(config.foreground, ground), 4.5);
            EXPECT_NEAR(config.foreground.hslHueF(), c.foreground.hslHueF(), 0.05);
        } else {
            EXPECT_EQ(config.foreground.rgba(), c.foreground.rgba());
        }
        EXPECT_EQ(config.insets, QMargins(20, 14, 20, 14));
        EXPECT_EQ(config.cornerRadius, 25);
        EXPECT_GE(button->sizeHint().height(), 50);
        delete button;
    }
    // A filled button on a light tint has a dark title.
    UiButton* filled = KitButton("Lock", std::nullopt, "filled", nullptr);
    EXPECT_LT(filled->configuration().foreground.lightnessF(), 0.2);
    delete filled;
}

TEST(Views, AButtonTicksThenActsAndPlacesItsSymbolBeforeTheTitle) {
    UiHarness phone;
    std::vector<std::string> events;
    UiButton* button = KitButton("Connect the gateway to it", "link", "filled", [&] {
        events.push_back("action after " + std::to_string(phone.device.ticks) + " tick");
    });
    EXPECT_EQ(button->configuration().symbol, "link");
    EXPECT_EQ(button->configuration().imagePadding, 8);
    UiButton* plain = KitButton("Connect the gateway to it", std::nullopt, "filled", nullptr);
    EXPECT_EQ(button->sizeHint().width() - plain->sizeHint().width(), UiSymbolSide(15) + 8);
    delete plain;

    button->setParent(&phone.window());
    button->setGeometry(0, 0, 300, 50);
    button->show();
    EXPECT_TRUE(phone.tap("Connect the gateway to it", button));
    EXPECT_EQ(events, std::vector<std::string>{"action after 1 tick"});
}

TEST(Views, SizesFixOnlyTheDimensionsGiven) {
    auto* view = new QWidget;
    KitSize(view, 0, 40);
    EXPECT_EQ(view->minimumHeight(), 40);
    EXPECT_EQ(view->maximumHeight(), 40);
    EXPECT_EQ(view->minimumWidth(), 0);
    EXPECT_EQ(view->maximumWidth(), QWIDGETSIZE_MAX);
    KitSize(view, 30, 0);
    EXPECT_EQ(view->minimumWidth(), 30);
    EXPECT_EQ(view->maximumWidth(), 30);
    EXPECT_EQ(view->maximumHeight(), 40);
    delete view;
}

TEST(Views, StacksAndPinning) {
    UiHarness phone;
    UiStack* empty = Stack(1, {}, 8);
    EXPECT_TRUE(empty->arrangedSubviews().empty());
    EXPECT_EQ(empty->axis(), Qt::Vertical);
    delete empty;

    // A card holding its content 12 points in from every edge.
    auto* content = new QWidget;
    UiView* card = KitPanel(content, 30, 12);
    EXPECT_EQ(card->cornerRadius(), 30);
    EXPECT_EQ(card->backgroundColour(), UiSecondaryGroupedBackground());
    card->setParent(&phone.window());
    card->setGeometry(10, 10, 200, 100);
    card->show();
    phone.settle();
    EXPECT_EQ(content->geometry(), QRect(12, 12, 200 - 24, 100 - 24));

    // A row centres its views across it; a column fills its width.
    auto* small = new QWidget;
    KitSize(small, 10, 10);
    auto* tall = new QWidget;
    KitSize(tall, 10, 40);
    UiStack* row = KitHStack({small, tall}, 8);
    row->setParent(&phone.window());
    row->setGeometry(0, 200, row->sizeHint().width(), 40);
    row->show();
    phone.settle();
    EXPECT_EQ(small->geometry().center().y(), tall->geometry().center().y());
    EXPECT_EQ(tall->x() - small->geometry().right() - 1, 8);
}

TEST(Views, EveryScreenShowsTheLogoBesideTheBackButton) {
    UiHarness phone;
    auto* root = new UiScreen;
    KitAddLogo(root);
    UiNavigation* stack = phone.show(root);
    auto* pushed = new UiScreen;
    pushed->setTitle("Gateway 1");
    KitAddLogo(pushed);
    stack->push(pushed);
    phone.settle();
    EXPECT_TRUE(pushed->navigationItem().leftItemsSupplementBackButton());
    QWidget* bar = stack->navigationBar();
    QWidget* back = bar->findChild<QWidget*>("back");
    QWidget* logo = bar->findChild<QWidget*>("logo");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(30, 30));
    EXPECT_GT(logo->x(), back->geometry().right());
    EXPECT_FALSE(logo->isEnabled());
}

// A picture is scaled once for its view and kept: what the view shows follows a new size, a new
// picture and new corners all the same.
TEST(Views, APictureShowsWhatItsViewIsNowAfterEachChange) {
    UiHarness phone;
    // Left half red, right half blue.
    QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 100; x < 200; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    auto* view = new UiImageView(picture, UiImageView::Mode::AspectFill, &phone.window());
    view->setGeometry(0, 0, 100, 100);
    view->show();
    phone.settle();
    const auto at = [view](int x, int y) { return view->grab().toImage().pixelColor(x, y); };
    // Filling a square: the middle of the picture, half of each colour
    EXPECT_EQ(at(10, 50), QColor(Qt::red));
    EXPECT_EQ(at(90, 50), QColor(Qt::blue));
    EXPECT_EQ(at(0, 0), QColor(Qt::red));

    // Wider now: the picture fills the new size, red on the left quarter too
    view->resize(200, 50);
    phone.settle();
    EXPECT_EQ(at(190, 25), QColor(Qt::blue));
    EXPECT_EQ(at(10, 25), QColor(Qt::red));

    // Round corners: the corner shows what is behind now, the rest stays
    EXPECT_EQ(at(0, 0), QColor(Qt::red));
    view->setCornerRadius(20);
    EXPECT_NE(at(0, 0), QColor(Qt::red));
    EXPECT_EQ(at(150, 25), QColor(Qt::blue));

    // Another picture: all green
    QImage green(10, 10, QImage::Format_ARGB32_Premultiplied);
    green.fill(Qt::green);
    view->setImage(green);
    EXPECT_EQ(at(10, 25), QColor(Qt::green));
    EXPECT_EQ(at(190, 25), QColor(Qt::green));
}

} // namespace
