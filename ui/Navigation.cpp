#include "ui/Navigation.h"

#include "platform/Queue.h"
#include "texts/Text.h"
#include "ui/Animate.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Label.h"
#include "ui/Readable.h"
#include "ui/Scrolling.h"
#include "ui/Tabs.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>
#include <vector>

namespace {

constexpr int BarHeight = 44;
constexpr int LargeTitleHeight = 52;
constexpr double SlideSeconds = 0.3;

// Pictures of the content before and after a push or pop, drawn sliding over the real content
// while the change plays; clicks pass through to the content under it. It covers the content
// whole, whatever size that takes while the change plays, so nothing of the real screen shows
// beside the pictures.
class SlideOverlay final : public QWidget {
    Q_OBJECT

public:
    SlideOverlay(QWidget* content, QPixmap from, QPixmap to, bool forward)
        : QWidget(content), _from(std::move(from)), _to(std::move(to)), _forward(forward) {
        setObjectName("slide");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(content->rect());
        content->installEventFilter(this);
    }

    void setProgress(double t) {
        _t = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const double w = width();
        // The screen on top moves the whole width; the one under it a third, dimmed a little.
        const QPixmap& under = _forward ? _from : _to;
        const QPixmap& over = _forward ? _to : _from;
        const double shown = _forward ? _t : 1 - _t;
        // A picture smaller than the content (a tab bar went away) leaves the page's ground.
        painter.fillRect(rect(), UiSystemBackground());
        painter.drawPixmap(QPointF(-w * 0.3 * shown, 0), under);
        painter.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(30 * shown)));
        painter.drawPixmap(QPointF(w * (1 - shown), 0), over);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }

private:
    QPixmap _from;
    QPixmap _to;
    bool _forward;
    double _t = 0;
};

QColor TintOf(const UiBarItem& item, const UiWindow* window) {
    if (item.tint.isValid()) return UiReadableEverywhere(item.tint);
    return window ? window->textTint() : UiSystemBlue();
}

} // namespace

// The bar of a navigation stack, rebuilt whole whenever the stack or the top item changes.
class UiNavigationBar final : public UiView {
    Q_OBJECT

public:
    explicit UiNavigationBar(UiNavigation& navigation) : _navigation(navigation) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setObjectName("navigationBar");
    }

    // Builds the bar for the stack as it is now. A bar not shown takes only its height now and is
    // built when it shows: a stack is set up in several steps before it first shows, at widths
    // it will not show at, and a tab not chosen may never show its bar.
    void rebuild() {
        const std::vector<UiScreen*> screens = _navigation.screens();
        _large = _navigation.prefersLargeTitles() && !screens.empty() &&
                 !screens.back()->navigationItem().title().empty();
        if (!isVisible()) {
            _stale = true;
            collapse();
            return;
        }
        build();
    }

    // Builds what a bar not shown put off, for whoever reads its parts.
    void ensureBuilt() {
        if (_stale) build();
    }

    QSize sizeHint() const override { return {390, height()}; }

    // How far the top screen's content has scrolled, and how far it can: the large title goes
    // up with it into the bar, and a hairline shows once content passes under the bar.
    void setScrolled(int offset, int maximum) {
        // The range with the whole large title shown: the part of it gone gave the content room.
        const int range = maximum + gone();
        if (offset == _scrolled && range == _range) return;
        _scrolled = offset;
        _range = range;
        collapse();
        update();
    }

    // Once the content has come to rest with the large title partly gone, the title goes whole
    // or away, whichever is nearer: a title cut in half would otherwise stay so.
    void settleLater(QAbstractScrollArea* area) {
        const int generation = ++_settling;
        Queue::Main().after(RestSeconds, [self = QPointer<UiNavigationBar>(this),
                                          area = QPointer<QAbstractScrollArea>(area), generation] {
            if (self && area && self->_settling == generation) self->settle(area);
        });
    }

protected:
    void showEvent(QShowEvent* event) override {
        UiView::showEvent(event);
        ensureBuilt();
    }

    void resizeEvent(QResizeEvent* event) override {
        UiView::resizeEvent(event);
        if (event->oldSize().width() != event->size().width()) rebuild();
    }

    // The window's height (the keyboard's coming and going with it) decides whether a large title
    // has room.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) collapse();
        return UiView::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent* event) override {
        UiView::paintEvent(event);
        if (_scrolled <= 0) return;
        QPainter painter(this);
        UiDrawSeparator(painter, 0, width(), height() - 0.25);
    }

