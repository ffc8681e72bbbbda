#include "ui/TimePicker.h"

#include "platform/Queue.h"
#include "ui/Accessibility.h"
#include "ui/Application.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "texts/Text.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double RowHeight = 34;  // one row of a wheel, and the band across the middle
constexpr double Radius = 98;     // of the drum the rows are drawn on
constexpr int PickerHeight = 216; // a phone's picker
constexpr int WheelWidth = 76;
constexpr double Frame = 1.0 / 60;
constexpr double Glide = 0.3;       // seconds to come to rest on a row
constexpr double Momentum = 0.25;   // seconds a flick keeps turning at its speed
constexpr double TypingPause = 1.5; // seconds after which typed digits start afresh

int Wrap(long long value, int count) {
    const long long rest = value % count;
    return static_cast<int>(rest < 0 ? rest + count : rest);
}

QString Two(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// One wheel: its rows drawn round a drum, turned by hand, at rest on a whole row.
// Each wheel is a stop of the tab key; the keys it leaves (the arrows, digits) go to the picker.
// Assistive technology sees a spin button with the wheel's value.
class UiTimePicker::Wheel final : public QWidget, public UiAccessibleValue {
public:
    Wheel(UiTimePicker* picker, std::vector<QString> items, bool round, Qt::Alignment align,
          const QString& name)
        : QWidget(picker), _picker(picker), _items(std::move(items)), _round(round), _align(align) {
        setAccessibleName(name);
        setFixedWidth(WheelWidth);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    int accessibleValue() const override { return _index; }
    int accessibleMinimum() const override { return 0; }
    int accessibleMaximum() const override { return count() - 1; }
    QString accessibleValueText() const override { return text(); }
    void setAccessibleValue(int value) override { select(std::clamp(value, 0, count() - 1)); }

    int count() const { return static_cast<int>(_items.size()); }
    int index() const { return _index; }
    QString text() const { return _items[static_cast<std::size_t>(_index)]; }

    // At once, without a glide and without telling anyone.
    void setIndex(int index) {
        ++_generation;
        _index = std::clamp(index, 0, count() - 1);
        _position = _goal = _index;
        toldValue();
        update();
    }

    // By the user: to the row, the shorter way round on a round wheel.
    void select(int index) {
        double goal = index;
        if (_round) {
            const long long base = std::llround(_goal);
            int ahead = Wrap(index - base, count());
            if (ahead > count() / 2) ahead -= count();
            goal = static_cast<double>(base + ahead);
        }
        glideTo(goal);
    }

    // By the user: that many rows on from the row it rests on, or is gliding to.
    void step(int rows) { glideTo(_goal + rows); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        _picker->focusWheel(wheelIndex());
        setFocus(Qt::MouseFocusReason);
        ++_generation; // a glide under way stops where it is
        _goal = _position;
        _pressY = _lastY = event->position().y();
        _pressPosition = _position;
        _lastTime = event->timestamp();
        _velocity = 0;
        _moved = false;
        _dragging = true;
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!_dragging) return;
        const double y = event->position().y();
        if (std::abs(y - _pressY) > 4) _moved = true;
        if (!_moved) return;
        const double dt = (static_cast<double>(event->timestamp()) - _lastTime) / 1000;
        if (dt > 0) _velocity = -(y - _lastY) / RowHeight / dt;
        _lastY = y;
        _lastTime = event->timestamp();
        _position = bounded(_pressPosition - (y - _pressY) / RowHeight);
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!_dragging || event->button() != Qt::LeftButton) return;
        _dragging = false;
        if (_moved) {
            const double flick = std::clamp(_velocity * Momentum, -30.0, 30.0);
            glideTo(std::round(_position + flick));
            return;
        }
        // A tap on a row above or below the middle turns it to the middle.
        const double from =
            std::clamp((event->position().y() - height() / 2.0) / Radius, -1.0, 1.0);
        glideTo(std::round(_position + std::asin(from) * Radius / RowHeight));
    }

    void wheelEvent(QWheelEvent* event) override {
        _picker->focusWheel(wheelIndex());
        _wheelDelta += event->angleDelta().y();
        const int rows = static_cast<int>(_wheelDelta / 120);
        if (rows != 0) {
            _wheelDelta -= rows * 120;
            step(-rows);
        }
        event->accept();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(UiSystemFont(22));
        const double middle = height() / 2.0;
        const long long centre = std::llround(_position);
        const bool focused = hasFocus();
        const QColor tint = UiAppWindow() ? UiAppWindow()->tint() : UiSystemBlue();
        for (long long i = centre - 5; i <= centre + 5; ++i) {
            if (!_round && (i < 0 || i >= count())) continue;
            const double angle = (static_cast<double>(i) - _position) * RowHeight / Radius;
            if (std::abs(angle) >= 1.45) continue;
            const double squash = std::cos(angle);
            QColor ink = i == centre && focused ? tint : UiLabelColour();
            ink.setAlphaF(static_cast<float>(std::abs(angle) < 0.17 ? 1.0 : 0.15 + 0.5 * squash));
            painter.save();
            painter.translate(0, middle + Radius * std::sin(angle));
            painter.scale(1, squash);
            painter.setPen(ink);
            painter.drawText(QRectF(12, -RowHeight / 2, width() - 24, RowHeight),
                             static_cast<int>(_align | Qt::AlignVCenter),
                             _items[static_cast<std::size_t>(Wrap(i, count()))]);
            painter.restore();
        }
    }

    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        _picker->focusWheel(wheelIndex());
        update();
    }

    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        _picker->_typed.clear();
        update();
    }

