#include "ui/Window.h"

#include "platform/KeyValueStore.h"
#include "ui/Accessibility.h"
#include "ui/Animate.h"
#include "ui/Colours.h"
#include "ui/Control.h"
#include "ui/Focus.h"
#include "ui/Fonts.h"
#include "ui/Label.h"
#include "ui/Navigation.h"
#include "ui/Symbols.h"
#include "ui/Tabs.h"
#include "ui/View.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <charconv>

namespace {

constexpr const char* SizeKey = "UiWindowSize";

// The widget the focus goes back to when a layer goes: where it was before the layer came,
// while that is still shown and not inside what goes.
constexpr const char* FocusBefore = "uiFocusBefore";

std::optional<QSize> RememberedSize() {
    const std::optional<std::string> text = KeyValueStore::Main().data(SizeKey);
    if (!text) return std::nullopt;
    int width = 0;
    int height = 0;
    const char* end = text->data() + text->size();
    auto [x, e1] = std::from_chars(text->data(), end, width);
    if (e1 != std::errc() || x == end || *x != 'x') return std::nullopt;
    auto [rest, e2] = std::from_chars(x + 1, end, height);
    if (e2 != std::errc() || rest != end || width <= 0 || height <= 0) return std::nullopt;
    return QSize(width, height);
}

void RememberFocus(QWidget* layer, QWidget* window) {
    // A tap leaves the focus where it was (a tab, say): the control tapped is where the user was.
    QWidget* opener = UiActingControl();
    if (!opener || opener->window() != window) opener = window->focusWidget();
    layer->setProperty(FocusBefore, QVariant::fromValue(QPointer<QWidget>(opener)));
}

// The height a view wants at a width.
int HeightAt(QWidget* view, int width) {
    if (view->hasHeightForWidth()) return view->heightForWidth(width);
    return view->sizeHint().height();
}

// The dimmed ground of one presented screen, holding its view where its style puts it.
class PresentationLayer final : public QWidget {
    Q_OBJECT

public:
    PresentationLayer(UiWindow* window, UiScreen* presented)
        : QWidget(window), _presented(presented) {
        setObjectName("presentation");
        const UiModalStyle style = presented->modalPresentationStyle();
        QWidget* view = presented->view();
        if (style == UiModalStyle::PageSheet) {
            // The sheet's rounded top in the colour of its content.
            _sheet = new UiView(this);
            _sheet->setBackgroundColour(UiBackgroundOf(view));
            _sheet->setCornerRadius(10);
            _sheet->setTopCornersOnly(true);
            // Read as a dialog named by the screen it shows first.
            UiSetAccessibleRole(_sheet, QAccessible::Dialog);
            auto* stack = qobject_cast<UiNavigation*>(presented);
            UiScreen* first = stack && stack->topScreen() ? stack->topScreen() : presented;
            _sheet->setAccessibleName(QString::fromStdString(first->title()));
            auto* fill = new QVBoxLayout(_sheet);
            fill->setContentsMargins(0, 10, 0, 0);
            fill->addWidget(view);
        } else {
            view->setParent(this);
        }
        view->show();
        setGeometry(window->contentRect());
        arrange();
    }

    UiScreen* presented() const { return _presented; }

    // 0 (below the bottom edge, for sheets, and clear) to 1 (in place).
    void setShown(double shown) {
        _shown = shown;
        UiSetAlpha(this, shown);
        arrange();
    }