private:
    static constexpr int MaxBackWidth = 160;

    void build() {
        _stale = false;
        // The old parts may be running a handler (a bar button's action that changed the bar).
        for (QWidget* part : _parts)
            UiDiscard(part);
        _parts.clear();
        _title = nullptr;
        _small = nullptr;

        const std::vector<UiScreen*> screens = _navigation.screens();
        UiScreen* top = screens.empty() ? nullptr : screens.back();
        UiScreen* below = screens.size() > 1 ? screens[screens.size() - 2] : nullptr;
        UiWindow* window = _navigation.window();
        // The bar takes the page's colour, unless its texts would not read on it (a camera's
        // black): then it keeps the plain background.
        const QColor page = top ? UiBackgroundOf(top->view()) : UiSystemBackground();
        setBackgroundColour(UiContrast(UiLabelColour(), page) >= 4.5 ? page : UiSystemBackground());
        if (!top) return;
        UiNavigationItem& item = top->navigationItem();

        // The row of buttons: right items first, then back and left items in what is left.
        int right = width() - 8;
        for (const UiBarItem& r : item.rightItems())
            right = place(make(r, window), right, false);

        // The title's own width, for the back button to leave it room.
        const QFont titleFont = UiFont(UiTextStyle::Headline);
        const QString titleText = QString::fromStdString(item.title());
        const int titleWidth =
            titleText.isEmpty() ? 0 : QFontMetrics(titleFont).horizontalAdvance(titleText) + 1;

        int x = 8;
        const bool back =
            below && (item.leftItems().empty() || item.leftItemsSupplementBackButton());
        if (back) {
            // The screen below's title while it leaves the title centred room; else "Back";
            // else the chevron alone.
            const std::string& title = below->navigationItem().title();
            const int beside = width() / 2 - titleWidth / 2 - 4 - x;
            UiButton* button = backButton(title.empty() ? KitText("Back") : title, window);
            if (title.empty() || button->sizeHint().width() > std::min(beside, MaxBackWidth)) {
                UiDiscard(button);
                button = backButton(KitText("Back"), window);
                if (button->sizeHint().width() > std::max(beside, (right - x) / 3)) {
                    UiDiscard(button);
                    button = backButton(std::string(), window);
                }
            }
            button->setAccessibleName(
                QString::fromStdString(title.empty() ? KitText("Back") : title));
            button->addTouchUpInside([nav = QPointer<UiNavigation>(&_navigation)] {
                if (nav) nav->pop();
            });
            x = place(button, x, true);
        }
        for (const UiBarItem& left : item.leftItems())
            x = place(make(left, window), x, true);

        // The title: large under the row, or bold in the middle of it.
        if (!item.title().empty()) {
            const QRect row = titleBox(titleWidth, x, right);
            if (_navigation.prefersLargeTitles()) {
                _title =
                    new UiLabel(item.title(), UiSystemFont(34, QFont::Bold), UiLabelColour(), this);
                _title->setLines(1);
                // Over the content, which keeps to the readable width.
                const int side = 16 + UiReadableSide(width());
                _title->setGeometry(side, BarHeight, std::max(0, width() - 2 * side), 52);
                // What the bar shows in its row once the large title has scrolled away.
                _small = new UiLabel(item.title(), titleFont, UiLabelColour(), this);
                _small->setObjectName("smallTitle");
                _small->setLines(1);
                _small->setAlignment(Qt::AlignCenter);
                _small->setGeometry(row);
                _parts.push_back(_small);
            } else {
                _title = new UiLabel(item.title(), titleFont, UiLabelColour(), this);
                _title->setLines(1);
                _title->setAlignment(Qt::AlignCenter);
                _title->setGeometry(row);
            }
            _title->setObjectName("title");
            _parts.push_back(_title);
            _title->show();
        }
        // The row leading to trailing, then the large title under it: the order the tab key and
        // a screen reader follow (the right items were placed from the trailing edge inwards).
        std::vector<QWidget*> order = _parts;
        std::stable_sort(order.begin(), order.end(), [](const QWidget* a, const QWidget* b) {
            const bool aUnder = a->y() >= BarHeight;
            const bool bUnder = b->y() >= BarHeight;
            return aUnder != bUnder ? bUnder : a->x() < b->x();
        });
        for (QWidget* part : order)
            part->raise();
        collapse();
    }

    UiButton* backButton(const std::string& title, UiWindow* window) {
        UiButton::Configuration c;
        c.title = title;
        c.symbol = "chevron.left";
        c.symbolPoints = 18;
        c.imagePadding = 4;
        c.foreground = window ? window->textTint() : UiSystemBlue();
        c.font = UiFont(UiTextStyle::Body);
        c.insets = QMargins(0, 0, 6, 0);
        c.minimumHeight = BarHeight;
        auto* button = new UiButton(c, this);
        button->setObjectName("back");
        button->setMinimumWidth(BarHeight);
        return button;
    }

    // Where the title goes in the row between the parts at the sides (x to right): centred on
    // the bar when it fits so, else centred in the room there is, which it is shortened to.
    QRect titleBox(int titleWidth, int x, int right) const {
        const int centredLeft = (width() - titleWidth) / 2;
        if (centredLeft >= x && centredLeft + titleWidth <= right)
            return {centredLeft, 0, titleWidth, BarHeight};
        return {x, 0, std::max(0, right - x), BarHeight};
    }

    // Places a part at x from the leading edge (or ending at x from the trailing edge) and
    // returns the next free x.
    int place(QWidget* part, int x, bool leading) {
        _parts.push_back(part);
        const QSize size = part->sizeHint()
                               .expandedTo(part->minimumSize())
                               .boundedTo(part->maximumSize())
                               .boundedTo(QSize(200, BarHeight));
        const int y = (BarHeight - size.height()) / 2;
        if (leading) {
            part->setGeometry(x, y, size.width(), size.height());
            part->show();
            return x + size.width() + 4;
        }
        part->setGeometry(x - size.width(), y, size.width(), size.height());
        part->show();
        return x - size.width() - 4;
    }

    QWidget* make(const UiBarItem& item, UiWindow* window) {
        if (item.customView) {
            QWidget* custom = item.customView();
            custom->setParent(this);
            return custom;
        }
        UiButton::Configuration c;
        c.title = item.symbol.empty() ? item.title : std::string();
        c.symbol = item.symbol;
        c.symbolPoints = 19;
        c.foreground = TintOf(item, window);
        c.font = UiSystemFont(17, item.prominent ? QFont::DemiBold : QFont::Normal);
        c.insets = QMargins(8, 0, 8, 0);
        c.minimumHeight = BarHeight;
        auto* button = new UiButton(c, this);
        // A finger's width at least, however small the symbol.
        button->setMinimumWidth(BarHeight);
        button->setEnabled(item.enabled);
        const std::string& label =
            item.accessibilityLabel.empty() ? item.title : item.accessibilityLabel;
        button->setAccessibleName(QString::fromStdString(label));
        if (!item.menu.empty()) {
            button->addTouchUpInside(
                [button, menu = item.menu, window = QPointer<UiWindow>(window)] {
                    if (!window) return;
                    const QRect anchor(button->mapTo(window, QPoint(0, 0)), button->size());
                    window->showMenu(menu, anchor);
                });
        } else if (item.action) {
            button->addTouchUpInside(item.action);
        }
        return button;
    }

    UiNavigation& _navigation;
    std::vector<QWidget*> _parts;
    // The part of the large title's room scrolled away. Content that cannot scroll past the
    // whole title and then as far again keeps it whole: the room the title gives up shortens the
    // scroll range by as much, and a shorter range would leave the title half gone.
    int gone() const {
        if (!_large || _range < 2 * LargeTitleHeight) return 0;
        return std::clamp(_scrolled, 0, LargeTitleHeight);
    }

    // A window under this height (a phone on its side, the keyboard up) has no room for a large
    // title: it starts collapsed into the bar.
    static constexpr int ShortHeight = 420;
    bool isShort() const {
        const auto* host = qobject_cast<const UiWindow*>(window());
        return host && host->contentRect().height() < ShortHeight;
    }

    // Shrinks the bar by the scrolled part of the large title's room.
    void collapse() {
        if (!_large) {
            setFixedHeight(BarHeight);
            return;
        }
        const int away = isShort() ? LargeTitleHeight : gone();
        setFixedHeight(BarHeight + LargeTitleHeight - away);
        if (!_small) return; // not built yet
        _title->setVisible(away < LargeTitleHeight);
        _small->setVisible(away >= LargeTitleHeight);
    }

    UiLabel* _title = nullptr;
    UiLabel* _small = nullptr;
    // The top screen's title shows large under the row (the bar is that much higher).
    bool _large = false;
    // Changed while not shown, and not built since.
    bool _stale = false;
    int _scrolled = 0;
    int _range = 0;
    int _settling = 0;

    // Seconds without a move before the content counts as at rest.
    static constexpr double RestSeconds = 0.2;

    void settle(QAbstractScrollArea* area) {
        QScrollBar* scroll = area->verticalScrollBar();
        // Never under a finger or a held pointer: the user is still placing the content.
        if (UiIsScrolling(area) || scroll->isSliderDown() ||
            QGuiApplication::mouseButtons() != Qt::NoButton) {
            settleLater(area);
            return;
        }
        const int away = gone();
        if (away <= 0 || away >= LargeTitleHeight) return;
        scroll->setValue(scroll->value() +
                         (2 * away >= LargeTitleHeight ? LargeTitleHeight - away : -away));
    }
};

