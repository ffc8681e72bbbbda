// The app as a Linux phone runs it: taps at any scale and from a touch screen, drags, flicks,
// the time wheels and a pinch; touch targets; the gateway menu, the bar, the share code and the
// action sheets at a phone's size; the on-screen keyboard's hints and the field kept above it.
// The program runs once at the scale of 1 and once at 2 (QT_SCALE_FACTOR=2).
#include "Phone.h"

#include "kit/CodeView.h"
#include "kit/Dialogs.h"
#include "screens/GatewayScreen.h"
#include "screens/ShareScreen.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/Label.h"
#include "ui/Segmented.h"
#include "ui/Switch.h"
#include "ui/TimePicker.h"
#include "ui/View.h"
#include "ui/ZoomView.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QLineEdit>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTest>
#include <QWindow>
#include <typeinfo>

namespace {

using namespace phone;

// A finger on a touch screen.
QPointingDevice* Finger() {
    static QPointingDevice* device =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// Where the widget's centre lies in its window.
QPoint CentreInWindow(QWidget* widget) {
    return widget->mapTo(widget->window(), widget->rect().center());
}

// The control showing the text in the window, or none.
QWidget* Control(UiHarness& ui, const std::string& text) {
    QWidget* found = UiHarness::find(&ui.window(), text);
    while (found && !qobject_cast<UiControl*>(found))
        found = found->parentWidget();
    return found;
}

void TouchTap(UiHarness& ui, QPoint at) {
    QWindow* window = ui.window().windowHandle();
    QTest::touchEvent(window, Finger()).press(0, at, window);
    QTest::touchEvent(window, Finger()).release(0, at, window);
    ui.settle();
}

void TouchDrag(UiHarness& ui, QPoint from, QPoint to) {
    QWindow* window = ui.window().windowHandle();
    QTest::touchEvent(window, Finger()).press(0, from, window);
    constexpr int Steps = 12;
    for (int i = 1; i <= Steps; ++i) {
        QTest::touchEvent(window, Finger()).move(0, from + (to - from) * i / Steps, window);
        ui.advance(1.0 / 60);
    }
    QTest::touchEvent(window, Finger()).release(0, to, window);
    ui.settle();
}

class PhoneTest : public testing::Test {
protected:
    PhoneTest() {
        phone.know(Garage, "Trekking 28");
        phone.know(Courtyard);
        phone.ui.window().resize(360, 720);
        phone.ui.settle();
    }
    UiNavigation* gateways() { return phone.stack(2); }

    // The courtyard gateway's long page, opened by a finger's tap on its row; its scroll area.
    QAbstractScrollArea* courtyardPage() {
        phone.show(2);
        QWidget* row = Control(phone.ui, Fleet::name(Fleet::gateway(Courtyard)));
        if (!row) return nullptr;
        TouchTap(phone.ui, CentreInWindow(row));
        if (gateways()->screens().size() != 2u) return nullptr;
        QWidget* page = gateways()->topScreen()->view();
        auto* area = qobject_cast<QAbstractScrollArea*>(page);
        return area ? area : page->findChild<QAbstractScrollArea*>();
    }

    Phone phone;
};

TEST_F(PhoneTest, AQuickClickOnARowOpensItsPageAtAnyScale) {
    phone.show(2);
    QWidget* row = Control(phone.ui, Fleet::name(Fleet::gateway(Courtyard)));
    ASSERT_NE(row, nullptr);
    // Pressed and let go at once, through the window as the platform delivers it.
    QTest::mouseClick(phone.ui.window().windowHandle(), Qt::LeftButton, {}, CentreInWindow(row));
    phone.ui.settle();
    ASSERT_EQ(gateways()->screens().size(), 2u);
    EXPECT_NE(qobject_cast<GatewayScreen*>(gateways()->topScreen()), nullptr);
}

TEST_F(PhoneTest, AFingerTapsDragsAndFlicks) {
    QAbstractScrollArea* area = courtyardPage();
    ASSERT_NE(area, nullptr);

    // The gateway's long page follows the finger up, and a drag taps nothing on its way.
    const QPoint low = area->viewport()->mapTo(&phone.ui.window(), QPoint(180, 400));
    TouchDrag(phone.ui, low, low - QPoint(0, 250));
    EXPECT_GE(area->verticalScrollBar()->value(), 150);
    EXPECT_EQ(phone.ui.alert(), nullptr);
    EXPECT_EQ(gateways()->screens().size(), 2u);
}

TEST_F(PhoneTest, AFingerFlicksAListUp) {
    // A short window, so the gateways' list is longer than its view.
    phone.ui.window().resize(360, 294);
    phone.show(2);
    auto* list = qobject_cast<QAbstractScrollArea*>(gateways()->topScreen()->view());
    ASSERT_NE(list, nullptr);
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GE(bar->maximum(), 60);
    // A quick stroke of 120 points in a tenth of a second, then the finger is gone.
    QWindow* window = phone.ui.window().windowHandle();
    const QPoint from = list->viewport()->mapTo(&phone.ui.window(), QPoint(180, 130));
    QTest::touchEvent(window, Finger()).press(0, from, window);
    for (int i = 1; i <= 6; ++i) {
        QTest::touchEvent(window, Finger()).move(0, from - QPoint(0, 20 * i), window);
        phone.ui.advance(1.0 / 60);
    }
    QTest::touchEvent(window, Finger()).release(0, from - QPoint(0, 120), window);
    phone.ui.advance(2);
    // The list went up with the finger, less the few points a drag takes to start (Qt's
    // scroller measures the finger's speed on the real clock, so its coasting is left out
    // here), and nothing was tapped on the way.
    EXPECT_GE(bar->value(), std::min(60, bar->maximum()));
    EXPECT_EQ(gateways()->screens().size(), 1u);
    EXPECT_EQ(phone.ui.alert(), nullptr);
}

// A flick coasts on after the finger leaves, and a finger laid on the coasting page stops it
// without tapping what lies under it. The finger's path is given to the page's scroller with its
// own times, from which the scroller takes the flick's speed, so no real time has to pass.
TEST_F(PhoneTest, AFlickCoastsOnAndAFingerStopsIt) {
    QAbstractScrollArea* area = courtyardPage();
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(QScroller::hasScroller(area->viewport()));
    QScroller* scroller = QScroller::scroller(area->viewport());
    const int bottom = area->verticalScrollBar()->maximum();
    ASSERT_GE(bottom, 300);

    // 60 points up in 48 ms, then the finger is gone.
    const QPointF from(180, 400);
    qint64 ms = 1000;
    scroller->handleInput(QScroller::InputPress, from, ms);
    for (int i = 1; i <= 4; ++i)
        scroller->handleInput(QScroller::InputMove, from - QPointF(0, 15 * i), ms += 12);
    scroller->handleInput(QScroller::InputRelease, from - QPointF(0, 60), ms);
    EXPECT_EQ(scroller->state(), QScroller::Scrolling);
    // It goes on at least as far again as the finger took it, and no further than the page.
    EXPECT_GE(scroller->finalPosition().y(), std::min(120.0, double(bottom)));
    EXPECT_LE(scroller->finalPosition().y(), bottom);

    // A tap on a control while the page coasts only stops the page.
    UiControl* under = nullptr;
    QPoint touch;
    for (int y = 40; y < area->viewport()->height() && !under; y += 8) {
        touch = area->viewport()->mapTo(&phone.ui.window(), QPoint(180, y));
        for (QWidget* w = phone.ui.window().childAt(touch); w && !under; w = w->parentWidget())
            if (qobject_cast<UiControl*>(w) && w->isEnabled() && !qobject_cast<UiSwitch*>(w) &&
                !qobject_cast<UiSegmented*>(w))
                under = static_cast<UiControl*>(w);
    }
    ASSERT_NE(under, nullptr);
    bool tapped = false;
    under->addTouchUpInside([&tapped] { tapped = true; });
    TouchTap(phone.ui, touch);
    EXPECT_FALSE(tapped);
    EXPECT_NE(scroller->state(), QScroller::Scrolling);
    EXPECT_EQ(gateways()->screens().size(), 2u);
    EXPECT_EQ(phone.ui.alert(), nullptr);
    EXPECT_EQ(phone.ui.window().menu(), nullptr);
}

TEST_F(PhoneTest, TwoFingersZoomAPhotoAndOneMovesIt) {
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    auto* zoom = new UiZoomView(photo, &phone.ui.window());
    zoom->setZoomRange(1, 8);
    zoom->setGeometry(0, 0, 360, 720);
    zoom->show();
    zoom->raise();
    phone.ui.settle();
    const double fitted = zoom->pictureRect().width();

    QWindow* window = phone.ui.window().windowHandle();
    QTest::touchEvent(window, Finger()).press(0, {150, 360}, window).press(1, {210, 360}, window);
    for (int i = 1; i <= 10; ++i) {
        QTest::touchEvent(window, Finger())
            .move(0, {150 - 10 * i, 360}, window)
            .move(1, {210 + 10 * i, 360}, window);
        phone.ui.settle();
    }
    QTest::touchEvent(window, Finger())
        .release(0, {50, 360}, window)
        .release(1, {310, 360}, window);
    phone.ui.settle();
    EXPECT_GT(zoom->pictureRect().width(), fitted * 2);

    const QPointF centre = zoom->pictureRect().center();
    TouchDrag(phone.ui, {180, 400}, {240, 400});
    EXPECT_GT(zoom->pictureRect().center().x(), centre.x() + 30);
    delete zoom;
}

TEST_F(PhoneTest, AFingerTurnsTheTimeWheels) {
    auto* picker = new UiTimePicker(&phone.ui.window());
    picker->setGeometry(0, 100, 360, picker->sizeHint().height());
    picker->show();
    picker->raise();
    phone.ui.settle();
    QWidget* minutes = picker->wheels().at(1);
    const QPoint middle = CentreInWindow(minutes);
    TouchDrag(phone.ui, middle, middle - QPoint(0, 70));
    phone.ui.advance(2);
    EXPECT_EQ(picker->hour(), 0);
    EXPECT_GT(picker->minute(), 0);
    delete picker;
}

TEST_F(PhoneTest, EveryControlIsAFingersSize) {
    phone.connect(Garage);
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        phone.show(tab);
        for (QWidget* widget : phone.ui.window().findChildren<QWidget*>()) {
            if (!widget->isVisible() || !qobject_cast<UiControl*>(widget)) continue;
            const std::string name =
                widget->accessibleName().toStdString() + " (" + typeid(*widget).name() + ")";
            EXPECT_GE(widget->width(), 44) << name;
            EXPECT_GE(widget->height(), 44) << name;
        }
    }
}

TEST_F(PhoneTest, TheGatewayMenuFitsItsEntriesInTheWindow) {
    Fleet::setHost(Courtyard, "m0robot S1 4471 with its long frame name");
    Gateway::changed();
    phone.ui.settle();
    phone.show(0);
    ASSERT_TRUE(phone.ui.tap("Choose gateway"));
    QWidget* menu = phone.ui.window().menu();
    ASSERT_NE(menu, nullptr);
    auto* card = menu->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0);
    ASSERT_NE(card, nullptr);
    EXPECT_GE(card->x(), 8);
    EXPECT_LE(card->geometry().right(), phone.ui.window().width() - 8);
    EXPECT_EQ(card->width(), phone.ui.window().width() - 16); // the long entry takes the room

