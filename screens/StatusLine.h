#pragma once
// The connection's status line as the tabs and pages show it: a dot in the status colour before
// the connection's status text. Built anew on every call; main thread only.

#include <QColor>
#include <QWidget>

// Green while connected, orange while connecting or reconnecting, gray otherwise.
QColor PartsStatusColour();

// A dot in the status colour before the connection's status line.
QWidget* PartsStatusLine();
