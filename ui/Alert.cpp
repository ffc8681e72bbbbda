#include "ui/Alert.h"

#include "ui/Accessibility.h"
#include "ui/Colours.h"
#include "ui/Control.h"
#include "ui/Focus.h"
#include "ui/Fonts.h"
#include "ui/Label.h"
#include "ui/Scrolling.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

namespace {

// One button of an alert: its title centred, the whole button grayed while pressed.
class AlertButton final : public UiControl {
    Q_OBJECT

public:
    AlertButton(std::string title, QColor ink, QFont font, int height, QWidget* parent)
        : UiControl(parent), _title(std::move(title)), _ink(ink), _font(std::move(font)) {
        setAccessibleName(QString::fromStdString(_title));
        setObjectName("alertButton");
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    const std::string& title() const { return _title; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isHighlighted()) painter.fillRect(rect(), UiWithAlpha(UiLabelColour(), 0.09));
        painter.setPen(_ink);
        // A long title first gets a slightly smaller font, then an ellipsis, measured in the font
        // it is drawn in.
        const QString title = QString::fromStdString(_title);
        const int room = width() - 2 * Inset;
        QFont font = _font;
        const qreal full = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
        for (qreal size = full;
             QFontMetricsF(font).horizontalAdvance(title) > room && size > full * MinimumScale;) {
            size = std::max(full * MinimumScale, size - 0.5);
            if (font.pointSizeF() > 0) {
                font.setPointSizeF(size);
            } else {
                font.setPixelSize(int(size));
            }
        }
        painter.setFont(font);
        painter.drawText(rect().adjusted(Inset, 0, -Inset, 0), Qt::AlignCenter | Qt::TextSingleLine,
                         QFontMetrics(font).elidedText(title, Qt::ElideRight, room));
    }

private:
    static constexpr int Inset = 12;
    static constexpr qreal MinimumScale = 0.8;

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

// The card of an alert or the column of an action sheet: it answers the return and escape keys
// that its fields and buttons leave, and the arrow keys go from button to button. The tab key
// passes it by. Assistive technology reads it as a dialog named by its title.
class AlertCard final : public UiView {
    Q_OBJECT

public:
    explicit AlertCard(UiAlertScreen* alert) : _alert(alert) {
        setFocusPolicy(Qt::ClickFocus);
        UiSetAccessibleRole(this, QAccessible::Dialog);
        const auto& title = alert->alertTitle();
        const auto& message = alert->message();
        setAccessibleName(QString::fromStdString(title && !title->empty() ? *title
                                                 : message                ? *message
                                                                          : std::string()));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (_alert && _alert->keyPressed(event->key())) return;
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            UiMoveFocus(this, false);
            return;
        case Qt::Key_Down:
        case Qt::Key_Right:
            UiMoveFocus(this, true);
            return;
        default:
            UiView::keyPressEvent(event);
        }
    }

private:
    QPointer<UiAlertScreen> _alert;
};

// The scrolling place of an action sheet's actions: as tall as they are, or what the window
// leaves, dragged by a finger; clear, so the card's rounded corners show.
class SheetScroll final : public QScrollArea {
    Q_OBJECT

public:
    explicit SheetScroll(QWidget* parent) : QScrollArea(parent) {
        setObjectName("sheetActions");
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAttribute(Qt::WA_TranslucentBackground);
        viewport()->setAutoFillBackground(false);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Not a stop of its own: the keyboard goes from action to action through the card.
        setFocusPolicy(Qt::NoFocus);
        UiMakeDraggable(this);
    }

    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QSize(); }

protected:
    // The arrow keys walk the card's buttons (the card scrolls the focused one into view), so
    // they pass the scrolling place by.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
    QSize minimumSizeHint() const override { return {0, 57}; }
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
        if (field && !field->parent()) delete field;
    }
}

void UiAlertScreen::addAction(const std::string& title, UiActionStyle style,
                              std::function<void()> handler) {
    _actions.push_back({title, style, std::move(handler)});
}

void UiAlertScreen::addTextField(const std::function<void(QLineEdit*)>& configure) {
    auto* field = new QLineEdit;
    field->setFont(UiSystemFont(13));
    field->setFixedHeight(30);
    field->setFrame(false);
    field->setTextMargins(6, 0, 6, 0);
    field->setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                 " border-radius: 6px; }")
                             .arg(UiFieldBackground().name(), UiLabelColour().name(),
                                  UiSeparator().name(QColor::HexArgb)));
    if (configure) configure(field);
    UiNameField(field);
    // The return key in a field answers as it does anywhere on the alert.
    QObject::connect(field, &QLineEdit::returnPressed, this,
                     [this] { keyPressed(Qt::Key_Return); });
    _fields.emplace_back(field);
}

