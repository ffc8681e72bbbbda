#pragma once
// What assistive technology learns of the phone's views beyond what Qt's own descriptions say:
// every control (a Qt button) says what it is (a button, a tab, a row, a switch, a menu entry),
// what it is called (its accessibility label, else the texts it shows) and offers a press that
// acts at once; a segmented control is a group of its segment buttons, the selected one checked
// and selected; tabs say which is selected; a time wheel is a spin
// button with its value; alerts and sheets are dialogs, and while one is shown the screens under
// it are left out; the window is a window; a chip reads as its text; the logo and focus rings are
// hidden from it.

#include <QAccessible>
#include <QString>
#include <QWidget>

class QLineEdit;

// Installs the descriptions once; the window does it when it is made.
void UiInstallAccessibility();

// Gives a control or view a role other than its own (Qt's QAccessible::Role): a view with a role
// is described with its accessibility label as its name.
void UiSetAccessibleRole(QWidget* widget, QAccessible::Role role);

// Marks a control that can be selected (a tab) and whether it is.
void UiSetAccessibleSelected(QWidget* control, bool selected);

// Names a text field by its placeholder when it has no label of its own, and its clear button.
void UiNameField(QLineEdit* field);

// A view that holds a value in a range, turned by the user (a time wheel): assistive technology
// sees a spin button with that value.
class UiAccessibleValue {
public:
    virtual ~UiAccessibleValue() = default;
    virtual int accessibleValue() const = 0;
    virtual int accessibleMinimum() const = 0;
    virtual int accessibleMaximum() const = 0;
    // The value as it is shown ("07", "PM").
    virtual QString accessibleValueText() const = 0;
    // Turns to the value as the user does.
    virtual void setAccessibleValue(int value) = 0;
};