private:
    // Tells assistive technology of the value.
    void toldValue() {
        QAccessibleValueChangeEvent changed(this, _index);
        QAccessible::updateAccessibility(&changed);
    }

    int wheelIndex() const {
        const auto& wheels = _picker->_wheels;
        return static_cast<int>(std::find(wheels.begin(), wheels.end(), this) - wheels.begin());
    }

    double bounded(double position) const {
        return _round ? position : std::clamp(position, 0.0, count() - 1.0);
    }

    // The value is the goal's row at once; the drum glides there on the main queue's clock.
    void glideTo(double goal) {
        goal = bounded(goal);
        _goal = goal;
        const int before = _index;
        _index = Wrap(std::llround(goal), count());
        toldValue();
        const int generation = ++_generation;
        const double from = _position;
        const double start = Queue::Main().now();
        const QPointer<Wheel> self(this);
        auto frame = std::make_shared<std::function<void()>>();
        const std::weak_ptr<std::function<void()>> weak = frame;
        *frame = [=] {
            if (!self || self->_generation != generation) return;
            const double left = start + Glide - Queue::Main().now();
            const double t = left <= 1e-6 ? 1.0 : std::clamp(1 - left / Glide, 0.0, 1.0);
            const double eased = 1 - std::pow(1 - t, 3);
            if (t >= 1) self->_goal = self->_index; // a round wheel starts its count afresh
            self->_position = t < 1 ? from + (goal - from) * eased : self->_index;
            self->update();
            if (t < 1) {
                if (auto next = weak.lock())
                    Queue::Main().after(std::min(Frame, left), [next] { (*next)(); });
            }
        };
        (*frame)();
        if (_index != before) _picker->settled(this);
    }

    UiTimePicker* _picker;
    std::vector<QString> _items;
    bool _round;
    Qt::Alignment _align;
    int _index = 0;
    double _position = 0; // the row in the middle, in rows; unbounded on a round wheel
    double _goal = 0;     // the whole row it rests on or glides to
    int _generation = 0;
    bool _dragging = false;
    bool _moved = false;
    double _pressY = 0;
    double _pressPosition = 0;
    double _lastY = 0;
    double _lastTime = 0;
    double _velocity = 0; // rows a second
    int _wheelDelta = 0;
};

UiTimePicker::UiTimePicker(QWidget* parent)
    : QWidget(parent), _twelveHour(LocaleUsesTwelveHours(QLocale::system())) {
    // The wheels take the focus: the picker hands it to the hour wheel.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(QString::fromStdString(KitText("Time")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    build(0, 0);
}

UiTimePicker::~UiTimePicker() = default;

bool UiTimePicker::LocaleUsesTwelveHours(const QLocale& locale) {
    // The marker is "a" or "AP" outside the quoted literal texts of the format.
    bool quoted = false;
    for (const QChar c : locale.timeFormat(QLocale::ShortFormat)) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c.toLower() == QLatin1Char('a')) return true;
    }
    return false;
}