    void arrange() {
        if (!_presented || !_presented->isViewLoaded()) return;
        QWidget* view = _presented->view();
        const QRect box = rect();
        switch (_presented->modalPresentationStyle()) {
        case UiModalStyle::Alert: {
            const int width = std::min(270, box.width() - 32);
            const int height = std::min(HeightAt(view, width), box.height() - 32);
            view->setGeometry((box.width() - width) / 2, (box.height() - height) / 2 - 20, width,
                              height);
            break;
        }
        case UiModalStyle::ActionSheet: {
            const int width = std::min(box.width() - 16, 480);
            const int height = std::min(HeightAt(view, width), box.height() - 48);
            view->setGeometry((box.width() - width) / 2,
                              box.height() - 8 - height + sunk(height + 8), width, height);
            break;
        }
        case UiModalStyle::PageSheet: {
            const int top =
                _presented->sheetDetent() == UiSheetDetent::Medium ? box.height() / 2 : 44;
            _sheet->setGeometry(0, top + sunk(box.height() - top), box.width(), box.height() - top);
            break;
        }
        case UiModalStyle::FullScreen:
            view->setGeometry(box);
            break;
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(); }

    void paintEvent(QPaintEvent*) override {
        if (!_presented || _presented->modalPresentationStyle() == UiModalStyle::FullScreen) return;
        QPainter painter(this);
        const bool sheet = _presented->modalPresentationStyle() == UiModalStyle::PageSheet;
        painter.fillRect(rect(), QColor(0, 0, 0, sheet ? 90 : 50));
    }

    void mousePressEvent(QMouseEvent* event) override {
        // A touch on the dimmed ground never reaches the screen under it.
        event->accept();
        if (_presented) _presented->tappedOutside();
    }

private:
    // How far below its place a sheet of the height is while it rises.
    int sunk(int height) const { return static_cast<int>((1 - _shown) * height); }

    QPointer<UiScreen> _presented;
    UiView* _sheet = nullptr;
    double _shown = 1;
};

constexpr double PresentSeconds = 0.3;

// One entry of an open menu.
class MenuEntry final : public UiControl {
    Q_OBJECT

public:
    MenuEntry(const UiMenuEntry& entry, QWidget* parent) : UiControl(parent), _entry(entry) {
        setAccessibleName(QString::fromStdString(entry.title));
        UiSetAccessibleRole(this, QAccessible::MenuItem);
        setFixedHeight(44);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isHighlighted()) painter.fillRect(rect(), UiWithAlpha(UiLabelColour(), 0.08));
        if (_entry.chosen) {
            const QPixmap check =
                UiSymbolPixmap("checkmark", 14, UiLabelColour(), devicePixelRatioF());
            painter.drawPixmap(QPointF(14, (height() - UiSymbolSide(14)) / 2.0), check);
        }
        painter.setPen(UiLabelColour());
        painter.setFont(UiFont(UiTextStyle::Body));
        const QRect box = rect().marginsRemoved(Margins);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         shownTitle(box.width()));
    }

public:
    // The entry's width with its whole title on one line.
    int naturalWidth() const {
        const QFontMetrics metrics(UiFont(UiTextStyle::Body));
        return Margins.left() + Margins.right() +
               metrics.horizontalAdvance(QString::fromStdString(_entry.title)) + 1;
    }

    QString shownTitle(int room) const {
        return UiElided(QFontMetrics(UiFont(UiTextStyle::Body)),
                        QString::fromStdString(_entry.title),
                        QString::fromStdString(_entry.elidable), room);
    }

private:
    static constexpr QMargins Margins{40, 0, 16, 0};
    UiMenuEntry _entry;
};

// The clear ground of an open menu: a tap on it closes the menu.
class MenuLayer final : public QWidget {
    Q_OBJECT

public:
    explicit MenuLayer(UiWindow* window) : QWidget(window), _window(window) {
        setObjectName("menu");
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (_window) _window->closeMenu();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && _window) {
            _window->closeMenu();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    QPointer<UiWindow> _window;
};

} // namespace

// Keeps keys, clicks and the tab key's focus moves within the layer that takes input, so that
// nothing under an alert, a sheet or a menu reacts while it is shown.
class UiWindow::InputGuard final : public QObject {
public:
    explicit InputGuard(UiWindow* window) : QObject(window), _window(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != _window) return false;
        noteHands(event);
        QWidget* layer = _window->inputLayer();
        // A key no control took reaches the window, which answers it for the top-most layer.
        const bool keyEvent = event->type() == QEvent::KeyPress ||
                              event->type() == QEvent::KeyRelease ||
                              event->type() == QEvent::ShortcutOverride;
        if (layer && !(keyEvent && widget == _window) && widget != layer &&
            !layer->isAncestorOf(widget))
            return true;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const bool back =
                    key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                UiMoveFocus(layer ? layer : _window, !back);
                return true;
            }
        }
        return false;
    }

