#include "ui/Table.h"

#include "ui/Accessibility.h"
#include "ui/Colours.h"
#include "ui/FillLayout.h"
#include "ui/Fonts.h"
#include "ui/Label.h"
#include "ui/Readable.h"
#include "ui/Scrolling.h"
#include "ui/View.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScroller>
#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace {

constexpr int Margin = 16;     // from the table's edges to its cards
constexpr int TextInset = 16;  // from a card's edge to the header and footer texts
constexpr int CardRadius = 10; // of the cards
constexpr int Gap = 18;        // a header or footer without text
constexpr int Bottom = 24;     // under the last section
constexpr int Preload = 300;   // cells are made this far below the visible part

// The path of a card's part: the rounded top for the first row, the rounded bottom for the last.
QPainterPath CardPath(const QRectF& box, bool first, bool last) {
    QPainterPath path;
    path.addRoundedRect(box, CardRadius, CardRadius);
    QPainterPath square;
    if (!first) square.addRect(QRectF(box.left(), box.top(), box.width(), CardRadius));
    if (!last)
        square.addRect(QRectF(box.left(), box.bottom() - CardRadius, box.width(), CardRadius));
    return path.united(square);
}

} // namespace

// ---- UiTableCell ----

UiTableCell::UiTableCell(QWidget* parent) : UiControl(parent), _content(new QWidget(this)) {
    _content->setObjectName("contentView");
    UiSetAccessibleRole(this, QAccessible::ListItem);
    auto* fill = new UiFillLayout(this);
    fill->pin(_content, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void UiTableCell::setSelected(bool selected) {
    _selected = selected;
    update();
}

void UiTableCell::setSelectionStyle(Selection style) {
    _selection = style;
    setFocusPolicy(style == Selection::None ? Qt::NoFocus : Qt::TabFocus);
    // A row that cannot be selected shows nothing while pressed.
    setHighlightsWhenDown(style == Selection::Default);
}

void UiTableCell::setPosition(bool first, bool last) {
    _first = first;
    _last = last;
    update();
}

int UiTableCell::heightForWidth(int width) const {
    QLayout* fill = layout();
    if (!fill) return 44;
    return fill->hasHeightForWidth() ? fill->totalHeightForWidth(width)
                                     : fill->totalSizeHint().height();
}

QSize UiTableCell::sizeHint() const {
    return {390, heightForWidth(390)};
}

void UiTableCell::touchUpInside() {
    const QPointer<UiTableCell> self(this);
    if (_table) _table->cellTapped(this);
    if (self) UiControl::touchUpInside();
}

void UiTableCell::paintEvent(QPaintEvent*) {
    if (!isHighlighted() && !(_selected && _selection == Selection::Default)) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(CardPath(QRectF(rect()), _first, _last), UiHighlight());
}

// ---- The scrolled area: cards and separators behind the cells ----

class UiTableArea final : public QWidget {
    Q_OBJECT

public:
    UiTableArea() { setObjectName("tableContent"); }

    std::function<void(QPainter&)> paintCards;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (paintCards) paintCards(painter);
    }
};

// ---- UiTable ----

UiTable::UiTable(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    // The keyboard stops at the rows, never at the table itself.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, UiGroupedBackground());
    setPalette(p);
    viewport()->setAutoFillBackground(false);

    auto* area = new UiTableArea;
    area->paintCards = [this](QPainter& painter) {
        // Each section's rows on one card, with hairlines between them.
        std::size_t i = 0;
        while (i < _slots.size()) {
            if (_slots[i].kind != Slot::Row) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < _slots.size() && _slots[end].kind == Slot::Row &&
                   _slots[end].section == _slots[i].section)
                ++end;
            const int top = _slots[i].y;
            const int bottom = _slots[end - 1].y + _slots[end - 1].height;
            const QRectF card(cardLeft(), top, cardWidth(), bottom - top);
            painter.setPen(Qt::NoPen);
            painter.setBrush(UiSecondaryGroupedBackground());
            painter.drawRoundedRect(card, CardRadius, CardRadius);
            for (std::size_t k = i + 1; k < end; ++k)
                UiDrawSeparator(painter, cardLeft() + 16, cardLeft() + cardWidth(),
                                _slots[k].y - 0.25);
            i = end;
        }
    };
    _area = area;
    setWidget(_area);
    UiMakeDraggable(this);
}

UiTable::~UiTable() {
    _source = nullptr;
}

int UiTable::cardLeft() const {
    return Margin + UiReadableSide(viewport()->width());
}

int UiTable::cardWidth() const {
    return std::max(0, viewport()->width() - 2 * cardLeft());
}