UiNavigation::UiNavigation(UiScreen* root) {
    if (root) {
        root->setParentScreen(this);
        _stack.emplace_back(root);
    }
}

void UiNavigation::setPrefersLargeTitles(bool on) {
    _largeTitles = on;
    refreshBar();
}

std::vector<UiScreen*> UiNavigation::screens() const {
    std::vector<UiScreen*> list;
    for (const QPointer<UiScreen>& s : _stack) {
        if (s) list.push_back(s);
    }
    return list;
}

UiScreen* UiNavigation::topScreen() const {
    const std::vector<UiScreen*> list = screens();
    return list.empty() ? nullptr : list.back();
}

QWidget* UiNavigation::navigationBar() const {
    if (_bar) _bar->ensureBuilt();
    return _bar;
}

std::vector<UiScreen*> UiNavigation::visibleChildren() const {
    UiScreen* top = topScreen();
    return top ? std::vector<UiScreen*>{top} : std::vector<UiScreen*>{};
}

QWidget* UiNavigation::loadView() {
    auto* root = new UiView;
    root->setBackgroundColour(UiSystemBackground());
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _bar = new UiNavigationBar(*this);
    column->addWidget(_bar);
    root->installEventFilter(_bar);
    _content = new QWidget(root);
    _pages = new QStackedLayout(_content);
    column->addWidget(_content, 1);
    return root;
}