private:
    // Focus rings show from a key press on, and go with the next press of a mouse button or touch.
    static void noteHands(const QEvent* event) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control ||
                                  key == Qt::Key_Alt || key == Qt::Key_Meta;
            if (!modifier) UiSetKeyboardInUse(true);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            UiSetKeyboardInUse(false);
            break;
        default:
            break;
        }
    }

    UiWindow* _window;
};

UiWindow::UiWindow(QSize size) : _guard(new InputGuard(this)) {
    UiInstallAccessibility();
    resize(size);
    setBackgroundColour(UiSystemBackground());
    // An on-screen keyboard rising or going: the screens fit above it, the field stays in view.
    QInputMethod* keyboard = QGuiApplication::inputMethod();
    connect(keyboard, &QInputMethod::keyboardRectangleChanged, this, [this, keyboard] {
        if (!isActiveWindow()) return;
        const QRect rect = keyboard->isVisible() ? keyboard->inputItemTransform()
                                                       .mapRect(keyboard->keyboardRectangle())
                                                       .toAlignedRect()
                                                 : QRect();
        setKeyboardRect(rect.translated(-mapTo(window(), QPoint(0, 0))));
    });
    connect(keyboard, &QInputMethod::visibleChanged, this, [this, keyboard] {
        if (!keyboard->isVisible()) setKeyboardRect(QRect());
    });
}

UiWindow::~UiWindow() {
    if (_remembersSize) {
        KeyValueStore::Main().set(SizeKey,
                                  std::to_string(width()) + "x" + std::to_string(height()));
    }
    // The screens go before the widgets their views live in.
    delete _root;
}

QSize UiWindow::FittedSize(const QRect& available, std::optional<QSize> remembered) {
    const QSize area = available.size();
    const QSize minimum = MinimumPhoneSize().boundedTo(area);
    if (remembered && remembered->isValid()) return remembered->boundedTo(area).expandedTo(minimum);
    // A phone's proportions, as tall as the area lets it be and no taller than a phone.
    const int height = std::min(844, area.height());
    const int width = std::min(area.width(), (height * 390 + 422) / 844);
    return QSize(width, height).expandedTo(minimum);
}

void UiWindow::fitToScreen() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Room for the frame the window manager draws around the window.
    const QRect available =
        screen ? screen->availableGeometry().adjusted(0, 0, 0, -40) : QRect(0, 0, 390, 844);
    setMinimumSize(MinimumPhoneSize().boundedTo(available.size()));
    resize(FittedSize(available, RememberedSize()));
    _remembersSize = true;
}

QWidget* UiWindow::inputLayer() const {
    if (_menu) return _menu;
    for (auto it = _layers.rbegin(); it != _layers.rend(); ++it) {
        if (*it) return *it;
    }
    return nullptr;
}

void UiWindow::guardInput() {
    QWidget* layer = inputLayer();
    QWidget* focus = focusWidget();
    if (layer && focus && (focus == layer || layer->isAncestorOf(focus))) return;
    // The focus is outside the layer that takes input, or in one that went: back to where it was
    // before the layer that went came, else to the top layer, else to the window.
    QWidget* target = nullptr;
    if (const QVariant before = property(FocusBefore); before.isValid()) {
        target = before.value<QPointer<QWidget>>();
        setProperty(FocusBefore, QVariant());
    }
    const bool fits = target && target->window() == this && target->isVisible() &&
                      target->isEnabled() && (!layer || layer->isAncestorOf(target));
    if (!fits) target = layer ? layer : this;
    target->setFocus(Qt::OtherFocusReason);
}

void UiWindow::setRootScreen(UiScreen* screen) {
    if (_root) {
        if (_root->isAppearing()) _root->setAppearing(false);
        _root->setRootOf(nullptr);
        _root->deleteLater();
    }
    _root = screen;
    if (!screen) return;
    screen->setParent(this);
    screen->setRootOf(this);
    QWidget* view = screen->view();
    view->setParent(this);
    view->setGeometry(rect());
    view->lower();
    view->show();
    if (isVisible()) screen->setAppearing(true);
}