std::vector<QLineEdit*> UiAlertScreen::textFields() const {
    std::vector<QLineEdit*> fields;
    for (const QPointer<QLineEdit>& field : _fields) {
        if (field) fields.push_back(field);
    }
    return fields;
}

void UiAlertScreen::tapAction(int index) {
    // One answer per alert, however many keys and taps arrive before it is gone.
    if (_answered || index < 0 || index >= static_cast<int>(_actions.size())) return;
    _answered = true;
    // The handler outlives the alert, which is freed once dismissed.
    const std::function<void()> handler = _actions[static_cast<std::size_t>(index)].handler;
    dismiss(true);
    if (handler) handler();
}

bool UiAlertScreen::keyPressed(int key) {
    const int n = static_cast<int>(_actions.size());
    auto styleOf = [this](int i) { return _actions[static_cast<std::size_t>(i)].style; };
    auto only = [&](auto wanted) {
        int found = -1;
        for (int i = 0; i < n; ++i) {
            if (!wanted(styleOf(i))) continue;
            if (found >= 0) return -1;
            found = i;
        }
        return found;
    };
    int chosen = -1;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Never a destructive action unless the alert prefers it.
        chosen = _preferred >= 0 ? _preferred
                                 : only([](UiActionStyle s) { return s != UiActionStyle::Cancel; });
        if (chosen >= 0 && _preferred < 0 && styleOf(chosen) != UiActionStyle::Default) chosen = -1;
    } else if (key == Qt::Key_Escape) {
        chosen = only([](UiActionStyle s) { return s == UiActionStyle::Cancel; });
        if (chosen < 0 && n == 1 && modalPresentationStyle() == UiModalStyle::Alert) chosen = 0;
    }
    if (chosen < 0) return false;
    tapAction(chosen);
    return true;
}

void UiAlertScreen::viewWillAppear() {
    // Typing goes to the first field at once; without one, the keys go to the alert.
    const std::vector<QLineEdit*> fields = textFields();
    if (!fields.empty()) {
        fields.front()->setFocus(Qt::OtherFocusReason);
        fields.front()->selectAll();
    } else if (isViewLoaded()) {
        view()->setFocus(Qt::OtherFocusReason);
    }
}

void UiAlertScreen::tappedOutside() {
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
    const QColor tint = window() ? window()->textTint() : UiSystemBlue();
    const QColor ink = action.style == UiActionStyle::Destructive ? UiSystemRed() : tint;
    auto* control = new AlertButton(action.title, ink, font, height, nullptr);
    control->addTouchUpInside([self = QPointer<UiAlertScreen>(this), index] {
        if (self) self->tapAction(index);
    });
    return control;
}

QWidget* UiAlertScreen::alertView() {
    auto* card = new AlertCard(this);
    card->setObjectName("alert");
    card->setBackgroundColour(UiAlertBackground());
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
    column->addLayout(header);

    const int n = static_cast<int>(_actions.size());
    auto fontOf = [this](int i) {
        const bool bold =
            _preferred >= 0 ? i == _preferred
                            : _actions[static_cast<std::size_t>(i)].style == UiActionStyle::Cancel;
        return UiSystemFont(17, bold ? QFont::DemiBold : QFont::Normal);
    };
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
    return card;
}

QWidget* UiAlertScreen::sheetView() {
    auto* sheet = new AlertCard(this);
    sheet->setObjectName("actionSheet");
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* card = new UiView(sheet);
    card->setBackgroundColour(UiAlertBackground());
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
    bool first = !header;
    std::vector<int> cancels;
    for (int i = 0; i < static_cast<int>(_actions.size()); ++i) {
        if (_actions[static_cast<std::size_t>(i)].style == UiActionStyle::Cancel) {
            cancels.push_back(i);
            continue;
        }
        if (!first) list->addWidget(Hairline(Qt::Horizontal, card));
        first = false;
        list->addWidget(button(i, 57, UiSystemFont(20)));
    }
    // In a window too short for them all (a phone on its side, a long list) the actions scroll;
    // Cancel stays in reach under them.
    auto* scroll = new SheetScroll(sheet);
    scroll->setWidget(card);
    card->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    for (int i : cancels) {
        auto* apart = new UiView(sheet);
        apart->setBackgroundColour(UiSecondaryGroupedBackground());
        apart->setCornerRadius(13);
        auto* fill = new QVBoxLayout(apart);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(button(i, 57, UiSystemFont(20, QFont::DemiBold)));
        column->addWidget(apart);
    }
    return sheet;
}

#include "Alert.moc"
