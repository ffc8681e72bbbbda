#pragma once
// The phone's segmented control: equal segments side by side in a gray capsule, the selected one
// raised in white. The segments are exclusive checkable buttons in a QButtonGroup: a tap on another
// segment selects it and tells the value-changed action, and assistive technology sees each
// segment as a button of its own. The control takes the keyboard's focus as a whole: the left and
// right arrow keys select the segment beside it, space and return the next one round.

#include "ui/Reusable.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;

class UiSegmented final : public QWidget, public UiReusableView<UiSegmented> {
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
    // The segment's button, or none out of range.
    QAbstractButton* segment(int index) const;
    // Reuse (ui/Reusable.h): as many segments; the fresh control's titles, selection and action
    // are taken.
    bool sameKind(const QWidget& fresh) const override;
    void takeOver(QWidget& fresh) override;

    // Where segment `index` lies in the control.
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Checks the selected segment's button, none for -1.
    void showSelection();

    std::vector<std::string> _titles;
    QButtonGroup* _group;
    int _selected = -1;
    std::function<void(int)> _changed;
};