void UiWindow::setBackgroundColour(const QColor& colour) {
    _background = colour;
    update();
}

void UiWindow::setTintColour(const QColor& colour) {
    _tint = colour;
    update();
}

QColor UiWindow::tint() const {
    return _tint.isValid() ? _tint : UiSystemBlue();
}

QColor UiWindow::textTint() const {
    return UiReadableEverywhere(tint());
}

void UiWindow::makeKeyAndVisible() {
    show();
    if (_root) _root->setAppearing(true);
}

void UiWindow::bringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void UiWindow::showPresentation(UiScreen* presented) {
    showPresentation(presented, false);
}

void UiWindow::hidePresentation(UiScreen* presented) {
    hidePresentation(presented, false);
}

void UiWindow::showPresentation(UiScreen* presented, bool animated) {
    closeMenu();
    auto* layer = new PresentationLayer(this, presented);
    if (animated && UiTransitionsEnabled() && isVisible()) {
        layer->setShown(0);
        const QPointer<PresentationLayer> shown(layer);
        UiAnimate(layer, PresentSeconds, [shown](double t) {
            if (shown) shown->setShown(t);
        });
    }
    RememberFocus(layer, this);
    layer->show();
    layer->raise();
    _layers.emplace_back(layer);
    // The presented screen may move the focus further in as it appears (a prompt's field).
    layer->setFocus(Qt::OtherFocusReason);
}

void UiWindow::hidePresentation(UiScreen* presented, bool animated) {
    std::vector<QWidget*> gone;
    for (auto it = _layers.begin(); it != _layers.end();) {
        auto* layer = qobject_cast<PresentationLayer*>(it->data());
        if (!layer || layer->presented() == presented || !layer->presented()) {
            if (layer) gone.push_back(layer);
            it = _layers.erase(it);
        } else {
            ++it;
        }
    }
    // The focus goes back before the layers hide, so that hiding them moves it nowhere else.
    if (!gone.empty()) setProperty(FocusBefore, gone.front()->property(FocusBefore));
    guardInput();
    for (QWidget* layer : gone) {
        auto* leaving = qobject_cast<PresentationLayer*>(layer);
        if (!animated || !UiTransitionsEnabled() || !isVisible() || !leaving) {
            UiDiscard(layer);
            continue;
        }
        // On its way out it only shows.
        leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
        leaving->setFocusPolicy(Qt::NoFocus);
        for (QWidget* child : leaving->findChildren<QWidget*>())
            child->setFocusPolicy(Qt::NoFocus);
        const QPointer<PresentationLayer> going(leaving);
        UiAnimate(
            leaving, PresentSeconds,
            [going](double t) {
                if (going) going->setShown(1 - t);
            },
            [going] {
                if (going) UiDiscard(going);
            });
    }
}

void UiWindow::showMenu(const std::vector<UiMenuEntry>& entries, const QRect& anchor) {
    closeMenu();
    auto* layer = new MenuLayer(this);
    layer->setGeometry(contentRect());
    auto* card = new UiView(layer);
    card->setBackgroundColour(UiBarBackground());
    card->setCornerRadius(13);
    // The menu floats over the screen.
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(40);
    shadow->setOffset(0, 10);
    shadow->setColor(QColor(0, 0, 0, 70));
    card->setGraphicsEffect(shadow);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    // As wide as its widest entry (a menu's usual width at least), never wider than the window.
    int width = 250;
    for (const UiMenuEntry& entry : entries) {
        auto* row = new MenuEntry(entry, card);
        row->addTouchUpInside([this, action = entry.action] {
            closeMenu();
            if (action) action();
        });
        column->addWidget(row);
        width = std::max(width, row->naturalWidth());
    }
    width = std::min(width, this->width() - 16);
    const int height = column->sizeHint().height();
    const int x = std::clamp(anchor.right() - width, 8, std::max(8, this->width() - width - 8));
    // Under the anchor, or as far up as a short window needs.
    const int y = std::max(8, std::min(anchor.bottom() + 4, this->height() - height - 8));
    card->setGeometry(x, y, width, height);
    RememberFocus(layer, this);
    layer->show();
    layer->raise();
    _menu = layer;
    layer->setFocus(Qt::OtherFocusReason);
}

