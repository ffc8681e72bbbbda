#include "screens/TimeSheet.h"

#include "kit/Views.h"
#include "texts/Text.h"
#include "ui/Colours.h"
#include "ui/TimePicker.h"

#include <QBoxLayout>

TimeSheet::TimeSheet(const std::string& heading, int hour, int minute, Chosen chosen, Check check)
    : _hour(hour), _minute(minute), _chosen(std::move(chosen)), _check(std::move(check)) {
    setTitle(heading);
}

void TimeSheet::viewDidLoad() {
    UiBarItem cancel;
    cancel.title = KitText("Cancel");
    cancel.cancels = true;
    cancel.action = [this] { this->cancel(); };
    navigationItem().setLeftItem(cancel);
    UiBarItem done;
    done.title = KitText("Done");
    done.prominent = true;
    done.action = [this] { this->done(); };
    navigationItem().setRightItem(done);

    _picker = new UiTimePicker;
    _picker->setTime(_hour, _minute);
    auto* column = new QVBoxLayout(view());
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(_picker, 0, Qt::AlignHCenter | Qt::AlignTop);
    _refusal = KitLabel("", UiTextStyle::Footnote, UiSystemRed());
    _refusal->setAlignment(Qt::AlignHCenter);
    _refusal->hide();
    column->addWidget(_refusal, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);
}

void TimeSheet::viewWillAppear() {
    UiScreen::viewWillAppear();
    if (_picker) _picker->setFocus(Qt::OtherFocusReason);
}

std::string TimeSheet::refusal() const {
    return _refusal && !_refusal->isHidden() ? _refusal->textString() : std::string();
}

void TimeSheet::cancel() {
    dismiss(true);
}

void TimeSheet::done() {
    // Read now: the sheet and its picker go with the dismissal.
    const int hour = _picker ? _picker->hour() : _hour;
    const int minute = _picker ? _picker->minute() : _minute;
    if (const std::optional<std::string> reason = _check ? _check(hour, minute) : std::nullopt) {
        if (_refusal) {
            _refusal->setTextString(*reason);
            _refusal->show();
        }
        return;
    }
    dismiss(true, [chosen = _chosen, hour, minute] {
        if (chosen) chosen(hour, minute);
    });
}
