#pragma once
// The desktop's own file chooser through the desktop portal (org.freedesktop.portal.FileChooser
// on the session bus), offered only while a portal runs there: on a desktop without one, as in
// the tests, the screens keep to the app's in-window chooser. Each question is a portal request
// whose Response signal carries the file chosen; only local files are handed on. Main thread.

#include "platform/DesktopChooser.h"

#include <QDBusContext>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QtPortalChooser final : public QObject, protected QDBusContext, public DesktopChooser {
    Q_OBJECT

public:
    // Installs itself as the desktop's chooser for its lifetime, on the bus at that address
    // (empty: the session bus).
    explicit QtPortalChooser(QString busAddress = {});
    ~QtPortalChooser() override;
    QtPortalChooser(const QtPortalChooser&) = delete;
    QtPortalChooser& operator=(const QtPortalChooser&) = delete;

    bool offered() const override;
    void choose(const DesktopChoice& choice, Chosen chosen) override;

    // The questions the portal has not answered yet.
    int waiting() const { return int(_waiting.size()); }

private slots:
    void response(uint code, const QVariantMap& results);

private:
    // Hands none to the question of that request and stops listening for its answer.
    void fail(const QString& request);
    bool listen(const QString& request);
    void forget(const QString& request);

    QString _busAddress;
    QHash<QString, Chosen> _waiting; // by the request's object path
    quint64 _asks = 0;
};
