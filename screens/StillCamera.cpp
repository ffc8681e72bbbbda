#include "screens/StillCamera.h"

#include "adapters/qt/QtPreviewImage.h"
#include "kit/Views.h"
#include "platform/Queue.h"
#include "texts/Text.h"
#include "ui/BlackView.h"
#include "ui/Control.h"
#include "ui/Fonts.h"
#include "ui/Label.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

namespace {

constexpr int ShutterSize = 72;

// The round white shutter button with its ring.
class Shutter final : public UiControl {
    Q_OBJECT

public:
    explicit Shutter(std::function<void()> action) {
        setFixedSize(ShutterSize, ShutterSize);
        setCursor(Qt::PointingHandCursor);
        addTouchUpInside(std::move(action));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 4));
        painter.setBrush(Qt::NoBrush);
        // The pen is 4 wide and centred on the outline, so an inset of 2 keeps the whole ring
        // inside the button. The ring covers the outer 4 pixels and the disc starts at 8, which
        // leaves a gap of 4 between them.
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(isHighlighted() ? QColor(200, 200, 200) : Qt::white);
        painter.drawEllipse(QRectF(rect()).adjusted(8, 8, -8, -8));
    }
};

std::string FailureText(CameraFailure failure) {
    return failure == CameraFailure::NoDevice
               ? KitText("This phone has no camera on its back.")
               : KitText("The camera could not be opened. Another app may be using it.");
}

} // namespace

StillCamera::StillCamera(CameraOpened opened, Taken taken)
    : _session(std::move(opened.session)), _failure(opened.failure), _taken(std::move(taken)) {
    setTitle(KitText("Take a photo"));
    setModalPresentationStyle(UiModalStyle::FullScreen);
}

StillCamera::~StillCamera() {
    // The session is shared and a background job may keep it alive longer than this screen, so the
    // callbacks are taken back here.
    if (_session) _session->setHandlers({});
}

QWidget* StillCamera::loadView() {
    return new UiBlackView([this] { layout(); });
}

void StillCamera::viewDidLoad() {
    QWidget* root = view();
    _preview = new QLabel(root);
    _preview->setAlignment(Qt::AlignCenter);

    _message = new UiLabel("", UiFont(UiTextStyle::Callout), Qt::white, root);
    _message->setAlignment(Qt::AlignCenter);
    _message->setLines(0);
    _message->hide();

    auto* shutter = new Shutter([this] { shoot(); });
    shutter->setParent(root);
    shutter->setAccessibleName(QString::fromStdString(KitText("Take the photo")));
    _shutter = shutter;

    auto* cancel = KitOnTap(KitLabel(KitText("Cancel"), UiTextStyle::Body, Qt::white),
                            [self = QPointer(this)] {
                                if (self) self->dismiss(true);
                            });
    cancel->setParent(root);
    cancel->setAccessibleName(QString::fromStdString(KitText("Cancel")));
    _cancel = cancel;

    if (!_session) return failed(_failure);
    QPointer<StillCamera> self(this);
    CameraHandlers handlers;
    handlers.preview = [self](const std::shared_ptr<const CameraImage>& picture) {
        if (!self || !self->_preview) return;
        const QImage image = QtPreviewImage(picture);
        if (image.isNull()) return;
        self->_preview->setPixmap(QPixmap::fromImage(image.scaled(
            self->_preview->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
    };
    handlers.photo = [self](const ImageRef& photo) {
        if (!self || !self->_shooting) return;
        self->_shooting = false;
        Taken taken = self->_taken;
        self->dismiss(true);
        if (taken) taken(photo);
    };
    handlers.failed = [self](CameraFailure failure) {
        if (self) self->failed(failure);
    };
    _session->setHandlers(std::move(handlers));
}

void StillCamera::viewWillAppear() {
    if (!_session) return;
    // The job holds its own reference, so the session lives until the call has ended even if the
    // screen closes first.
    std::shared_ptr<CameraSession> session = _session;
    Queue::Main().background([session] { session->startRunning(); }, [session] {});
}

void StillCamera::viewWillDisappear() {
    if (!_session) return;
    std::shared_ptr<CameraSession> session = _session;
    Queue::Main().background([session] { session->stopRunning(); }, [session] {});
}

void StillCamera::shoot() {
    // Further presses are ignored until the pending capture has ended in a photo or a failure.
    if (!_session || _shooting) return;
    _shooting = true;
    KitTick();
    _session->capture();
}

void StillCamera::failed(CameraFailure failure) {
    _shooting = false;
    if (_message) {
        _message->setTextString(FailureText(failure));
        _message->show();
    }
    if (_shutter) _shutter->hide();
    layout();
}

void StillCamera::layout() {
    if (!isViewLoaded()) return;
    const QRect area = view()->rect();
    if (_preview) _preview->setGeometry(area);
    if (_message) {
        const int height = _message->heightForWidth(area.width() - 48);
        _message->setGeometry(24, (area.height() - height) / 2, area.width() - 48, height);
    }
    const int bottom = area.height() - 40;
    if (_shutter) _shutter->move((area.width() - ShutterSize) / 2, bottom - ShutterSize);
    if (_cancel) {
        const QSize size = _cancel->sizeHint();
        _cancel->setGeometry(24, bottom - ShutterSize / 2 - size.height() / 2, size.width(),
                             size.height());
    }
}

#include "StillCamera.moc"
