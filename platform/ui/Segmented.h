#pragma once
// The phone's segmented control: equal segments side by side in a gray capsule, the selected one
// raised in white. A tap on another segment selects it and tells the value-changed action.

#include "platform/ui/Control.h"

#include <functional>
#include <string>
#include <vector>

class UiSegmented final : public UiControl {
public:
    explicit UiSegmented(std::vector<std::string> titles, QWidget* parent = nullptr);

    const std::vector<std::string>& titles() const { return _titles; }
    // The selected segment, or -1 for none.
    int selectedIndex() const { return _selected; }
    // Selects without telling the action, as a program's change does; -1 selects none.
    void setSelectedIndex(int index);
    // Told of every selection the user makes, with the index.
    void setValueChanged(std::function<void(int index)> action) { _changed = std::move(action); }

    // Where segment `index` lies in the control.
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void touchUpInside(const QPoint& at) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> _titles;
    int _selected = -1;
    std::function<void(int)> _changed;
};
