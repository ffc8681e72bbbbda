#pragma once
// The one kind of row of the app, in a table cell on list screens and in row panels on pages:
// an optional icon square, the title with an optional subtitle under it, an optional value, an
// optional trailing view (a control or a chip) and an optional chevron. Written as one chain:
//   Row::row().icon("cpu", UiSystemGray()).title(name).bold().subtitle(text).arrow()
// A table reuses a row's cell for another row of the same shape, changing only what differs.

#include "ui/Table.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A trail view whose property of this name holds the same text as another's shows the same thing
// (a chip of the same text and colour): a reused row keeps the one it has.
inline constexpr const char* RowSameAs = "rowSameAs";

class Row {
public:
    // An empty row.
    static Row row() { return Row(); }

    Row& title(const std::string& text);
    Row& titleColour(const QColor& colour);
    Row& subtitle(const std::string& text);
    Row& value(const std::string& text);
    // A view after the value; the row takes it (it is freed with the row when never shown).
    Row& trail(QWidget* view);
    Row& icon(const std::string& symbol, const QColor& colour);
    Row& bold();
    // The title keeps to one line, shortened in its middle: its end tells it apart from rows
    // that begin alike (an address after a name).
    Row& keepEnd();
    Row& arrow();

    // The row's view, made anew on every call.
    QWidget* content() const;
    // The row's view for a page: tappable with the action unless the action is none or the
    // trail is a control, which keeps its own touches.
    QWidget* view(std::function<void()> action) const;
    // A new table cell showing the row's view.
    UiTableCell* cell() const;
    // Shows this row in a cell that cell() made for another row, changing only what differs;
    // false (the cell unchanged) when the rows differ in shape: which parts they have, their
    // symbol, boldness, trail or how the title is shortened.
    bool update(UiTableCell* cell) const;

private:
    // Frees a trail view that never found a parent.
    struct Trail {
        explicit Trail(QWidget* view) : view(view) {}
        ~Trail();
        QPointer<QWidget> view;
    };

    std::optional<std::string> _title;
    std::optional<std::string> _subtitle;
    std::optional<std::string> _value;
    std::optional<std::string> _symbol;
    QColor _titleColour;
    QColor _iconColour;
    bool _bold = false;
    bool _keepEnd = false;
    bool _arrow = false;
    std::shared_ptr<Trail> _trail;
};
