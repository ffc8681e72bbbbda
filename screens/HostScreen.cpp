#include "screens/HostScreen.h"

#include "adapters/qt/QtImages.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "kit/Row.h"
#include "kit/Toast.h"
#include "platform/Camera.h"
#include "platform/DesktopChooser.h"
#include "platform/Notifications.h"
#include "platform/Queue.h"
#include "screens/CameraScreen.h"
#include "screens/PhotoScreen.h"
#include "screens/PictureChooser.h"
#include "screens/StillCamera.h"
#include "texts/Text.h"
#include "ui/Colours.h"
#include "ui/ImageView.h"
#include "ui/Navigation.h"
#include "ui/Scrolling.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Shared by the scroll view, the strip and its squares, so a square fills the strip's height
// exactly and nothing is left to scroll upright.
constexpr int StripHeight = 112;

// The photo strip's scroll view: sideways only, without scroll bars, dragged by a finger (or the
// mouse) and moved by a sideways wheel; an upright wheel scrolls the page around it.
class StripScroll final : public QScrollArea {
    Q_OBJECT

public:
    StripScroll() {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The strip keeps its own width instead of being squeezed into the viewport; the excess is
        // what can be scrolled.
        setWidgetResizable(false);
        setFixedHeight(StripHeight);
        setAttribute(Qt::WA_TranslucentBackground);
        viewport()->setAutoFillBackground(false);
        UiMakeDraggableSideways(this);
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        // A tie counts as upright. An ignored event travels on to the parent, which lets the page
        // scroll while the pointer is over the strip: (0, 120) and (30, 30) are passed on, while
        // (-120, 0) raises the bar's value by 120. The scroll bar itself keeps the value within
        // its range.
        if (std::abs(delta.x()) <= std::abs(delta.y())) return event->ignore();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        event->accept();
    }
};

// Toasts on the screen's navigation stack, or on the screen itself without one.
void Toast(UiScreen* screen, const std::string& text) {
    UiNavigation* navigation = screen->navigationController();
    KitToast(navigation ? navigation->view() : screen->view(), text);
}

QWidget* AddSquare(std::function<void()> action) {
    QColor faint = PartsTint();
    faint.setAlphaF(0.16f);
    QWidget* badge = PartsBadge("camera.fill", faint, PartsTint(), 44);
    // The square stretches its content to its own size; the holder takes that stretch and keeps
    // the 44 point badge centred.
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(badge, 0, Qt::AlignCenter);
    return Square(holder, KitText("Add a photo"), std::move(action));
}

} // namespace

// Nests the content in a tap control and that in the coloured ground, which is returned as the
// widget to lay out. The accessible name goes on the tap control, the part that reacts.
QWidget* Square(QWidget* content, const std::string& label, std::function<void()> action) {
    KitTapControl* square = KitOnTap(content, std::move(action));
    auto* ground = new UiView;
    ground->setBackgroundColour(UiTertiaryFill());
    // The card's radius less its padding makes the square's corners run parallel to those of the
    // card around the strip.
    ground->setCornerRadius(PartsCard - PartsCardPadding);
    KitFill(square, ground, 0);
    square->setAccessibleName(QString::fromStdString(label));
    KitSize(ground, StripHeight, StripHeight);
    return ground;
}

HostScreen::HostScreen(const std::string& address) : _address(address) {
    const nlohmann::json* record = Fleet::gateway(_address);
    const std::string host = Fleet::host(record);
    setTitle(host.empty() ? KitText("The vehicle") : host);
}

