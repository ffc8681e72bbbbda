#pragma once
// The plain view of the phone: a widget with a background colour and rounded corners, and the
// alpha of any view.

#include "ui/Reusable.h"

#include <QColor>
#include <QWidget>

class QPainter;

// The separator's hairline (half a point) from `left` to `right`, centred on `y`, in the
// separator colour: the one look of every list's, bar's and tab bar's separator.
void UiDrawSeparator(QPainter& painter, double left, double right, double y);

class UiView : public QWidget, public UiReusableView<UiView> {
    Q_OBJECT

public:
    explicit UiView(QWidget* parent = nullptr);

    // None (an invalid colour) leaves the view clear.
    QColor backgroundColour() const { return _background; }
    void setBackgroundColour(const QColor& colour);

    double cornerRadius() const { return _radius; }
    void setCornerRadius(double radius);

    // Only the top corners round off (a sheet rising from the bottom edge).
    bool topCornersOnly() const { return _topOnly; }
    void setTopCornersOnly(bool only);

    // Reuse (ui/Reusable.h).
    void takeOver(QWidget& fresh) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _background;
    double _radius = 0;
    bool _topOnly = false;
};

// The view's alpha, 0 (invisible, still there) to 1 (opaque), as a phone's views have it.
double UiAlpha(const QWidget* view);
void UiSetAlpha(QWidget* view, double alpha);

// Takes the view out of its window at once (hidden, parentless) and frees it once the event
// loop is back, so that a view can be replaced from inside its own touch handler.
void UiDiscard(QWidget* view);

// The colour a view shows behind its content: a UiView's background, the window colour of a view
// that fills its background, or the system background.
QColor UiBackgroundOf(const QWidget* view);