void UiTimePicker::build(int hour, int minute) {
    // The focus stays on the wheel in the same place.
    const bool focused = std::any_of(_wheels.begin(), _wheels.end(),
                                     [](const Wheel* wheel) { return wheel->hasFocus(); });
    auto* row = static_cast<QHBoxLayout*>(layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _wheels.clear();

    // Hours, read towards the middle; minutes, read away from it: the two meet as "22 00".
    std::vector<QString> hours;
    for (int i = 0; i < (_twelveHour ? 12 : 24); ++i)
        hours.push_back(_twelveHour ? QString::number(i == 0 ? 12 : i) : Two(i));
    std::vector<QString> minutes;
    for (int i = 0; i < 60; ++i)
        minutes.push_back(Two(i));
    _wheels.push_back(
        new Wheel(this, hours, true, Qt::AlignRight, QString::fromStdString(KitText("Hours"))));
    _wheels.push_back(
        new Wheel(this, minutes, true, Qt::AlignLeft, QString::fromStdString(KitText("Minutes"))));
    if (_twelveHour) {
        const QLocale locale = QLocale::system();
        _wheels.push_back(new Wheel(this, {locale.amText(), locale.pmText()}, false, Qt::AlignLeft,
                                    QString::fromStdString(KitText("AM/PM"))));
    }
    row->addStretch(1);
    for (Wheel* wheel : _wheels)
        row->addWidget(wheel);
    row->addStretch(1);
    _focused = std::min<int>(_focused, static_cast<int>(_wheels.size()) - 1);
    setFocusProxy(_wheels.front());
    setTime(hour, minute);
    if (focused) _wheels[static_cast<std::size_t>(_focused)]->setFocus(Qt::OtherFocusReason);
}

int UiTimePicker::hour() const {
    const int shown = _wheels[0]->index();
    return _twelveHour ? shown + 12 * _wheels[2]->index() : shown;
}

int UiTimePicker::minute() const {
    return _wheels[1]->index();
}

void UiTimePicker::setTime(int hour, int minute) {
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    _wheels[0]->setIndex(_twelveHour ? hour % 12 : hour);
    _wheels[1]->setIndex(minute);
    if (_twelveHour) _wheels[2]->setIndex(hour / 12);
}

void UiTimePicker::setTwelveHour(bool on) {
    if (on == _twelveHour) return;
    const int hour = this->hour();
    const int minute = this->minute();
    _twelveHour = on;
    build(hour, minute);
}

std::vector<QWidget*> UiTimePicker::wheels() const {
    return {_wheels.begin(), _wheels.end()};
}

std::vector<std::string> UiTimePicker::shown() const {
    std::vector<std::string> texts;
    for (const Wheel* wheel : _wheels)
        texts.push_back(wheel->text().toStdString());
    return texts;
}

QSize UiTimePicker::sizeHint() const {
    return {320, PickerHeight};
}

void UiTimePicker::settled(Wheel*) {
    if (_changed) _changed();
}

void UiTimePicker::focusWheel(int index) {
    if (index < 0 || index >= static_cast<int>(_wheels.size())) return;
    if (index != _focused) _typed.clear();
    _focused = index;
    // The keyboard's focus follows when a wheel has it.
    const bool focused = std::any_of(_wheels.begin(), _wheels.end(),
                                     [](const Wheel* wheel) { return wheel->hasFocus(); });
    Wheel* wheel = _wheels[static_cast<std::size_t>(index)];
    if (focused && !wheel->hasFocus()) wheel->setFocus(Qt::OtherFocusReason);
    for (Wheel* each : _wheels)
        each->update();
}

void UiTimePicker::typeDigit(int digit) {
    if (_focused > 1) return;
    const double now = Queue::Main().now();
    if (now - _typedAt > TypingPause) _typed.clear();
    _typedAt = now;

    // The digits so far make the number; one that cannot be a value starts afresh.
    const bool hours = _focused == 0;
    const int lowest = hours && _twelveHour ? 1 : 0;
    const int highest = hours ? (_twelveHour ? 12 : 23) : 59;
    _typed += static_cast<char>('0' + digit);
    int value = std::stoi(_typed);
    if (value > highest) {
        _typed = std::string(1, static_cast<char>('0' + digit));
        value = digit;
    }
    if (value >= lowest)
        _wheels[static_cast<std::size_t>(_focused)]->select(hours && _twelveHour ? value % 12
                                                                                 : value);

    // No further digit could follow: on to the next wheel.
    if (_typed.size() == 2 || value * 10 > highest) {
        _typed.clear();
        if (_focused + 1 < static_cast<int>(_wheels.size())) focusWheel(_focused + 1);
    }
}

void UiTimePicker::keyPressEvent(QKeyEvent* event) {
    Wheel* wheel = _wheels[static_cast<std::size_t>(_focused)];
    const QString text = event->text().toLower();
    switch (event->key()) {
    case Qt::Key_Up:
        wheel->step(-1);
        return;
    case Qt::Key_Down:
        wheel->step(1);
        return;
    case Qt::Key_Left:
        focusWheel(_focused - 1);
        return;
    case Qt::Key_Right:
        focusWheel(_focused + 1);
        return;
    default:
        break;
    }
    if (text.size() == 1 && text[0].isDigit()) {
        typeDigit(text[0].digitValue());
        return;
    }
    // "a" and "p" pick the morning or the afternoon, as the English markers begin.
    if (_twelveHour && (text == QStringLiteral("a") || text == QStringLiteral("p"))) {
        _wheels[2]->select(text == QStringLiteral("p") ? 1 : 0);
        return;
    }
    QWidget::keyPressEvent(event);
}

void UiTimePicker::paintEvent(QPaintEvent*) {
    // The band across the middle that marks the picked row.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UiTertiaryFill());
    const QRectF band(8, height() / 2.0 - RowHeight / 2, width() - 16, RowHeight);
    painter.drawRoundedRect(band, 8, 8);
}