void UiTable::setHeaderView(QWidget* view) {
    if (_header && _header != view) UiDiscard(_header);
    _header = view;
    if (view) {
        view->setParent(_area);
        view->show();
    }
    layoutSlots();
}

void UiTable::setBackgroundView(QWidget* view) {
    if (_background && _background != view) UiDiscard(_background);
    _background = view;
    if (!view) return;
    // Inside the content, under every row, so the rows and the view both keep their touches.
    view->setParent(_area);
    view->show();
    layoutSlots();
}

void UiTable::reloadData() {
    // What the user looks at stays where it is.
    _anchor = firstInView();
    dropSpares();
    std::set<std::pair<int, int>> had;
    for (Slot& slot : _slots) {
        if (slot.view) _spares.push_back(slot);
        if (slot.view && slot.kind == Slot::Row) had.insert({slot.section, slot.row});
    }
    _slots.clear();
    // A section's text: the label it had, showing the new text, else a new label.
    auto text = [this](Slot::Kind kind, int section, const std::optional<std::string>& text) {
        QWidget* label = nullptr;
        if (!text || text->empty()) return label;
        for (Slot& spare : _spares) {
            if (spare.kind == kind && spare.section == section && spare.view) {
                label = spare.view;
                spare.view = nullptr;
                break;
            }
        }
        if (auto* shown = qobject_cast<UiLabel*>(label)) {
            if (shown->textString() != *text) shown->setTextString(*text);
            return label;
        }
        auto* made = new UiLabel(*text, UiFont(UiTextStyle::Footnote), UiSecondaryLabel(), _area);
        made->setObjectName(kind == Slot::Header ? "sectionHeader" : "sectionFooter");
        return static_cast<QWidget*>(made);
    };
    if (_source) {
        const int sections = _source->tableSections();
        for (int s = 0; s < sections; ++s) {
            Slot header{Slot::Header, s, 0};
            header.view = text(Slot::Header, s, _source->tableHeader(s));
            _slots.push_back(header);
            const int rows = _source->tableRows(s);
            for (int r = 0; r < rows; ++r) {
                _slots.push_back(Slot{Slot::Row, s, r});
                _slots.back().had = had.count({s, r}) > 0;
            }
            Slot footer{Slot::Footer, s, 0};
            footer.view = text(Slot::Footer, s, _source->tableFooter(s));
            _slots.push_back(footer);
        }
    }
    _reorder = true;
    layoutSlots();
    dropSpares();
    _area->update();
}

std::optional<UiTable::Anchor> UiTable::firstInView() const {
    const int top = verticalScrollBar()->value();
    if (top <= (_header ? _header->height() : 0)) return std::nullopt;
    for (const Slot& slot : _slots) {
        if (slot.y >= top) return Anchor{slot.kind, slot.section, slot.row, slot.y - top};
    }
    return std::nullopt;
}

bool UiTable::keepInPlace(const Anchor& anchor) {
    for (const Slot& slot : _slots) {
        if (slot.kind != anchor.kind || slot.section != anchor.section || slot.row != anchor.row)
            continue;
        QScrollBar* bar = verticalScrollBar();
        const int wanted = std::clamp(slot.y - anchor.offset, bar->minimum(), bar->maximum());
        if (wanted == bar->value()) return false;
        bar->setValue(wanted);
        // A finger dragging or a flick coasting goes on from the new place.
        if (QScroller::hasScroller(viewport()))
            QScroller::scroller(viewport())->resendPrepareEvent();
        return true;
    }
    return false;
}

UiTableCell* UiTable::cellFor(std::size_t index) {
    const Slot& slot = _slots[index];
    // The same row's cell first, then any other.
    auto pick = [this, &slot](bool samePlace) -> UiTableCell* {
        for (Slot& spare : _spares) {
            if (spare.kind != Slot::Row || !spare.view) continue;
            if (samePlace && (spare.section != slot.section || spare.row != slot.row)) continue;
            auto* cell = qobject_cast<UiTableCell*>(spare.view.data());
            spare.view = nullptr;
            return cell;
        }
        return nullptr;
    };
    UiTableCell* reused = pick(true);
    if (!reused) reused = pick(false);
    if (reused && _source->tableReuseCell(reused, slot.section, slot.row)) {
        reused->setSelected(false);
        reused->setDown(false);
        return reused;
    }
    if (reused) UiDiscard(reused);
    UiTableCell* cell = _source->tableCell(slot.section, slot.row);
    cell->setParent(_area);
    return cell;
}

void UiTable::dropSpares() {
    for (Slot& spare : _spares) {
        if (spare.view) UiDiscard(spare.view);
    }
    _spares.clear();
}

int UiTable::measure(QWidget* view) const {
    const int width = cardWidth();
    return view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
}