void UiWindow::closeMenu() {
    if (!_menu) return;
    QWidget* gone = _menu;
    _menu = nullptr;
    setProperty(FocusBefore, gone->property(FocusBefore));
    guardInput();
    UiDiscard(gone);
}

void UiWindow::resizeEvent(QResizeEvent*) {
    arrange();
}

void UiWindow::arrange() {
    const QRect box = contentRect();
    if (_root && _root->isViewLoaded()) _root->view()->setGeometry(box);
    for (const QPointer<QWidget>& layer : _layers) {
        if (layer) layer->setGeometry(box);
    }
    if (_menu) _menu->setGeometry(box);
}

QRect UiWindow::contentRect() const {
    const QRect covered = _keyboard.intersected(rect());
    if (covered.isEmpty()) return rect();
    // The keyboard rises from the bottom edge: what is above its top stays.
    return QRect(0, 0, width(), std::max(0, covered.top()));
}

void UiWindow::setKeyboardRect(const QRect& rect) {
    if (rect == _keyboard) return;
    _keyboard = rect;
    arrange();
    revealFocus();
}

void UiWindow::revealFocus() {
    QWidget* focus = focusWidget();
    if (!focus || focus == this) return;
    // Every scrolling view around the field, innermost first, brings it into its view; the
    // layouts settle first so that the views have their new heights.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* up = focus->parentWidget(); up && up != this; up = up->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(up);
        if (!area) continue;
        QWidget* viewport = area->viewport();
        const QRect box(focus->mapTo(viewport, QPoint(0, 0)), focus->size());
        QScrollBar* bar = area->verticalScrollBar();
        if (box.bottom() > viewport->height() - 8)
            bar->setValue(bar->value() + box.bottom() - viewport->height() + 8 + 1);
        if (box.top() < 8) bar->setValue(bar->value() + box.top() - 8);
    }
}

void UiWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), _background);
}

UiScreen* UiWindow::topScreen() const {
    for (auto it = _layers.rbegin(); it != _layers.rend(); ++it) {
        if (auto* layer = qobject_cast<PresentationLayer*>(it->data()); layer && layer->presented())
            return layer->presented();
    }
    return _root;
}

void UiWindow::keyPressEvent(QKeyEvent* event) {
    if (answerKey(*event)) return;
    QWidget::keyPressEvent(event);
}

bool UiWindow::answerKey(const QKeyEvent& key) {
    if (_menu) return false;
    UiScreen* top = topScreen();
    if (!top || top->isAlert()) return false;
    auto* stack = qobject_cast<UiNavigation*>(top);
    if (auto* tabs = qobject_cast<UiTabs*>(top))
        stack = qobject_cast<UiNavigation*>(tabs->selectedScreen());
    UiScreen* shown = stack ? stack->topScreen() : top;
    const bool presented = top != _root;
    const bool pushed = stack && stack->screens().size() > 1;
    auto pressItem = [shown](auto wanted) {
        if (!shown) return false;
        const UiNavigationItem& item = shown->navigationItem();
        for (const auto* items : {&item.leftItems(), &item.rightItems()}) {
            for (const UiBarItem& bar : *items) {
                if (!wanted(bar) || !bar.enabled || !bar.action) continue;
                const std::function<void()> action = bar.action;
                action();
                return true;
            }
        }
        return false;
    };
    const bool alt = key.modifiers().testFlag(Qt::AltModifier);
    if (key.key() == Qt::Key_Back || (alt && key.key() == Qt::Key_Left)) {
        if (!pushed) return false;
        stack->pop();
        return true;
    }
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
        if (pushed) {
            stack->pop();
            return true;
        }
        if (!presented) return false;
        if (!pressItem([](const UiBarItem& bar) { return bar.cancels; })) top->dismiss(true);
        return true;
    }
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
        (key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier)
        return pressItem([](const UiBarItem& bar) { return bar.prominent && bar.menu.empty(); });
    return false;
}

#include "Window.moc"
