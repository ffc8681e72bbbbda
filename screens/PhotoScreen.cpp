#include "screens/PhotoScreen.h"

#include "adapters/qt/QtImages.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "kit/Toast.h"
#include "platform/Notifications.h"
#include "texts/Text.h"
#include "texts/Trim.h"
#include "ui/Accessibility.h"
#include "ui/Colours.h"
#include "ui/Navigation.h"
#include "ui/View.h"
#include "ui/ZoomView.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Every letter the user types is a capital, as serial numbers are written; a value the app puts
// in (a stored detail) stays as it was written.
class CapitalsField final : public QLineEdit {
    Q_OBJECT

public:
    CapitalsField() {
        // These are hints to an on-screen keyboard, and a hardware keyboard does not heed them, so
        // the two handlers below turn letters into capitals themselves. Text put in with setText
        // passes through neither handler and so keeps its case.
        setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText |
                            Qt::ImhNoAutoUppercase);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        // Arrow keys and the like carry no text, and Backspace or Return carry a control
        // character; they go on untouched, as does text already in capitals. The empty test must
        // come first, because at(0) needs a character.
        if (typed.isEmpty() || typed == typed.toUpper() || !typed.at(0).isPrint()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // The letter is replaced by sending the line edit a second event, the same but for its
        // text: "a" with its key and modifiers goes in as "A".
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(),
                        event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&upper);
        // Qt looks at the original event to decide whether the parent widget gets the key as well,
        // so the outcome for the copy is carried back to it.
        event->setAccepted(upper.isAccepted());
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        // What an on-screen keyboard commits, in capitals too.
        const QString typed = event->commitString();
        // While a word is still being composed the commit string is usually empty, which equals
        // its own capitals, so such events pass through unchanged.
        if (typed == typed.toUpper()) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent upper(event->preeditString(), event->attributes());
        // The replacement range goes along, so a commit that replaces text already in the field
        // still replaces the same characters.
        upper.setCommitString(typed.toUpper(), event->replacementStart(),
                              event->replacementLength());
        QLineEdit::inputMethodEvent(&upper);
    }
};

// The first label: from the second suggested label on, the first without a value; else the
// second, or the first when there is only one.
std::string FirstLabel(const nlohmann::json* record) {
    const std::vector<std::string>& labels = Fleet::labels();
    // With fewer than two labels there is no index 1, which both the loop and the last return rely
    // on. No labels at all gives an empty label.
    if (labels.size() < 2) return labels.empty() ? "" : labels.front();
    // With labels A, B and C, where B has a value and C has none, the result is C; if both have
    // one it is B. A is not tried.
    for (std::size_t i = 1; i < labels.size(); ++i)
        if (Fleet::detail(record, labels[i]).empty()) return labels[i];
    return labels[1];
}

} // namespace

PhotoScreen::PhotoScreen(const std::string& address, const std::string& file)
    : _address(address), _file(file), _label(FirstLabel(Fleet::gateway(address))) {
    setTitle(KitText("Photo"));
    setHidesBottomBarWhenPushed(true);
}

QWidget* PhotoScreen::loadView() {
    auto* view = new UiView;
    view->setBackgroundColour(Qt::black);
    return view;
}

void PhotoScreen::viewDidLoad() {
    KitAddLogo(this);
    navigationItem().setDefaultBackground(true);
    UiBarItem trash;
    trash.symbol = "trash";
    trash.tint = UiSystemRed();
    trash.accessibilityLabel = KitText("Delete the photo");
    trash.action = [self = QPointer(this)] {
        if (self) self->remove();
    };
    navigationItem().setRightItem(trash);

    // The photo, zooming from its fitted size to eight times that, over the whole screen; or a
    // word that it has gone. The writing card lies over its bottom.
    auto* layers = new QGridLayout(view());
    layers->setContentsMargins(0, 0, 0, 0);
    // A photo that cannot be loaded gives a null image. Then _picture stays null, and zoomView()
    // with it, while the writing card is still built below.
    const QImage photo = QtImages::Pixels(PhotosLoad(_file));
    if (!photo.isNull()) {
        _picture = new UiZoomView(photo);
        _picture->setZoomRange(1, 8);
        layers->addWidget(_picture, 0, 0);
    } else {
        auto* gone = KitLabel(KitText("The photo is no longer on the phone."), UiTextStyle::Callout,
                              Qt::white);
        gone->setAlignment(Qt::AlignCenter);
        auto* place = new QWidget;
        auto* centred = new QVBoxLayout(place);
        centred->setContentsMargins(24, 0, 24, 0);
        centred->addWidget(gone, 0, Qt::AlignVCenter);
        layers->addWidget(place, 0, 0);
    }
    auto* bottom = new QWidget;
    auto* margins = new QVBoxLayout(bottom);
    margins->setContentsMargins(16, 0, 16, 8);
    margins->addWidget(writingCard());
    // The card goes into the same grid cell as the photo, so the two overlap instead of sharing
    // the height. The bottom alignment keeps the card at its own height.
    layers->addWidget(bottom, 0, 0, Qt::AlignBottom);
    bottom->raise();
}

