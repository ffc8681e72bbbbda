#pragma once
// What assistive technology learns of the phone's views: every control says what it is (a
// button, a tab, a row, a switch, a menu entry) and what it is called (its accessibility label,
// else the texts it shows); a chip reads as its text; the logo is hidden from it. Controls with
// the keyboard's focus draw a ring around themselves.

#include <QAccessible>
#include <QWidget>

// Installs the descriptions once; the window does it when it is made.
void UiInstallAccessibility();

// Gives a control a role other than a button's (Qt's QAccessible::Role).
void UiSetAccessibleRole(QWidget* control, QAccessible::Role role);
