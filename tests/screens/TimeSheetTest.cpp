// The wheel time picker and the time sheet around it, offscreen on the virtual clock.
#include "screens/TimeSheet.h"

#include "Harness.h"
#include "kit/Dialogs.h"
#include "ui/TimePicker.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

void Key(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
}

void Type(QWidget* widget, const std::string& keys) {
    for (char c : keys)
        Key(widget, c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : Qt::Key_0 + (c - '0'),
            QString(QChar(c)));
}

void Mouse(QWidget* widget, QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Drags on the wheel from its middle by `dy` points, in small steps.
void Drag(QWidget* wheel, double dy) {
    const QPointF middle(wheel->width() / 2.0, wheel->height() / 2.0);
    Mouse(wheel, QEvent::MouseButtonPress, middle);
    for (int i = 1; i <= 4; ++i)
        Mouse(wheel, QEvent::MouseMove, middle + QPointF(0, dy * i / 4));
    Mouse(wheel, QEvent::MouseButtonRelease, middle + QPointF(0, dy));
}

struct Picker {
    Picker() {
        picker.resize(picker.sizeHint());
        picker.show();
        ui.settle();
    }
    UiHarness ui;
    UiTimePicker picker;
};

TEST(TimePicker, TwelveHoursShowStillGivesAnHourOfTheDay) {
    struct Case {
        int hour, minute;
        Texts twelve;
        Texts twentyFour;
    };
    const QLocale locale = QLocale::system();
    const std::string am = locale.amText().toStdString();
    const std::string pm = locale.pmText().toStdString();
    const Case cases[] = {
        {0, 0, {"12", "00", am}, {"00", "00"}},   {11, 59, {"11", "59", am}, {"11", "59"}},
        {12, 30, {"12", "30", pm}, {"12", "30"}}, {22, 5, {"10", "05", pm}, {"22", "05"}},
        {23, 59, {"11", "59", pm}, {"23", "59"}},
    };
    Picker p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        p.picker.setTwelveHour(true);
        p.picker.setTime(c.hour, c.minute);
        EXPECT_EQ(p.picker.shown(), c.twelve);
        EXPECT_EQ(p.picker.hour(), c.hour);
        EXPECT_EQ(p.picker.minute(), c.minute);
        p.picker.setTwelveHour(false); // the time stays
        EXPECT_EQ(p.picker.shown(), c.twentyFour);
        EXPECT_EQ(p.picker.hour(), c.hour);
    }
    EXPECT_TRUE(
        UiTimePicker::LocaleUsesTwelveHours(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(UiTimePicker::LocaleUsesTwelveHours(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_FALSE(UiTimePicker::LocaleUsesTwelveHours(QLocale(QLocale::French, QLocale::France)));
}

TEST(TimePicker, KeysTurnTheWheels) {
    Picker p;
    p.picker.setTwelveHour(false);
    int told = 0;
    p.picker.setChanged([&] { ++told; });
    p.picker.setTime(23, 0);
    EXPECT_EQ(told, 0); // a program's change is not told

    // The hour and minute wheels go round.
    Key(&p.picker, Qt::Key_Down);
    EXPECT_EQ(p.picker.hour(), 0);
    Key(&p.picker, Qt::Key_Up);
    EXPECT_EQ(p.picker.hour(), 23);
    EXPECT_EQ(told, 2);
    Key(&p.picker, Qt::Key_Right);
    Key(&p.picker, Qt::Key_Up);
    EXPECT_EQ(p.picker.minute(), 59);
    EXPECT_EQ(p.picker.hour(), 23);

    // Typed digits: "7" can only be 7 o'clock and moves on; "2" waits for a second digit.
    Key(&p.picker, Qt::Key_Left);
    Type(&p.picker, "7");
    EXPECT_EQ(p.picker.hour(), 7);
    EXPECT_EQ(p.picker.focusedWheel(), 1);
    Type(&p.picker, "05");
    EXPECT_EQ(p.picker.minute(), 5);
    Key(&p.picker, Qt::Key_Left);
    Type(&p.picker, "22");
    EXPECT_EQ(p.picker.hour(), 22);
    Type(&p.picker, "9"); // no minute begins with 9 and a second digit
    EXPECT_EQ(p.picker.minute(), 9);

    // After a pause, digits start afresh.
    Key(&p.picker, Qt::Key_Left);
    Type(&p.picker, "1");
    p.ui.advance(2);
    Type(&p.picker, "8");
    EXPECT_EQ(p.picker.hour(), 8);

    // In 12 hours "a" and "p" choose the half of the day.
    p.picker.setTwelveHour(true);
    p.picker.setTime(7, 0);
    Key(&p.picker, Qt::Key_Left);
    Type(&p.picker, "p");
    EXPECT_EQ(p.picker.hour(), 19);
    Type(&p.picker, "12");
    EXPECT_EQ(p.picker.hour(), 12);
    Type(&p.picker, "a");
    EXPECT_EQ(p.picker.hour(), 0);
}

TEST(TimePicker, DraggingTappingAndTheMouseWheelComeToRestOnARow) {
    Picker p;
    p.picker.setTwelveHour(false);
    p.picker.setTime(22, 0);
    QWidget* hours = p.picker.wheels()[0];
    QWidget* minutes = p.picker.wheels()[1];

    Drag(hours, -68); // two rows up: two hours on, round past midnight
    EXPECT_EQ(p.picker.hour(), 0);
    Drag(hours, 80); // not quite two and a half rows down: two back
    EXPECT_EQ(p.picker.hour(), 22);
    p.ui.advance(0.5);
    EXPECT_EQ(p.picker.shown(), (Texts{"22", "00"}));

    // A tap on the row under the middle turns it to the middle.
    const QPointF below(minutes->width() / 2.0, minutes->height() / 2.0 + 34);
    Mouse(minutes, QEvent::MouseButtonPress, below);
    Mouse(minutes, QEvent::MouseButtonRelease, below);
    EXPECT_EQ(p.picker.minute(), 1);

    // One notch of the mouse wheel is one row; scrolling down turns to later minutes.
    QWheelEvent notch(QPointF(10, 10), minutes->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(minutes, &notch);
    EXPECT_EQ(p.picker.minute(), 3);
    p.ui.advance(0.5);
    EXPECT_EQ(p.picker.shown(), (Texts{"22", "03"}));

    // The morning / afternoon wheel stops at its ends.
    p.picker.setTwelveHour(true);
    Drag(p.picker.wheels()[2], -200);
    EXPECT_EQ(p.picker.hour(), 22);
    Drag(p.picker.wheels()[2], 200);
    EXPECT_EQ(p.picker.hour(), 10);
}

TEST(TimeSheet, DoneHandsOverTheTimeAfterClosingAndCancelCallsNothing) {
    UiHarness ui;
    UiScreen* root = new UiScreen;
    ui.show(root);
    ui.settle();

    // By its buttons, and by the keys on the minute wheel: escape cancels, return is Done.
    struct Case {
        const char* button;
        int key;
        bool called;
    };
    for (const Case c :
         {Case{"Cancel", 0, false}, Case{"Done", 0, true}, Case{"escape", Qt::Key_Escape, false},
          Case{"return", Qt::Key_Return, true}}) {
        SCOPED_TRACE(c.button);
        bool called = false;
        bool closedFirst = false;
        auto* sheet = new TimeSheet("Charging begins", 22, 0, [&](int hour, int minute) {
            called = true;
            closedFirst = KitTop() == ui.window().rootScreen();
            EXPECT_EQ(hour, 7);
            EXPECT_EQ(minute, 45);
        });
        auto* stack = new UiNavigation(sheet);
        stack->setModalPresentationStyle(UiModalStyle::PageSheet);
        stack->setSheetDetent(UiSheetDetent::Medium);
        ui.window().rootScreen()->present(stack, false);
        ui.settle();
        EXPECT_EQ(UiHarness::barTitle(stack), "Charging begins");
        // It opens with the hour wheel taking the keys.
        EXPECT_TRUE(sheet->picker()->wheels()[0]->hasFocus());
        EXPECT_EQ(sheet->picker()->hour(), 22);
        sheet->picker()->setTwelveHour(true); // as on a phone set to 12 hours
        sheet->picker()->setTime(7, 45);
        if (c.key) {
            sheet->picker()->wheels()[1]->setFocus(Qt::TabFocusReason);
            ui.key(c.key);
        } else {
            ASSERT_TRUE(ui.tap(c.button));
        }
        ui.settle();
        EXPECT_EQ(called, c.called);
        EXPECT_EQ(closedFirst, c.called);
        EXPECT_EQ(KitTop(), ui.window().rootScreen());
    }
}

} // namespace