void UiNavigation::viewDidLoad() {
    showTop();
}

void UiNavigation::showTop() {
    if (!isViewLoaded()) return;
    UiScreen* top = topScreen();
    if (!top) return;
    QWidget* page = top->view();
    if (page->parentWidget() != _content) _pages->addWidget(page);
    _pages->setCurrentWidget(page);
    refreshBar();
    if (UiTabs* tabs = tabBarController()) tabs->topChanged();
    // The bar follows the new top screen's scrolling.
    QObject::disconnect(_scrollWatch);
    auto* area = qobject_cast<QAbstractScrollArea*>(page);
    if (!area) area = page->findChild<QAbstractScrollArea*>();
    QScrollBar* scroll = area ? area->verticalScrollBar() : nullptr;
    if (_bar) _bar->setScrolled(scroll ? scroll->value() : 0, scroll ? scroll->maximum() : 0);
    QObject::disconnect(_rangeWatch);
    if (scroll) {
        auto follow = [bar = _bar, scroll = QPointer<QScrollBar>(scroll)] {
            if (bar && scroll) bar->setScrolled(scroll->value(), scroll->maximum());
        };
        _scrollWatch =
            QObject::connect(scroll, &QScrollBar::valueChanged, _bar.data(),
                             [bar = _bar, follow, area = QPointer<QAbstractScrollArea>(area)] {
                                 follow();
                                 if (bar && area) bar->settleLater(area);
                             });
        _rangeWatch = QObject::connect(scroll, &QScrollBar::rangeChanged, _bar.data(), follow);
    }
}

