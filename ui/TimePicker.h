#pragma once
// The phone's time picker in the wheels style: an hour wheel and a minute wheel, with a morning /
// afternoon wheel when times show in 12 hours. A wheel turns by dragging (and flicking), by the
// mouse wheel, by the arrow keys and by typed digits ("7", "22", "05"), and always comes to rest
// on a whole row, which is its value at once; the glide to that row runs on the main queue's
// clock. The hour and minute wheels go round; the morning / afternoon wheel stops at its ends.
// Each wheel is a stop of the tab key; the left and right arrow keys also go from wheel to wheel.
// Whatever the display, the value is an hour 0..23 and a minute 0..59.

#include <QLocale>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class UiTimePicker final : public QWidget {
    Q_OBJECT

public:
    // A picker at 00:00 showing times as the system locale's short time format does.
    explicit UiTimePicker(QWidget* parent = nullptr);
    ~UiTimePicker() override;

    // ---- The value ----
    int hour() const;   // 0..23
    int minute() const; // 0..59
    // Turns the wheels to the time at once (no glide); out-of-range parts are clamped. The
    // changed action is not told, as with a program's change.
    void setTime(int hour, int minute);
    // Told each time the user brings a wheel to rest on another value.
    void setChanged(std::function<void()> changed) { _changed = std::move(changed); }

    // ---- The display ----
    bool twelveHour() const { return _twelveHour; }
    // Shows the hours 12, 1 … 11 with a morning / afternoon wheel (true) or 00 … 23; keeps the
    // time.
    void setTwelveHour(bool on);
    // True when the locale's short time format counts hours in 12 (it has an AM/PM marker).
    static bool LocaleUsesTwelveHours(const QLocale& locale);

    // ---- For tests and the keyboard ----
    // The wheels left to right: hours, minutes, then morning / afternoon in 12 hours.
    std::vector<QWidget*> wheels() const;
    // The text each wheel shows in its middle row, left to right.
    std::vector<std::string> shown() const;
    // The wheel that keys act on (0 hours).
    int focusedWheel() const { return _focused; }

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Wheel;

    // Makes the wheels anew for the display, at the time.
    void build(int hour, int minute);
    // A wheel came to rest on a value by the user's hand.
    void settled(Wheel* wheel);
    void focusWheel(int index);
    // Takes a typed digit for the focused wheel; moves on when no further digit could follow.
    void typeDigit(int digit);

    std::vector<Wheel*> _wheels;
    bool _twelveHour = false;
    int _focused = 0;
    std::string _typed;
    double _typedAt = 0;
    std::function<void()> _changed;
};
