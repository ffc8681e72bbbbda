// The floor the app's start-up is measured against: a bare Qt Widgets window of the phone's size,
// built here with the same compiler and Qt, doing nothing but show. With KS_FIRST_FRAME_EXIT set
// it prints the monotonic clock when its first frame is drawn and ends there, as the app does
// (bench/startup.py runs the two side by side); without, it stays open idle, for its memory.
// With --text it shows one line of text as well: the part of the floor that any window with text
// pays (the font database, shaping, glyphs), which the bare window does not.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (_painted || qEnvironmentVariableIsEmpty("KS_FIRST_FRAME_EXIT")) return;
        _painted = true;
        // After the paint the frame is flushed; the next turn of the event loop comes after it.
        QTimer::singleShot(0, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-frame %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            _exit(0);
        });
    }

private:
    bool _painted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(390, 844);
    if (QCoreApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* label = new QLabel(QStringLiteral("Kerbsentinel"), &window);
        label->move(16, 16);
    }
    window.show();
    return QApplication::exec();
}
