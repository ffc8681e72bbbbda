#pragma once
// Desktop notices through the desktop's notification service (org.freedesktop.Notifications on
// the session bus), of normal urgency and under the app's launcher entry. A notice's id is
// mapped to the number the service gave it, so that a later notice of the same id replaces it
// and a withdrawal closes it. Every call returns at once; with no bus or no service running,
// nothing is shown and nothing is said. Main thread.

#include "platform/DesktopNotices.h"

#include <QHash>
#include <QString>
#include <memory>

class QtDesktopNotices final : public DesktopNotices {
public:
    // Installs itself as the desktop notices for its lifetime, on the bus at that address (empty:
    // the session bus).
    explicit QtDesktopNotices(QString busAddress = {});
    ~QtDesktopNotices() override;
    QtDesktopNotices(const QtDesktopNotices&) = delete;
    QtDesktopNotices& operator=(const QtDesktopNotices&) = delete;

    void post(const std::string& id, const std::string& text) override;
    void withdraw(const std::string& id) override;

    // True while a notice sent to the service has not been answered.
    bool asking() const { return _state->pending > 0; }

private:
    // A notice as the service knows it: the number it gave, and the latest post of it.
    struct Notice {
        quint32 number = 0;
        quint64 latest = 0;
        bool shown = false;
    };
    // What the service's answers change; they may come after the adapter has gone.
    struct State {
        QHash<QString, Notice> notices;
        quint64 posts = 0;
        int pending = 0;
    };

    QString _busAddress;
    std::shared_ptr<State> _state = std::make_shared<State>();
};