QWidget* PhotoScreen::writingCard() {
    auto* writeDown = KitLabel(KitText("Write down"), UiTextStyle::Subheadline, UiSecondaryLabel());
    writeDown->setLines(1);
    auto* rest = new QWidget;
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The chip sits in a place of its own, right after "Write down"
    _chipPlace = new QWidget;
    auto* place = new QHBoxLayout(_chipPlace);
    place->setContentsMargins(0, 0, 0, 0);
    _chipPlace->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    _line = KitHStack({writeDown, _chipPlace, rest}, 8);
    // The chip's place and its layout must exist by now, as showLabel() adds the chip to them.
    showLabel();

    _field = new CapitalsField;
    _field->setPlaceholderText(QString::fromStdString(KitText("What the photo shows")));
    UiNameField(_field);
    _field->setFont(UiFont(UiTextStyle::Body));
    _field->setTextMargins(14 - 2, 0, 14 - 2, 0); // the frame's own 2 points
    _field->setMinimumHeight(50);
    _field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The colours are written with their alpha, as #AARRGGBB, so a translucent fill stays
    // translucent in the style sheet.
    _field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none;"
                                         " border-radius: %3px; }")
                              .arg(UiTertiaryFill().name(QColor::HexArgb))
                              .arg(UiLabelColour().name(QColor::HexArgb))
                              .arg(PartsCard - 12));
    QObject::connect(_field, &QLineEdit::returnPressed, this, [this] { save(); });

    auto* button = KitButton(KitText("Save"), std::nullopt, "filled", [self = QPointer(this)] {
        if (self) self->save();
    });
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* entry = KitHStack({_field, button}, 8);
    return KitPanel(KitVStack({_line, entry}, 10), PartsCard, 12);
}

void PhotoScreen::showLabel() {
    // Before the card is built there is nowhere to put a chip; the label is kept in _label and
    // shown once writingCard() runs.
    if (!_chipPlace) return;
    if (_chip) UiDiscard(_chip);
    auto* tap = KitOnTap(PartsChip(KitText(_label), PartsTint()), [self = QPointer(this)] {
        if (self) self->chooseLabel();
    });
    tap->setAccessibleName(QString::fromStdString(KitText(_label)));
    tap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    _chip = tap;
    _chipPlace->layout()->addWidget(tap);
}

void PhotoScreen::chooseLabel() {
    const std::vector<std::string>& labels = Fleet::labels();
    std::vector<std::string> titles;
    for (const std::string& label : labels)
        titles.push_back(KitText(label));
    titles.push_back(KitText("Something else…"));
    QPointer<PhotoScreen> self(this);
    // The labels are captured as a copy, so the index that comes back refers to the same list the
    // titles were made from.
    KitChoose(this, KitText("What is it?"), std::nullopt, titles, [self, labels](int index) {
        if (!self) return;
        // The extra title comes last: with three labels, 0 to 2 are suggested ones and 3 goes on
        // to ask for the user's own.
        if (index < static_cast<int>(labels.size())) return self->setLabel(labels[index]);
        KitAsk(self, KitText("What is it?"), std::nullopt, KitText("Label"), "", KitText("OK"),
               false, [self](const std::string& label) {
                   if (self && !label.empty()) self->setLabel(label);
               });
    });
}

void PhotoScreen::setLabel(const std::string& label) {
    _label = label;
    showLabel();
    // Text already in the field is left alone, so changing the label does not cost the user what
    // was typed.
    if (_field && _field->text().isEmpty())
        _field->setText(QString::fromStdString(Fleet::detail(Fleet::gateway(_address), _label)));
}

void PhotoScreen::save() {
    if (!_field) return;
    const std::string text(KitTrim(_field->text().toStdString()));
    if (text.empty()) return;
    Fleet::setDetail(_address, _label, text);
    Notifications::post(GatewayChanged);
    UiNavigation* navigation = navigationController();
    // The toast goes on the navigation's view when there is one, otherwise on the screen's own.
    KitToast(navigation ? navigation->view() : view(),
             KitFormat(KitText("%@ saved"), {KitText(_label)}));
    // The label stays current after saving. With the field empty, a second save straight away
    // stores nothing.
    _field->clear();
    _field->clearFocus();
}

void PhotoScreen::remove() {
    QPointer<PhotoScreen> self(this);
    KitConfirm(this, KitText("Delete this photo?"), KitText("It is removed from this phone."),
               KitText("Delete"), true, [self] {
                   if (!self) return;
                   Fleet::removePhoto(self->_address, self->_file);
                   PhotosDelete(self->_file);
                   Notifications::post(GatewayChanged);
                   if (UiNavigation* navigation = self->navigationController())
                       navigation->pop(true);
               });
}

#include "PhotoScreen.moc"
