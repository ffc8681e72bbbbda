#pragma once
// The phone's segmented control: equal segments side by side in a gray capsule, the selected one
// raised in white. A tap on another segment selects it and tells the value-changed action; with
// the keyboard's focus the left and right arrow keys select the segment beside it, and space or
// return the next one round. Assistive technology sees each segment as a button of its own.

#include "ui/Control.h"

#include <functional>
#include <string>
#include <vector>

class UiSegmented final : public UiControl {
    Q_OBJECT

public:
    explicit UiSegmented(std::vector<std::string> titles, QWidget* parent = nullptr);

    const std::vector<std::string>& titles() const { return _titles; }
    // The selected segment, or -1 for none.
    int selectedIndex() const { return _selected; }
    // Selects without telling the action, as a program's change does; -1 selects none.
    void setSelectedIndex(int index);
    // Told of every selection the user makes, with the index.
    void setValueChanged(std::function<void(int index)> action) { _changed = std::move(action); }
    // Selects the segment as the user does: the action is told when it was not selected yet.
    void choose(int index);
    // The next segment round.
    void press() override;
    // Takes the fresh control's titles, selection and actions.
    void takeOver(UiControl& fresh) override;

    // Where segment `index` lies in the control.
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void touchUpInside(const QPoint& at) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> _titles;
    int _selected = -1;
    std::function<void(int)> _changed;
};
