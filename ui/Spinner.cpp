#include "ui/Spinner.h"

#include "platform/Queue.h"
#include "ui/Colours.h"

#include <QPainter>
#include <QPointer>

namespace {

constexpr int Spokes = 12;
constexpr double StepSeconds = 1.0 / Spokes;

} // namespace

UiSpinner::UiSpinner(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("In progress"));
}

void UiSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    turn(++_generation);
}

void UiSpinner::turn(int generation) {
    if (generation != _generation || !isVisible()) return;
    _step = (_step + 1) % Spokes;
    update();
    Queue::Main().after(StepSeconds, [self = QPointer<UiSpinner>(this), generation] {
        if (self) self->turn(generation);
    });
}

void UiSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double outer = side / 2;
    const double inner = outer * 0.45;
    const double thick = side * 0.09;
    painter.translate(width() / 2.0, height() / 2.0);
    QColor ink = UiSecondaryLabel();
    for (int i = 0; i < Spokes; ++i) {
        // The brightest spoke leads; those behind it fade.
        const int behind = (_step - i + Spokes) % Spokes;
        ink.setAlphaF(1.0 - 0.7 * behind / (Spokes - 1));
        painter.setPen(QPen(ink, thick, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(360.0 * i / Spokes);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + thick / 2));
        painter.restore();
    }
}
