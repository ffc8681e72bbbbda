/*
 * Builds an alert card or an action sheet from texts, actions and text fields collected
 * beforehand, and turns taps and keys into a single answer. loadView() picks the layout from the
 * presentation style, and the buttons are made there, so actions have to be added before the view
 * is loaded. An action is known by its index in _actions all the way from its button to
 * tapAction(), which dismisses the screen and then runs the handler. Button and key callbacks hold
 * guarded pointers, since the screen may be gone when they fire.
 */
#include "platform/ui/Alert.h"

#include "platform/ui/Colours.h"
#include "platform/ui/Control.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace {

// One button of an alert: its title centred, the whole button grayed while pressed.
class AlertButton final : public UiControl {
public:
    AlertButton(std::string title, QColor ink, QFont font, int height, QWidget* parent)
        : UiControl(parent), _title(std::move(title)), _ink(ink), _font(std::move(font)) {
        // The title is painted, not held in a label, so the accessibility code would find no text
        // to read without this name.
        setAccessibleName(QString::fromStdString(_title));
        setObjectName("alertButton");
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    const std::string& title() const { return _title; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isHighlighted()) painter.fillRect(rect(), QColor(0, 0, 0, 22));
        painter.setPen(_ink);
        painter.setFont(_font);
        // The 8 points kept free on each side are the 16 taken off the width for eliding, so a
        // long title ends in dots inside the margins.
        painter.drawText(
            rect().adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextSingleLine,
            fontMetrics().elidedText(QString::fromStdString(_title), Qt::ElideRight, width() - 16));
    }

private:
    std::string _title;
    QColor _ink;
    QFont _font;
};

// A hairline between buttons.
QWidget* Hairline(Qt::Orientation along, QWidget* parent) {
    auto* line = new UiView(parent);
    line->setBackgroundColour(UiSeparator());
    if (along == Qt::Horizontal) {
        line->setFixedHeight(1);
    } else {
        line->setFixedWidth(1);
    }
    return line;
}

// The card of an alert: it answers the return and escape keys.
class AlertCard final : public UiView {
public:
    AlertCard(std::function<void(int key)> keys) : _keys(std::move(keys)) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The base class isn't called, so the event stays accepted and keys the alert has no use
        // for don't travel on to the parent widgets.
        if (_keys) _keys(event->key());
    }

private:
    std::function<void(int)> _keys;
};

} // namespace

UiAlertScreen::UiAlertScreen(std::optional<std::string> title, std::optional<std::string> message,
                             UiModalStyle style)
    : _alertTitle(std::move(title)), _message(std::move(message)) {
    setModalPresentationStyle(style);
}

UiAlertScreen::~UiAlertScreen() {
    // Fields never placed in a view have no parent to free them.
    for (const QPointer<QLineEdit>& field : _fields) {
        // The pointer is null if the field was already deleted with its view. A field with a
        // parent belongs to that parent and must not be deleted here; an action sheet places no
        // fields, so its fields end here.
        if (field && !field->parent()) delete field;
    }
}

void UiAlertScreen::addAction(const std::string& title, UiActionStyle style,
                              std::function<void()> handler) {
    // The position in this list is the action's identity: buttons, the preferred action and
    // tapAction() all refer to it, so the order must not change once buttons exist.
    _actions.push_back({title, style, std::move(handler)});
}

void UiAlertScreen::addTextField(const std::function<void(QLineEdit*)>& configure) {
    // Made without a parent, because the card doesn't exist yet; the screen owns the field until a
    // layout places it.
    auto* field = new QLineEdit;
    field->setFont(UiSystemFont(13));
    field->setFixedHeight(30);
    field->setFrame(false);
    field->setTextMargins(6, 0, 6, 0);
    field->setStyleSheet("QLineEdit { background: white; border: 1px solid rgba(60,60,67,0.29);"
                         " border-radius: 6px; }");
    // Runs after the defaults above, so the caller can override the font, height or style.
    if (configure) configure(field);
    // The return key triggers the preferred action.
    QObject::connect(field, &QLineEdit::returnPressed, this, [this] {
        // The preferred index is read when the key is pressed, so one chosen after the field was
        // added still counts. A negative index means there is none, and the key does nothing here.
        if (_preferred >= 0) tapAction(_preferred);
    });
    _fields.emplace_back(field);
}

