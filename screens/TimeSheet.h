#pragma once
// The small sheet on which a time of day is picked: a heading in its own navigation bar with
// Cancel at the left and Done at the right, over a time picker in the wheels style. Done hands
// the picked hour (0..23) and minute (0..59) to the handler once the sheet has closed, whatever
// the phone's 12- or 24-hour display; Cancel closes it and calls nothing. A time the check refuses
// keeps the sheet open, its wheels where they are, and the reason shows beside them.

#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/TimePicker.h"

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

class TimeSheet final : public UiScreen {
    Q_OBJECT

public:
    using Chosen = std::function<void(int hour, int minute)>;
    // Why the hour and minute cannot be taken, or none when they can.
    using Check = std::function<std::optional<std::string>(int hour, int minute)>;

    // Opens at the hour (0..23) and minute (0..59) under the heading.
    TimeSheet(const std::string& heading, int hour, int minute, Chosen chosen, Check check = {});

    void cancel();
    void done();

    // The picker, once the view is made.
    UiTimePicker* picker() const { return _picker; }
    // The reason the last Done was refused, empty before any.
    std::string refusal() const;

protected:
    void viewDidLoad() override;
    // The first wheel takes the keys at once.
    void viewWillAppear() override;

private:
    int _hour;
    int _minute;
    Chosen _chosen;
    Check _check;
    QPointer<UiTimePicker> _picker;
    QPointer<UiLabel> _refusal;
};
