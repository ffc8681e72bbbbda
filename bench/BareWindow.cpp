// The floor the app's start-up is measured against: a bare Qt Widgets window of the phone's size,
// built here with the same compiler and Qt, doing nothing but show. With KS_FIRST_FRAME_EXIT set
// it prints the monotonic clock when its first frame is drawn and ends there, as the app does
// (bench/startup.py runs the two side by side); without, it stays open idle, for its memory.
// With --text it shows one line of text as well: the part of the floor that any window with text
// pays (the font database, shaping, glyphs), which the bare window does not.
#include "app/FirstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(390, 844);
    if (QCoreApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* label = new QLabel(QStringLiteral("Kerbsentinel"), &window);
        label->move(16, 16);
    }
    // The app's own first-frame hook, built into this program alone (it needs only Qt)
    AppExitOnFirstFrame(&window);
    window.show();
    return QApplication::exec();
}