std::vector<QLineEdit*> UiAlertScreen::textFields() const {
    std::vector<QLineEdit*> fields;
    for (const QPointer<QLineEdit>& field : _fields) {
        // Deleted fields are skipped, so positions in the result can shift against the order in
        // which fields were added.
        if (field) fields.push_back(field);
    }
    return fields;
}

void UiAlertScreen::tapAction(int index) {
    // One answer per alert, however many keys and taps arrive before it is gone.
    if (_answered || index < 0 || index >= static_cast<int>(_actions.size())) return;
    // Set before dismissing and before the handler, so a tap that arrives during either one is
    // already turned away.
    _answered = true;
    // The handler outlives the alert, which is freed once dismissed.
    const std::function<void()> handler = _actions[static_cast<std::size_t>(index)].handler;
    // From here on only the local copy of the handler is used, no member, as the screen may be
    // freed.
    dismiss(true);
    if (handler) handler();
}

void UiAlertScreen::tappedOutside() {
    // An alert has to be answered by a button or key; a sheet takes a tap outside as its first
    // cancel action, and ignores the tap when it has none.
    if (modalPresentationStyle() != UiModalStyle::ActionSheet) return;
    for (int i = 0; i < static_cast<int>(_actions.size()); ++i) {
        if (_actions[static_cast<std::size_t>(i)].style == UiActionStyle::Cancel) {
            tapAction(i);
            return;
        }
    }
}

QWidget* UiAlertScreen::loadView() {
    return modalPresentationStyle() == UiModalStyle::ActionSheet ? sheetView() : alertView();
}

QWidget* UiAlertScreen::button(int index, int height, const QFont& font) {
    const Action& action = _actions[static_cast<std::size_t>(index)];
    // Without a window there is no tint to ask for, so system blue stands in. A destructive action
    // is red whatever the tint.
    const QColor tint = window() ? window()->tint() : UiSystemBlue();
    const QColor ink = action.style == UiActionStyle::Destructive ? UiSystemRed() : tint;
    auto* control = new AlertButton(action.title, ink, font, height, nullptr);
    control->addTouchUpInside([self = QPointer<UiAlertScreen>(this), index] {
        if (self) self->tapAction(index);
    });
    return control;
}

