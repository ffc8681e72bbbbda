// Toasts: their bubble, place and timing on the virtual clock, and several at once.
#include "kit/Toast.h"

#include "Harness.h"
#include "kit/PageScreen.h"
#include "ui/Stack.h"
#include "ui/Tabs.h"
#include "ui/View.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

std::vector<QWidget*> Bubbles(QWidget* view) {
    std::vector<QWidget*> bubbles;
    for (QWidget* child : view->findChildren<QWidget*>("toast", Qt::FindDirectChildrenOnly))
        bubbles.push_back(child);
    return bubbles;
}

TEST(Toast, FadesInStaysAndFadesOutOnTime) {
    UiHarness phone;
    KitToast(&phone.window(), "Added as Gateway 3");
    phone.settle();
    std::vector<QWidget*> bubbles = Bubbles(&phone.window());
    ASSERT_EQ(bubbles.size(), 1u);
    QWidget* bubble = bubbles.front();
    EXPECT_EQ(UiHarness::texts(bubble), std::vector<std::string>{"Added as Gateway 3"});
    EXPECT_DOUBLE_EQ(UiAlpha(bubble), 0);
    // A screen reader hears a notification with the text, not one more label of the screen
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(bubble);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->role(), QAccessible::Notification);
    EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), "Added as Gateway 3");

    // Centred, its bottom 24 points above the bottom of the window.
    const QRect box = bubble->geometry();
    EXPECT_NEAR(box.center().x(), phone.window().width() / 2, 1);
    EXPECT_EQ(box.bottom() + 1, phone.window().height() - 24);

    struct Moment {
        double at;  // seconds after the call
        double low; // the alpha then lies within low…high
        double high;
    };
    const Moment moments[] = {
        {0.1, 0.2, 0.8}, {0.2, 1, 1}, {1.0, 1, 1}, {2.5, 1, 1}, {2.65, 0.2, 0.8}, {2.79, 0, 0.1},
    };
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        phone.advance(m.at - now);
        now = m.at;
        ASSERT_EQ(Bubbles(&phone.window()).size(), 1u);
        EXPECT_GE(UiAlpha(bubble), m.low);
        EXPECT_LE(UiAlpha(bubble), m.high);
    }
    phone.advance(2.81 - now);
    EXPECT_TRUE(Bubbles(&phone.window()).empty());
}

TEST(Toast, TwoWithinTheirLifeAreTwoBubblesInOnePlace) {
    UiHarness phone;
    KitToast(&phone.window(), "Registering Cargo 7…");
    phone.advance(1.5);
    KitToast(&phone.window(), "Registering Cargo 8…");
    phone.advance(0.3);

    const std::vector<QWidget*> both = Bubbles(&phone.window());
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(UiHarness::texts(both[1]), std::vector<std::string>{"Registering Cargo 8…"});
    // One place: the same centre and bottom (the widths follow the texts, whose digits differ in
    // width in a proportional font).
    EXPECT_LE(std::abs(both[0]->geometry().center().x() - both[1]->geometry().center().x()), 1);
    EXPECT_EQ(both[0]->geometry().bottom(), both[1]->geometry().bottom());
    EXPECT_EQ(both[0]->height(), both[1]->height());
    // The later one is drawn on top, and neither waited for the other.
    EXPECT_EQ(phone.window().children().indexOf(both[1]) >
                  phone.window().children().indexOf(both[0]),
              true);
    EXPECT_DOUBLE_EQ(UiAlpha(both[0]), 1);
    EXPECT_DOUBLE_EQ(UiAlpha(both[1]), 1);

    phone.advance(1.1); // 2.9 s after the first, 1.4 s after the second
    const std::vector<QWidget*> left = Bubbles(&phone.window());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(UiHarness::texts(left[0]), std::vector<std::string>{"Registering Cargo 8…"});
    phone.advance(1.5);
    EXPECT_TRUE(Bubbles(&phone.window()).empty());
}

TEST(Toast, LongTextWrapsAndKeepsClearOfTheEdges) {
    UiHarness phone;
    KitToast(&phone.window(), "Parking mode switched for the vehicle with the very long name of " +
                                  std::string("Cargo bike number seven in the garage by the gate"));
    phone.settle();
    QWidget* bubble = Bubbles(&phone.window()).front();
    EXPECT_GE(bubble->x(), 24);
    EXPECT_LE(bubble->geometry().right() + 1, phone.window().width() - 24);
    const auto* label = bubble->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(bubble->height(), 2 * 12 + 2 * label->fontMetrics().height());

    // A narrower window keeps the distance, and the bubble grows taller.
    const int before = bubble->height();
    phone.window().resize(300, 844);
    phone.settle();
    EXPECT_GE(bubble->x(), 24);
    EXPECT_LE(bubble->geometry().right() + 1, 300 - 24);
    EXPECT_GT(bubble->height(), before);
    EXPECT_EQ(bubble->geometry().bottom() + 1, 844 - 24);
}

// A page with a field far down, under a tall picture.
class FieldPage final : public PageScreen {
public:
    void fill(UiStack* column) override {
        auto* picture = new UiView;
        picture->setFixedHeight(520);
        column->addArrangedSubview(picture);
        field = new QLineEdit;
        column->addArrangedSubview(field);
    }
    QLineEdit* field = nullptr;
};

// A toast never hides the tab bar or a field the user may be typing into: it shows above them,
// on the window as on a screen's own view.
TEST(Toast, ShowsAboveTheTabBarAndAFieldItWouldCover) {
    UiHarness phone;
    auto* page = new FieldPage;
    UiTabs* tabs = phone.showTabs({page, new FieldPage});
    phone.settle();
    ASSERT_NE(page->field, nullptr);
    QWidget* window = &phone.window();
    const QRect bar(tabs->tabBar()->mapTo(window, QPoint(0, 0)), tabs->tabBar()->size());
    const QRect field(page->field->mapTo(window, QPoint(0, 0)), page->field->size());
    ASSERT_GT(field.top(), window->height() / 2);
    for (QWidget* view : {window, page->navigationController()->view()}) {
        KitToast(view, "Label saved");
        phone.settle();
        QWidget* bubble = Bubbles(view).back();
        const QRect box(bubble->mapTo(window, QPoint(0, 0)), bubble->size());
        EXPECT_FALSE(box.intersects(bar));
        EXPECT_FALSE(box.intersects(field));
        EXPECT_LE(box.bottom() + 1, field.top() - 8);
    }
}

} // namespace
