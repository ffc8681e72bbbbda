#include "app/FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class FirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || watched != parent()) return false;
        // The window paints first, then its children, then the frame is flushed: the next turn
        // of the event loop comes after all of that.
        QTimer::singleShot(0, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-frame %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            // Ending as the bare window does: what a quit tidies is not start-up
            _exit(0);
        });
        watched->removeEventFilter(this);
        return false;
    }
};

} // namespace

void AppExitOnFirstFrame(QWidget* window) {
    if (!window || qEnvironmentVariableIsEmpty("KS_FIRST_FRAME_EXIT")) return;
    window->installEventFilter(new FirstFrame(window));
}
