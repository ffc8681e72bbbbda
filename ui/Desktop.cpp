#include "ui/Desktop.h"

#include "platform/Notifications.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

namespace {

bool FollowsAppearance = false;

// Takes the desktop's settings; tells of them when they changed what the views show.
void Take() {
    bool changed = false;
    if (FollowsAppearance) {
        const UiAppearance appearance = UiSystemAppearance();
        if (appearance != UiCurrentAppearance()) {
            UiSetAppearance(appearance);
            changed = true;
        }
    }
    const double scale = UiDesktopTextScale();
    if (scale != UiTextScale()) {
        UiSetTextScale(scale);
        changed = true;
    }
    if (changed) Notifications::post(UiDesktopStyleChanged);
}

// The application's palette and font change with the desktop's (a platform theme passes them
// on); one look at the end of the burst of events a change brings.
class DesktopWatch final : public QObject {
    Q_OBJECT

public:
    explicit DesktopWatch(QObject* application) : QObject(application) {
        application->installEventFilter(this);
        _later.setSingleShot(true);
        _later.setInterval(0);
        connect(&_later, &QTimer::timeout, this, [] { Take(); });
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, &_later,
                qOverload<>(&QTimer::start));
#endif
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && (event->type() == QEvent::ApplicationPaletteChange ||
                                    event->type() == QEvent::ApplicationFontChange))
            _later.start();
        return false;
    }

private:
    QTimer _later;
};

} // namespace

void UiFollowDesktop(bool appearance) {
    FollowsAppearance = appearance;
    static QPointer<DesktopWatch> watch;
    if (!watch && QCoreApplication::instance())
        watch = new DesktopWatch(QCoreApplication::instance());
}

#include "Desktop.moc"