QWidget* UiAlertScreen::alertView() {
    auto* card = new AlertCard([self = QPointer<UiAlertScreen>(this)](int key) {
        if (!self) return;
        const auto& actions = self->actions();
        for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
            const bool cancel = actions[static_cast<std::size_t>(i)].style == UiActionStyle::Cancel;
            // The first action that matches wins, so with two cancel actions Escape picks the
            // earlier one. Return picks the preferred action only.
            if ((key == Qt::Key_Escape && cancel) ||
                ((key == Qt::Key_Return || key == Qt::Key_Enter) && i == self->preferredAction())) {
                self->tapAction(i);
                return;
            }
        }
    });
    card->setObjectName("alert");
    card->setBackgroundColour(QColor(242, 242, 242, 250));
    card->setCornerRadius(14);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(16, 19, 16, 18);
    header->setSpacing(3);
    if (_alertTitle && !_alertTitle->empty()) {
        auto* title = new UiLabel(*_alertTitle, UiFont(UiTextStyle::Headline), UiLabelColour());
        title->setAlignment(Qt::AlignHCenter);
        header->addWidget(title);
    }
    if (_message && !_message->empty()) {
        auto* message = new UiLabel(*_message, UiFont(UiTextStyle::Footnote), UiLabelColour());
        message->setAlignment(Qt::AlignHCenter);
        header->addWidget(message);
    }
    for (const QPointer<QLineEdit>& field : _fields) {
        if (!field) continue;
        header->addSpacing(12);
        header->addWidget(field);
    }
    // Attaching the header to the card's layout gives the labels and fields the card as parent,
    // which from then on frees them.
    column->addLayout(header);

    const int n = static_cast<int>(_actions.size());
    auto fontOf = [this](int i) {
        const bool bold =
            _preferred >= 0 ? i == _preferred
                            : _actions[static_cast<std::size_t>(i)].style == UiActionStyle::Cancel;
        return UiSystemFont(17, bold ? QFont::DemiBold : QFont::Normal);
    };
    // Two actions share one row, with equal stretch for equal widths; any other number is stacked,
    // a hairline above each.
    if (n == 2) {
        column->addWidget(Hairline(Qt::Horizontal, card));
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(button(0, 44, fontOf(0)), 1);
        row->addWidget(Hairline(Qt::Vertical, card));
        row->addWidget(button(1, 44, fontOf(1)), 1);
        column->addLayout(row);
    } else {
        for (int i = 0; i < n; ++i) {
            column->addWidget(Hairline(Qt::Horizontal, card));
            column->addWidget(button(i, 44, fontOf(i)));
        }
    }
    // The first field takes the focus so typing can start at once. Without one the card must have
    // it, or Return and Escape wouldn't reach its key handler.
    if (!_fields.empty() && _fields.front()) {
        _fields.front()->setFocus();
    } else {
        card->setFocus();
    }
    return card;
}

QWidget* UiAlertScreen::sheetView() {
    auto* sheet = new UiView;
    sheet->setObjectName("actionSheet");
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* card = new UiView(sheet);
    card->setBackgroundColour(QColor(242, 242, 242, 250));
    card->setCornerRadius(13);
    auto* list = new QVBoxLayout(card);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    const bool header = (_alertTitle && !_alertTitle->empty()) || (_message && !_message->empty());
    if (header) {
        auto* texts = new QVBoxLayout;
        texts->setContentsMargins(16, 14, 16, 14);
        texts->setSpacing(4);
        if (_alertTitle && !_alertTitle->empty()) {
            auto* title =
                new UiLabel(*_alertTitle, UiSystemFont(13, QFont::DemiBold), UiSecondaryLabel());
            title->setAlignment(Qt::AlignHCenter);
            texts->addWidget(title);
        }
        if (_message && !_message->empty()) {
            auto* message =
                new UiLabel(*_message, UiFont(UiTextStyle::Footnote), UiSecondaryLabel());
            message->setAlignment(Qt::AlignHCenter);
            texts->addWidget(message);
        }
        list->addLayout(texts);
    }
    // With a header above, the first button needs a hairline too; without one, a line would lie
    // along the card's top edge.
    bool first = !header;
    std::vector<int> cancels;
    for (int i = 0; i < static_cast<int>(_actions.size()); ++i) {
        if (_actions[static_cast<std::size_t>(i)].style == UiActionStyle::Cancel) {
            // Cancel actions are set aside by index and placed below the card, wherever they were
            // added. From Delete, Cancel, Save the card shows Delete and Save, and the separate
            // button still answers with index 1.
            cancels.push_back(i);
            continue;
        }
        if (!first) list->addWidget(Hairline(Qt::Horizontal, card));
        first = false;
        list->addWidget(button(i, 57, UiSystemFont(20)));
    }
    column->addWidget(card);
    for (int i : cancels) {
        auto* apart = new UiView(sheet);
        apart->setBackgroundColour(QColor(255, 255, 255, 250));
        apart->setCornerRadius(13);
        auto* fill = new QVBoxLayout(apart);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(button(i, 57, UiSystemFont(20, QFont::DemiBold)));
        column->addWidget(apart);
    }
    return sheet;
}
