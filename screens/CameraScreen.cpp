/*
 * Shows the camera's picture with a hint, a failure text and a button for opening a picture file,
 * and leaves the scanning to a Scanner. The Scanner drives the screen through three callbacks: a
 * change leads to refresh, a preview picture to the label, and leaving pops the screen. refresh
 * updates texts and visibility and then calls layout, which places everything by hand. A chosen
 * picture file goes through Camera and ends in the same Scanner.
 */
#include "screens/CameraScreen.h"

#include "adapters/qt/QtPreviewImage.h"
#include "kit/Dialogs.h"
#include "kit/Views.h"
#include "platform/Camera.h"
#include "platform/DesktopChooser.h"
#include "screens/PictureChooser.h"
#include "texts/Text.h"
#include "ui/BlackView.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Label.h"
#include "ui/Navigation.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

// Runs the block through the Scanner's permission check, with Refused as the answer to a refusal.
void CameraScreen::allowed(std::function<void()> block) {
    Scanner::Allowed(std::move(block), Refused);
}

CameraScreen* CameraScreen::scan(Scanner::Done done) {
    return new CameraScreen(std::move(done));
}

void CameraScreen::Refused() {
    KitAlert(KitTop(), KitText("The camera is not allowed"),
             KitText("Allow the camera for Kerbsentinel in Settings."));
}

CameraScreen::CameraScreen(Scanner::Done done)
    : _scanner(std::make_unique<Scanner>(std::move(done))) {
    // The Scanner already exists here, made by the initialiser, so viewDidLoad and the appear
    // calls can use it without a test.
    setTitle(KitText("Scan"));
    // The camera takes the whole screen below the bar.
    setHidesBottomBarWhenPushed(true);
}

QWidget* CameraScreen::loadView() {
    // The view calls layout back. The children are made later or only when needed, so layout tests
    // each of them for null.
    return new UiBlackView([this] { layout(); });
}