void UiTable::layoutSlots() {
    if (_laying) return;
    _laying = true;
    const std::optional<Anchor> anchor =
        _anchor ? std::exchange(_anchor, std::nullopt) : firstInView();
    const int width = viewport()->width();
    int y = 0;
    if (_header) {
        const int side = UiReadableSide(width);
        _header->setGeometry(side, 0, width - 2 * side, _header->height());
        y = _header->height();
    }
    const int visibleTop = verticalScrollBar()->value();
    const int visibleBottom = visibleTop + viewport()->height() + Preload;
    const int textWidth = std::max(0, cardWidth() - 2 * TextInset);
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        slot.y = y;
        switch (slot.kind) {
        case Slot::Header:
        case Slot::Footer:
            if (slot.view) {
                const int text = slot.view->heightForWidth(textWidth);
                const int above = slot.kind == Slot::Header ? 17 : 7;
                const int below = slot.kind == Slot::Header ? 7 : 17;
                slot.height = above + text + below;
                slot.view->setGeometry(cardLeft() + TextInset, y + above, textWidth, text);
                slot.view->show();
            } else {
                slot.height = Gap;
            }
            break;
        case Slot::Row: {
            const bool inView = y <= visibleBottom && y + _estimate >= visibleTop;
            if (!slot.view && (inView || slot.had) && _source) {
                UiTableCell* cell = cellFor(i);
                cell->_table = this;
                cell->_section = slot.section;
                cell->_row = slot.row;
                const bool first = i == 0 || _slots[i - 1].kind != Slot::Row;
                const bool last = i + 1 == _slots.size() || _slots[i + 1].kind != Slot::Row;
                cell->setPosition(first, last);
                cell->installEventFilter(this);
                slot.view = cell;
                _reorder = true;
                slot.measured = false;
            }
            if (slot.view && !slot.measured) {
                slot.height = measure(slot.view);
                slot.measured = true;
            } else if (!slot.view) {
                slot.height = _estimate;
            }
            if (slot.view) {
                slot.view->setGeometry(cardLeft(), y, cardWidth(), slot.height);
                slot.view->show();
            }
            break;
        }
        }
        y += slot.height;
    }
    const int total = y + Bottom;
    _area->resize(width, std::max(total, viewport()->height()));
    if (std::exchange(_reorder, false)) {
        // Top to bottom among the content's children, the background view under them all.
        if (_header) _header->raise();
        for (const Slot& slot : _slots) {
            if (slot.view) slot.view->raise();
        }
    }
    if (_background) {
        _background->setGeometry(0, verticalScrollBar()->value(), width, viewport()->height());
        _background->lower();
    }
    _area->update();
    _laying = false;
    // Scrolled to keep the anchor in place: the rows now in view get their cells.
    if (anchor && keepInPlace(*anchor)) layoutSlots();
}

UiTableCell* UiTable::cellAt(int section, int row) const {
    for (const Slot& slot : _slots) {
        if (slot.kind == Slot::Row && slot.section == section && slot.row == row)
            return qobject_cast<UiTableCell*>(slot.view.data());
    }
    return nullptr;
}

void UiTable::deselectRow(int section, int row) {
    if (UiTableCell* cell = cellAt(section, row)) cell->setSelected(false);
}

void UiTable::scrollToRow(int section, int row) {
    for (const Slot& slot : _slots) {
        if (slot.kind == Slot::Row && slot.section == section && slot.row == row) {
            verticalScrollBar()->setValue(slot.y);
            layoutSlots();
            return;
        }
    }
}

std::vector<QWidget*> UiTable::orderedViews() const {
    std::vector<QWidget*> views;
    if (_background) views.push_back(_background);
    if (_header) views.push_back(_header);
    for (const Slot& slot : _slots) {
        if (slot.view) views.push_back(slot.view);
    }
    return views;
}

void UiTable::cellTapped(UiTableCell* cell) {
    if (!_source || cell->_table != this) return;
    const int section = cell->_section;
    const int row = cell->_row;
    if (!_source->tableWillSelect(section, row)) return;
    cell->setSelected(true);
    _source->tableDidSelect(section, row);
}

void UiTable::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Heights depend on the width: measure again.
    if (event->oldSize().width() != event->size().width()) {
        for (Slot& slot : _slots)
            slot.measured = false;
    }
    layoutSlots();
}

bool UiTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && !_laying) {
        for (Slot& slot : _slots) {
            if (slot.view != watched || !slot.measured) continue;
            if (measure(slot.view) != slot.height) {
                slot.measured = false;
                layoutSlots();
            }
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void UiTable::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    layoutSlots();
}

#include "Table.moc"