void UiNavigation::refreshBar() {
    if (_bar) _bar->rebuild();
}

void UiNavigation::childItemChanged(UiScreen* child) {
    if (child == topScreen()) refreshBar();
}

QPixmap UiNavigation::before(bool animated) const {
    if (!animated || !UiTransitionsEnabled() || !_content || !_content->isVisible())
        return QPixmap();
    return _content->grab();
}

void UiNavigation::slide(const QPixmap& before, bool forward) {
    if (before.isNull() || !_content) return;
    // The new top screen may have shown or hidden the tab bar around this stack: lay the window
    // out from the top down, so the picture is of the content at the size it keeps.
    std::vector<QWidget*> chain;
    for (QWidget* up = _content; up; up = up->isWindow() ? nullptr : up->parentWidget())
        chain.push_back(up);
    for (auto down = chain.rbegin(); down != chain.rend(); ++down) {
        if (QLayout* layout = (*down)->layout()) layout->activate();
    }
    auto* overlay = new SlideOverlay(_content, before, _content->grab(), forward);
    overlay->show();
    overlay->raise();
    const QPointer<SlideOverlay> shown(overlay);
    UiAnimate(
        _content, SlideSeconds,
        [shown](double t) {
            if (shown) shown->setProgress(t);
        },
        [shown] {
            if (shown) UiDiscard(shown);
        });
}

bool UiNavigation::holdsFocus() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && isViewLoaded() && const_cast<UiNavigation*>(this)->view()->isAncestorOf(focus);
}

void UiNavigation::focusAgain(UiScreen* screen) {
    if (!screen || !screen->isViewLoaded()) return;
    const auto mark = _marks.find(screen);
    QWidget* found = mark != _marks.end() ? UiFindMarked(screen->view(), mark->second) : nullptr;
    if (mark != _marks.end()) _marks.erase(mark);
    if (found) {
        found->setFocus(Qt::OtherFocusReason);
    } else if (!UiFocusFirst(screen->view()) && _bar) {
        UiFocusFirst(_bar);
    }
}

void UiNavigation::push(UiScreen* screen, bool animated) {
    if (!screen) return;
    UiScreen* below = topScreen();
    const QPixmap picture = below ? before(animated) : QPixmap();
    const bool focused = holdsFocus();
    if (focused && below) _marks[below] = UiMarkOf(QApplication::focusWidget());
    screen->setParentScreen(this);
    _stack.emplace_back(screen);
    if (isViewLoaded()) screen->view();
    if (isAppearing()) {
        if (below) below->setAppearing(false);
    }
    showTop();
    if (isAppearing()) screen->setAppearing(true);
    if (focused && !UiFocusFirst(screen->view()) && _bar) UiFocusFirst(_bar);
    slide(picture, true);
}

void UiNavigation::pop(bool animated) {
    const std::vector<UiScreen*> list = screens();
    if (list.size() < 2) return;
    const QPixmap picture = before(animated);
    UiScreen* gone = list.back();
    UiScreen* below = list[list.size() - 2];
    const bool focused = holdsFocus();
    if (isAppearing()) gone->setAppearing(false);
    _stack.pop_back();
    showTop();
    if (isAppearing()) below->setAppearing(true);
    if (focused) focusAgain(below);
    _marks.erase(gone);
    gone->setParentScreen(nullptr);
    gone->deleteLater();
    slide(picture, false);
}

void UiNavigation::popToRoot(bool animated) {
    // Only the top screen disappears; those between it and the root were covered already.
    const std::vector<UiScreen*> list = screens();
    if (list.size() < 2) return;
    const QPixmap picture = before(animated);
    const bool focused = holdsFocus();
    if (isAppearing()) list.back()->setAppearing(false);
    _stack.resize(1);
    showTop();
    if (isAppearing()) list.front()->setAppearing(true);
    if (focused) focusAgain(list.front());
    for (std::size_t i = 1; i < list.size(); ++i) {
        _marks.erase(list[i]);
        list[i]->setParentScreen(nullptr);
        list[i]->deleteLater();
    }
    slide(picture, false);
}

#include "Navigation.moc"