void CameraScreen::viewDidLoad() {
    KitAddLogo(this);
    QWidget* root = view();
    // Made first, so that the siblings added later lie above the camera's picture.
    _preview = new QLabel(root);
    _preview->setAlignment(Qt::AlignCenter);
    // The label must not stretch the picture, as the preview callback scales it in proportion. A
    // picture of 1600 by 1200 in a view of 400 by 800 becomes about 1067 by 800, centred, with its
    // sides cut off.
    _preview->setScaledContents(false);

    // The callbacks are set before open() below, so that a change or picture it brings about finds
    // them in place.
    _scanner->onChange([this] { refresh(); });
    _scanner->onPreview([this](const std::shared_ptr<const CameraImage>& picture) {
        if (!_preview) return;
        const QImage image = QtPreviewImage(picture);
        // A picture that cannot be converted leaves the previous one standing.
        if (image.isNull()) return;
        // Aspect fill, as a camera preview fills the screen.
        _preview->setPixmap(QPixmap::fromImage(image.scaled(
            _preview->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
    });
    _scanner->onLeave([this] {
        KitTick();
        if (UiNavigation* navigation = navigationController()) navigation->pop(true);
    });

    // Opening a picture file is offered whatever the camera does.
    auto* button =
        new QPushButton(QString::fromStdString(KitText("Open a picture of a code…")), root);
    button->setFont(UiFont(UiTextStyle::Subheadline));
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: rgba(255,255,255,40); border: none;"
                       " border-radius: 14px; padding: 6px 14px; }"));
    button->setAccessibleName(button->text());
    connect(button, &QPushButton::clicked, this, [this] { choosePicture(); });
    _pictureButton = button;

    // A returned text is the reason the camera did not open. The screen stays, since a picture
    // file can still be read.
    if (const auto failure = _scanner->open()) {
        _failure = new UiLabel(*failure, UiFont(UiTextStyle::Subheadline), Qt::white, root);
        _failure->setAlignment(Qt::AlignCenter);
        _failure->setLines(0);
    }
    refresh();
}

void CameraScreen::viewWillAppear() {
    _scanner->appear();
}

void CameraScreen::viewWillDisappear() {
    _scanner->disappear();
}

void CameraScreen::refresh() {
    QWidget* root = view();
    if (_failure) _failure->setVisible(_scanner->state() == Scanner::State::Failed);
    const std::string& hint = _scanner->hint();
    // The capsule is made with the first hint that has text and then kept; later an empty hint
    // only hides it.
    if (!hint.empty() && !_capsule) {
        _capsule = new QWidget(root);
        _capsule->setAttribute(Qt::WA_StyledBackground, true);
        _hint = new UiLabel(hint, UiFont(UiTextStyle::Subheadline), Qt::white, _capsule);
        _hint->setAlignment(Qt::AlignCenter);
        _hint->setLines(0);
    }
    if (_capsule) {
        // Qt does not show a child added to a visible parent by itself, so this call also brings
        // up a new capsule.
        _capsule->setVisible(!hint.empty());
        if (_hint) _hint->setTextString(hint);
    }
    // Comes last because layout measures the hint, whose text may just have changed.
    layout();
}

void CameraScreen::layout() {
    QWidget* root = view();
    const QRect area = root->rect();
    if (_preview) _preview->setGeometry(area);
    if (_failure) {
        const int height = _failure->heightForWidth(area.width() - 48);
        _failure->setGeometry(24, (area.height() - height) / 2, area.width() - 48, height);
    }
    // `bottom` is the lowest free line and moves up as things are placed. In a height of 800 with
    // a button of 36 the button takes 744 to 780, and the capsule ends at 732.
    int bottom = area.height() - 20;
    if (_pictureButton) {
        const QSize size = _pictureButton->sizeHint();
        _pictureButton->setGeometry((area.width() - size.width()) / 2, bottom - size.height(),
                                    size.width(), size.height());
        bottom -= size.height() + 12;
    }
    if (_capsule && _hint) {
        // A capsule 10 points above and below the hint and 18 at its sides, at least 24 points
        // in from either side, its corners half its height but at most 20 points.
        const int widest = area.width() - 48;
        // In a width of 360 `widest` is 312, so the text gets at most 276 and a longer hint wraps.
        const int textWidth = std::min(_hint->sizeHint().width(), widest - 36);
        const int textHeight = _hint->heightForWidth(textWidth);
        const int width = textWidth + 36;
        const int height = textHeight + 20;
        _capsule->setGeometry((area.width() - width) / 2, bottom - height, width, height);
        // Relative to the capsule, which is the label's parent, not to the screen.
        _hint->setGeometry(18, 10, textWidth, textHeight);
        _capsule->setStyleSheet(QStringLiteral("background: rgba(0,0,0,179); border-radius: %1px;")
                                    .arg(std::min(height / 2, 20)));
        _capsule->raise();
    }
    // After the capsule's raise, so that the button stays on top and can be clicked should the two
    // overlap.
    if (_pictureButton) _pictureButton->raise();
}

void CameraScreen::choosePicture() {
    // The desktop's chooser where it offers one; else the app's own inside the window, in the
    // user's pictures, as for photos.
    QPointer<CameraScreen> self(this);
    auto open = [self](const std::string& path) {
        if (self) self->openPicture(QString::fromStdString(path));
    };
    if (DesktopChooser::AskIfOffered(
            PictureChooser::desktopChoice(KitText("Open a picture of a code")), open))
        return;
    auto* chooser = new UiNavigation(new PictureChooser(open, KitText("Open a picture of a code")));
    chooser->setModalPresentationStyle(UiModalStyle::PageSheet);
    present(chooser, true);
}

// The texts arrive in a callback, by which time the user may have left the screen; the QPointer
// then drops them. The optional is passed on as it is, so the Scanner also hears of a picture that
// gave no list.
void CameraScreen::openPicture(const QString& path) {
    Camera::Installed().readPicture(
        path.toStdString(), [self = QPointer(this)](std::optional<std::vector<std::string>> texts) {
            if (self) self->_scanner->readPicture(texts);
        });
}
