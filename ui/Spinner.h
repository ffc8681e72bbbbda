#pragma once
// The phone's activity indicator in its large size: twelve spokes around a centre, the brightest
// one stepping round once a second while the indicator is visible. Steps run on the main queue's
// clock, so a test's virtual clock turns it as time does in the app; a hidden or freed indicator
// takes no steps.

#include <QWidget>

class UiSpinner final : public QWidget {
    Q_OBJECT

public:
    explicit UiSpinner(QWidget* parent = nullptr);

    // The spoke drawn brightest, 0 (top) to 11, clockwise.
    int step() const { return _step; }

    QSize sizeHint() const override { return {37, 37}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes one step and asks for the next while visible.
    void turn(int generation);

    int _step = 0;
    int _generation = 0; // steps of an earlier showing stop
};