void HostScreen::fill(UiStack* column) {
    const nlohmann::json* record = Fleet::gateway(_address);
    // Leaves the page empty when the gateway has been removed from the store while the screen was
    // open.
    if (!record) return;
    const std::string host = Fleet::host(record);
    const std::string name = Fleet::name(record);

    // The hero
    QWidget* hero =
        host.empty()
            ? PartsHero(PartsGateway, PartsTint(), KitText("The vehicle"),
                        KitFormat(KitText("%@ is built into it. Which one it is can be said on "
                                          "the gateway's page."),
                                  {name}))
            : PartsHero(PartsIcon(Fleet::kind(record, host)), PartsTint(), host,
                        KitFormat(KitText("Carries %@"), {name}));
    column->addArrangedSubview(PartsPanel({hero}, 20, 0));

    // The photo strip: the add square, then the photos newest first
    column->addArrangedSubview(PartsHeading(KitText("Photos")));
    QPointer<HostScreen> self(this);
    std::vector<QWidget*> squares{AddSquare([self] {
        if (self) self->addPhoto();
    })};
    const std::vector<std::string> photos = Fleet::photos(record);
    // Photos are listed oldest first, so walking backwards shows the newest next to the add
    // square: a, b, c gives add, c, b, a.
    for (auto file = photos.rbegin(); file != photos.rend(); ++file) {
        auto* picture =
            new UiImageView(QtImages::Pixels(PhotosSmall(*file)), UiImageView::Mode::AspectFill);
        picture->setCornerRadius(PartsCard - PartsCardPadding);
        // The file name is copied, because the list it comes from ends with this method, long
        // before a tap.
        squares.push_back(Square(picture, KitText("Photo"), [self, file = *file] {
            if (!self || !self->navigationController()) return;
            self->navigationController()->push(new PhotoScreen(self->_address, file), true);
        }));
    }
    auto* strip = KitHStack(squares, PartsCardPadding);
    auto* scroll = new StripScroll;
    scroll->setWidget(strip);
    // The scroll area fills what it holds with the desktop's window colour: the card shows
    // through instead, in either appearance.
    strip->setAutoFillBackground(false);
    // As the scroll area does not resize the strip, it must take its width from its squares here;
    // without this step it would not be wide enough to show them.
    strip->adjustSize();
    strip->setFixedHeight(StripHeight);
    column->addArrangedSubview(KitPanel(scroll, PartsCard, PartsCardPadding));
    column->addArrangedSubview(
        PartsNote(KitText("The type plate, the frame number, the battery's label, the vehicle "
                          "itself. Open a photo to see it large and write down what it shows.")));

    // The details, then the row that adds one
    column->addArrangedSubview(PartsHeading(KitText("Details")));
    std::vector<QWidget*> rows;
    // The label is translated for display only. edit() receives it as stored, because it is the
    // key under which the value is found again.
    for (const auto& [label, value] : Fleet::details(record)) {
        rows.push_back(Row::row()
                           .title(KitText(label))
                           .value(value)
                           .arrow()
                           .view([self, label = label, value = value] {
                               if (self) self->edit(label, value);
                           }));
    }
    rows.push_back(Row::row()
                       .icon("plus", PartsTint())
                       .title(KitText("Add a detail"))
                       .titleColour(PartsTint())
                       .view([self] {
                           if (self) self->addDetail();
                       }));
    column->addArrangedSubview(PartsRows(rows));
    column->addArrangedSubview(
        PartsNote(KitText("Kept on this phone. When the gateway is shared with a QR code, the "
                          "details go along; the photos do not.")));
}

void HostScreen::addPhoto() {
    QPointer<HostScreen> self(this);
    KitChoose(this, KitText("Add a photo"), std::nullopt,
              {KitText("Take a photo"), KitText("Choose from the phone's photos")},
              [self](int index) {
                  // The menu's order is the reverse of Source: index 0 is the camera, whose value
                  // is 1. Passing the index straight on would open the wrong one, so keep this
                  // mapping in step with the two titles.
                  if (self) self->pick(index == 0 ? Camera : Library);
              });
}

