#include "platform/ui/Window.h"

#include "platform/ui/Colours.h"
#include "platform/ui/Control.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Symbols.h"
#include "platform/ui/View.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The height a view wants at a width.
int HeightAt(QWidget* view, int width) {
    if (view->hasHeightForWidth()) return view->heightForWidth(width);
    return view->sizeHint().height();
}

// The dimmed ground of one presented screen, holding its view where its style puts it.
class PresentationLayer final : public QWidget {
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
            auto* fill = new QVBoxLayout(_sheet);
            fill->setContentsMargins(0, 10, 0, 0);
            fill->addWidget(view);
        } else {
            view->setParent(this);
        }
        view->show();
        setGeometry(window->rect());
        arrange();
    }

    UiScreen* presented() const { return _presented; }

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
            view->setGeometry((box.width() - width) / 2, box.height() - 8 - height, width, height);
            break;
        }
        case UiModalStyle::PageSheet: {
            const int top =
                _presented->sheetDetent() == UiSheetDetent::Medium ? box.height() / 2 : 44;
            _sheet->setGeometry(0, top, box.width(), box.height() - top);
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
    QPointer<UiScreen> _presented;
    UiView* _sheet = nullptr;
};

// One entry of an open menu.
class MenuEntry final : public UiControl {
public:
    MenuEntry(const UiMenuEntry& entry, QWidget* parent) : UiControl(parent), _entry(entry) {
        setAccessibleName(QString::fromStdString(entry.title));
        setFixedHeight(44);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isHighlighted()) painter.fillRect(rect(), QColor(0, 0, 0, 20));
        if (_entry.chosen) {
            const QPixmap check =
                UiSymbolPixmap("checkmark", 14, UiLabelColour(), devicePixelRatioF());
            painter.drawPixmap(QPointF(14, (height() - UiSymbolSide(14)) / 2.0), check);
        }
        painter.setPen(UiLabelColour());
        painter.setFont(UiFont(UiTextStyle::Body));
        painter.drawText(rect().adjusted(40, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(_entry.title));
    }

private:
    UiMenuEntry _entry;
};

// The clear ground of an open menu: a tap on it closes the menu.
class MenuLayer final : public QWidget {
public:
    explicit MenuLayer(UiWindow* window) : QWidget(window), _window(window) {
        setObjectName("menu");
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        // This deletes nothing yet: closeMenu() ends in UiDiscard(), which frees the layer once
        // the event loop is back, so the handler returns into a live object.
        if (_window) _window->closeMenu();
    }

private:
    QPointer<UiWindow> _window;
};

} // namespace

UiWindow::UiWindow(QSize size) {
    resize(size);
    setBackgroundColour(UiSystemBackground());
}

UiWindow::~UiWindow() {
    // The screens go before the widgets their views live in.
    delete _root;
}

void UiWindow::setRootScreen(UiScreen* screen) {
    if (_root) {
        if (_root->isAppearing()) _root->setAppearing(false);
        _root->setRootOf(nullptr);
        // The old screen lives on until the event loop is back, so one of its own handlers can set
        // the new root.
        _root->deleteLater();
    }
    _root = screen;
    if (!screen) return;
    screen->setParent(this);
    screen->setRootOf(this);
    QWidget* view = screen->view();
    view->setParent(this);
    view->setGeometry(rect());
    // New children stack on top, so the view is lowered to stay under any layer or menu already
    // open.
    view->lower();
    view->show();
    // In a hidden window the screen isn't told yet; makeKeyAndVisible() does so after showing the
    // window.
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

// An invalid colour means no tint was set, and system blue stands in.
QColor UiWindow::tint() const {
    return _tint.isValid() ? _tint : UiSystemBlue();
}

void UiWindow::makeKeyAndVisible() {
    show();
    if (_root) _root->setAppearing(true);
}

void UiWindow::showPresentation(UiScreen* presented) {
    closeMenu();
    auto* layer = new PresentationLayer(this, presented);
    layer->show();
    layer->raise();
    _layers.emplace_back(layer);
}

void UiWindow::hidePresentation(UiScreen* presented) {
    for (auto it = _layers.begin(); it != _layers.end();) {
        auto* layer = dynamic_cast<PresentationLayer*>(it->data());
        if (!layer || layer->presented() == presented || !layer->presented()) {
            if (layer) UiDiscard(layer);
            it = _layers.erase(it);
        } else {
            ++it;
        }
    }
}

void UiWindow::showMenu(const std::vector<UiMenuEntry>& entries, const QRect& anchor) {
    closeMenu();
    auto* layer = new MenuLayer(this);
    layer->setGeometry(rect());
    auto* card = new UiView(layer);
    card->setBackgroundColour(QColor(249, 249, 249));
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
    for (const UiMenuEntry& entry : entries) {
        auto* row = new MenuEntry(entry, card);
        row->addTouchUpInside([this, action = entry.action] {
            closeMenu();
            if (action) action();
        });
        column->addWidget(row);
    }
    const int width = 250;
    const int height = column->sizeHint().height();
    const int x = std::clamp(anchor.right() - width, 8, std::max(8, this->width() - width - 8));
    card->setGeometry(x, anchor.bottom() + 4, width, height);
    layer->show();
    layer->raise();
    _menu = layer;
}

void UiWindow::closeMenu() {
    if (_menu) UiDiscard(_menu);
    _menu = nullptr;
}

void UiWindow::resizeEvent(QResizeEvent*) {
    if (_root && _root->isViewLoaded()) _root->view()->setGeometry(rect());
    for (const QPointer<QWidget>& layer : _layers) {
        if (layer) layer->setGeometry(rect());
    }
    if (_menu) _menu->setGeometry(rect());
}

void UiWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), _background);
}