    // Too long still: the host's name gives way in its middle, the gateway's name stays whole.
    const QFontMetrics metrics(UiFont(UiTextStyle::Body));
    const QString entry = "m0robot S1 4471 with its long frame name (Courtyard)";
    const QString shown = UiElided(metrics, entry, "m0robot S1 4471 with its long frame name", 220);
    EXPECT_TRUE(shown.startsWith("m0")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" (Courtyard)")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(shown), 220);
}

TEST_F(PhoneTest, TheBarShortensTheBackButtonBeforeTheTitle) {
    struct Case {
        int width;
        const char* below;
        const char* back;
    };
    const Case cases[] = {
        {390, "Garage", "Garage"},
        {360, "m0robot S1 Trekking 28 of the garage", "Back"},
        {320, "m0robot S1 Trekking 28 of the garage", "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        phone.ui.window().resize(c.width, 720);
        auto* below = new UiScreen;
        below->setTitle(c.below);
        UiNavigation* stack = phone.ui.show(below);
        auto* top = new UiScreen;
        top->setTitle("Charging schedule");
        stack->push(top, false);
        phone.ui.settle();
        QWidget* bar = stack->navigationBar();
        auto* back = qobject_cast<UiButton*>(bar->findChild<QWidget*>("back"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->title(), c.back);
        EXPECT_GE(back->width(), back->sizeHint().width()); // never cut
        // The title the bar shows in its row once the large one has scrolled away.
        auto* title = bar->findChild<QLabel*>("smallTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text()));
        EXPECT_GE(title->x(), back->geometry().right());
    }
}

TEST_F(PhoneTest, TheShareCodeIsAlwaysWholeOnScreen) {
    for (const QSize size : {QSize(360, 720), QSize(1200, 700), QSize(360, 294)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        phone.ui.window().resize(size);
        auto* share = new ShareScreen(Garage);
        phone.ui.show(share);
        phone.ui.settle();
        auto* code = UiHarness::first<CodeView>(share->view());
        ASSERT_NE(code, nullptr);
        auto* area = share->view()->findChild<QAbstractScrollArea*>();
        ASSERT_NE(area, nullptr);
        EXPECT_LE(code->side(), area->viewport()->height());
        // Whole, and as large as the page lets it be, a short page's too.
        EXPECT_GE(code->side(), std::min(200, area->viewport()->height() - 40));
    }
}

// The share page of a landscape phone with its keyboard up, scrolled to its code, light and
// dark: pictures in the build folder (tests/screenshots) for a person to look at.
TEST(PhonePictures, TheShareCodeInAShortWindow) {
    for (const UiAppearance appearance : {UiAppearance::Light, UiAppearance::Dark}) {
        UiSetAppearance(appearance);
        {
            Phone phone;
            phone.know(Garage, "Trekking 28");
            phone.ui.window().resize(360, 294);
            auto* share = new ShareScreen(Garage);
            phone.ui.show(share);
            phone.ui.settle();
            auto* code = UiHarness::first<CodeView>(share->view());
            auto* area =
                qobject_cast<QScrollArea*>(share->view()->findChild<QAbstractScrollArea*>());
            ASSERT_NE(code, nullptr);
            ASSERT_NE(area, nullptr);
            area->ensureWidgetVisible(code, 0, 0);
            phone.ui.settle();
            const QRect shown(code->mapTo(area->viewport(), QPoint(0, 0)), code->size());
            EXPECT_TRUE(area->viewport()->rect().contains(shown));
            QDir().mkpath(KS_SCREENSHOTS);
            const QString name = QStringLiteral("share-code-360x294-%1@%2x")
                                     .arg(appearance == UiAppearance::Dark ? "dark" : "light")
                                     .arg(phone.ui.window().devicePixelRatio());
            EXPECT_TRUE(phone.ui.window().grab().save(KS_SCREENSHOTS "/" + name + ".png"));
        }
    }
    UiSetAppearance(UiAppearance::Light);
}

// A long action (German runs long) is drawn inside its button, never cut at its edges.
TEST_F(PhoneTest, ALongActionStaysInsideItsButton) {
    for (const char* action : {"Aus den Fotos des Telefons wählen",
                               "Aus den Fotos des Telefons wählen und zuschneiden lassen"}) {
        SCOPED_TRACE(action);
        KitChoose(nullptr, std::nullopt, std::nullopt, {"Foto aufnehmen", action}, {});
        phone.ui.settle();
        ASSERT_NE(phone.ui.alert(), nullptr);
        QWidget* button = UiHarness::find(phone.ui.alert()->view(), action);
        ASSERT_NE(button, nullptr);
        const QImage drawn = button->grab().toImage();
        // The columns with ink
        const QColor ground = drawn.pixelColor(1, 1);
        int first = -1;
        int last = -1;
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (drawn.pixelColor(x, y) != ground) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        // Ink from edge to edge of the text's room means the text was cut there
        const int margin = int(10 * drawn.devicePixelRatio());
        EXPECT_GE(first, margin);
        EXPECT_LE(last, drawn.width() - 1 - margin);
        ASSERT_TRUE(phone.ui.answer("Cancel"));
    }
}

TEST_F(PhoneTest, ActionSheetsAreOpaque) {
    KitChoose(nullptr, "What is it?", std::nullopt, {"Serial number", "Frame number"}, {});
    phone.ui.settle();
    UiAlertScreen* sheet = phone.ui.alert();
    ASSERT_NE(sheet, nullptr);
    int grounds = 0;
    for (QWidget* widget : sheet->view()->findChildren<QWidget*>()) {
        auto* view = qobject_cast<UiView*>(widget);
        if (!view || !view->backgroundColour().isValid() || view->height() < 44) continue;
        ++grounds;
        EXPECT_EQ(view->backgroundColour().alpha(), 255);
    }
    EXPECT_EQ(grounds, 2); // the actions' card and Cancel's
}

TEST_F(PhoneTest, ALongActionSheetScrollsInAShortWindow) {
    phone.ui.window().resize(360, 294);
    phone.ui.settle();
    int chosen = -1;
    KitChoose(nullptr, "What is it?", std::nullopt,
              {"Make and model", "Serial number", "Frame number", "Motor number", "Battery",
               "Colour", "Something else…"},
              [&](int index) { chosen = index; });
    phone.ui.settle();
    UiAlertScreen* sheet = phone.ui.alert();
    ASSERT_NE(sheet, nullptr);
    const QRect shown(sheet->view()->mapTo(&phone.ui.window(), QPoint(0, 0)),
                      sheet->view()->size());
    EXPECT_TRUE(phone.ui.window().rect().contains(shown));
    QWidget* cancel = Control(phone.ui, "Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->height(), 57); // whole, under the scrolling actions
    ASSERT_TRUE(phone.ui.answer("Something else…"));
    EXPECT_EQ(chosen, 6);
}

TEST_F(PhoneTest, TheKeyboardGetsHintsAndTheFieldStaysAboveIt) {
    struct Case {
        const char* name;
        bool numbers;
        Qt::InputMethodHints hints;
    };
    const Case cases[] = {
        {"a key", true, Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText},
        {"a name", false, Qt::ImhNoPredictiveText},
    };
    for (const QSize size : {QSize(360, 720), QSize(360, 294)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.height()));
            phone.ui.window().resize(size);
            phone.ui.settle();
            KitAsk(nullptr, "Name", std::nullopt, "Name", "", std::nullopt, c.numbers, {});
            phone.ui.settle();
            ASSERT_NE(phone.ui.alert(), nullptr);
            QLineEdit* field = phone.ui.alert()->textFields().front();
            EXPECT_EQ(field->inputMethodHints(), c.hints);

            // The keyboard covers the lower part: the field and the buttons stay above it.
            const int top = size.height() - std::min(260, size.height() / 2);
            phone.ui.window().setKeyboardRect(QRect(0, top, size.width(), size.height() - top));
            phone.ui.settle();
            const QRect shown(field->mapTo(&phone.ui.window(), QPoint(0, 0)), field->size());
            EXPECT_LE(shown.bottom(), top);
            EXPECT_GE(shown.top(), 0);
            phone.ui.window().setKeyboardRect(QRect());
            ASSERT_TRUE(phone.ui.answer("Cancel"));
        }
    }
}

TEST_F(PhoneTest, TheTabBarStaysAtEverySize) {
    for (const QSize size : {QSize(360, 720), QSize(360, 294)}) {
        SCOPED_TRACE(size.height());
        phone.ui.window().resize(size);
        EXPECT_EQ(phone.ui.window().size(), size);
        for (int tab : {0, 1, 2}) {
            phone.show(tab);
            QWidget* bar = phone.tabs->tabBar();
            ASSERT_TRUE(bar->isVisible());
            EXPECT_EQ(bar->mapTo(&phone.ui.window(), QPoint(0, bar->height())).y(), size.height());
        }
    }
}

} // namespace