void HostScreen::pick(int source) {
    QPointer<HostScreen> self(this);
    auto done = [self](const ImageRef& image) {
        if (self) self->picked(image);
    };
    if (source != Camera) {
        const auto file = [done](const std::string& path) { done(Images::Installed().file(path)); };
        if (DesktopChooser::AskIfOffered(PictureChooser::desktopChoice(KitText("Choose a photo")),
                                         file))
            return;
        auto* chooser = new UiNavigation(new PictureChooser(done));
        chooser->setModalPresentationStyle(UiModalStyle::PageSheet);
        present(chooser, true);
        return;
    }
    CameraScreen::allowed([self, done] {
        if (!self) return;
        CameraOpened opened = ::Camera::Installed().openStills();
        if (opened.failure == CameraFailure::NoDevice) {
            KitAlert(self, KitText("This phone has no camera on its back."), std::nullopt);
            return;
        }
        self->present(new StillCamera(std::move(opened), done), true);
    });
}

void HostScreen::picked(const ImageRef& image) {
    if (image && !PhotosShapeFits(image->size())) {
        KitAlert(this, KitText("This picture is no photo of a vehicle"),
                 KitText("It is far longer one way than the other. Choose a photo of the vehicle, "
                         "or a picture cut to a photo's shape."));
        return;
    }
    QPointer<HostScreen> self(this);
    const std::string address = _address;
    // Listed first, then written: a quit or a kill in between leaves a name the next start
    // finds without its file, never a stored photo that no gateway lists
    const std::string name = PhotosNewName();
    Fleet::addPhoto(address, name);
    Notifications::post(GatewayChanged);
    refresh();
    auto stored = std::make_shared<bool>(false);
    Queue::Main().background([image, name, stored] { *stored = PhotosStore(image, name); },
                             [self, address, name, stored] {
                                 if (!*stored) Fleet::removePhoto(address, name);
                                 Notifications::post(GatewayChanged);
                                 if (!self) return;
                                 self->refresh();
                                 if (!*stored)
                                     Toast(self, KitText("The photo could not be stored."));
                             });
}

void HostScreen::addDetail() {
    const nlohmann::json* record = Fleet::gateway(_address);
    std::vector<std::string> offered;
    std::vector<std::string> titles;
    // Builds two lists in step: the stored labels and their translated titles. Labels that already
    // have a value are skipped, since those are changed through their own row.
    for (const std::string& label : Fleet::labels()) {
        if (!Fleet::detail(record, label).empty()) continue;
        offered.push_back(label);
        titles.push_back(KitText(label));
    }
    titles.push_back(KitText("Something else…"));

    QPointer<HostScreen> self(this);
    KitChoose(this, KitText("Add a detail"), std::nullopt, titles, [self, offered](int index) {
        if (!self) return;
        // The titles have one entry more than the offered labels. With two labels offered, 0 and 1
        // open the editor for them and 2, "Something else…", asks for a label first.
        if (index < static_cast<int>(offered.size())) return self->edit(offered[index], "");
        KitAsk(self, KitText("What is it?"), KitText("For example \"Lock code\" or \"Tyre size\"."),
               KitText("Label"), "", KitText("Next"), false, [self](const std::string& label) {
                   if (!self || label.empty()) return;
                   // The typed label may already exist. Its value is read afresh and put into the
                   // line, so the user sees what saving would replace.
                   self->edit(label, Fleet::detail(Fleet::gateway(self->_address), label));
               });
    });
}

void HostScreen::edit(const std::string& label, const std::string& value) {
    QPointer<HostScreen> self(this);
    const std::optional<std::string> message =
        value.empty() ? std::nullopt
                      : std::optional<std::string>(KitText("Empty the line to remove it."));
    KitAsk(this, KitText(label), message, KitText(label), value, KitText("Save"), false,
           [self, label](const std::string& text) {
               if (!self) return;
               Fleet::setDetail(self->_address, label, text);
               Notifications::post(GatewayChanged);
               self->refresh();
           });
}

#include "HostScreen.moc"
