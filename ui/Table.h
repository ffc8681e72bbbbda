#pragma once
// The phone's table in the inset grouped style: sections of rows on rounded cards, each section
// with a header and a footer text, and an optional view above the first section. Cells are made
// on demand for the rows in view (the others count at the estimated height until they scroll
// in). A reload offers the cells it had to the source for the rows now in view (the same row's
// first) and makes new ones only where the source declines, so that a rebuild of an unchanged
// list measures and makes almost nothing. The views keep the order shown among their siblings,
// so that the tab key and a screen reader go from top to bottom.

#include "ui/Control.h"

#include <QPointer>
#include <QScrollArea>
#include <optional>
#include <string>
#include <vector>

class UiTable;

// A row of the table: a control holding the row's content view.
class UiTableCell final : public UiControl {
    Q_OBJECT

public:
    enum class Selection { Default, None };

    explicit UiTableCell(QWidget* parent = nullptr);

    // The view that holds the cell's content.
    QWidget* contentView() const { return _content; }
    Selection selectionStyle() const { return _selection; }
    // A row that cannot be selected is no stop of the tab key.
    void setSelectionStyle(Selection style);

    bool isSelected() const { return _selected; }
    void setSelected(bool selected);

    // Where the cell sits in its section, for the rounded corners and separators it draws.
    void setPosition(bool first, bool last);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void touchUpInside() override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class UiTable;
    QWidget* _content;
    Selection _selection = Selection::Default;
    bool _selected = false;
    bool _first = true;
    bool _last = true;
    QPointer<UiTable> _table;
    int _section = 0;
    int _row = 0;
};

// What the table shows and what a tap does.
class UiTableSource {
public:
    virtual ~UiTableSource() = default;
    virtual int tableSections() = 0;
    virtual int tableRows(int section) = 0;
    virtual std::optional<std::string> tableHeader(int section) = 0;
    virtual std::optional<std::string> tableFooter(int section) = 0;
    // A new cell for the row.
    virtual UiTableCell* tableCell(int section, int row) = 0;
    // Shows the row in a cell made earlier for this or another row; false when it cannot (the
    // table then makes a new one). The default never reuses.
    virtual bool tableReuseCell(UiTableCell*, int, int) { return false; }
    // False when the row cannot be selected: a tap there does nothing.
    virtual bool tableWillSelect(int section, int row) = 0;
    virtual void tableDidSelect(int section, int row) = 0;
};

class UiTable final : public QScrollArea {
    Q_OBJECT

public:
    explicit UiTable(QWidget* parent = nullptr);
    ~UiTable() override;

    void setSource(UiTableSource* source) { _source = source; }
    void setEstimatedRowHeight(int height) { _estimate = height; }

    // The view above the first section, at its own height and the table's width; none removes
    // it. The table takes ownership; a replaced view is freed later.
    void setHeaderView(QWidget* view);
    QWidget* headerView() const { return _header; }

    // A view behind the sections filling the table's visible area (a message shown when there are
    // no rows); none removes it. The table takes ownership; a replaced view is freed later.
    void setBackgroundView(QWidget* view);
    QWidget* backgroundView() const { return _background; }

    // Asks the source again for everything and makes the cells in view anew.
    void reloadData();
    // The cell of the row when it has been made, else none.
    UiTableCell* cellAt(int section, int row) const;
    void deselectRow(int section, int row);
    // Scrolls until the row is in view (its cell is then made).
    void scrollToRow(int section, int row);

    // The table's views from top to bottom: background view, header view, section headers, cells
    // made so far and footers, for reading a screen in order.
    std::vector<QWidget*> orderedViews() const;

    // Called by a cell on a tap.
    void cellTapped(UiTableCell* cell);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // A cell whose content changed its height is measured again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        enum Kind { Header, Row, Footer };
        Slot(Kind kind, int section, int row) : kind(kind), section(section), row(row) {}
        Kind kind;
        int section;
        int row;
        int y = 0;
        int height = 0;
        bool measured = false;
        // The row had a cell before the last reload: it gets one again wherever it lies, so the
        // rows above the view keep their heights.
        bool had = false;
        QPointer<QWidget> view;
    };
    // The first slot that begins in view and how far below the view's top; what lies above it
    // (a row cut by the top edge among them) may change height without moving it.
    struct Anchor {
        Slot::Kind kind;
        int section;
        int row;
        int offset;
    };

    // Places every slot, makes the cells of the rows in view and measures those not measured;
    // when rows above the view change height, what the user looks at stays where it is.
    void layoutSlots();
    // The first slot that begins in view, none at the top of the table (which stays at its top).
    std::optional<Anchor> firstInView() const;
    // Scrolls so the anchor's slot begins where it did; true when the table scrolled.
    bool keepInPlace(const Anchor& anchor);
    // The cell for the row: a spare one the source reuses, else a new one.
    UiTableCell* cellFor(std::size_t slot);
    // Frees the spare cells and section texts no row took.
    void dropSpares();
    int measure(QWidget* view) const;
    // Where the cards start and how wide they are: the margin, within the readable width.
    int cardLeft() const;
    int cardWidth() const;

    UiTableSource* _source = nullptr;
    int _estimate = 56;
    QWidget* _area;
    QPointer<QWidget> _header;
    QPointer<QWidget> _background;
    std::vector<Slot> _slots;
    // From the last reload: cells and section texts waiting to be reused.
    std::vector<Slot> _spares;
    bool _laying = false;
    // The slot in view before a reload replaced the slots.
    std::optional<Anchor> _anchor;
    // The views were made or reordered: their order among the content's children (the order the
    // tab key and assistive technology follow) is put right at the next layout.
    bool _reorder = false;
};
