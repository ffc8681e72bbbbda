#pragma once
// The base of every table screen: a table in the inset grouped style whose sections, rows, texts
// and taps a subclass declares by overriding the screen model below. The table is rebuilt whole
// each time the screen is about to appear and on every GatewayChanged while it is visible (never
// while another screen covers it). Cells of rows that keep their shape are reused, showing the
// new texts.

#include "kit/Row.h"
#include "platform/Notifications.h"
#include "ui/Screen.h"
#include "ui/Table.h"

#include <QPointer>
#include <optional>
#include <string>

class ListScreen : public UiScreen, private UiTableSource {
    Q_OBJECT

public:
    ListScreen();
    ~ListScreen() override;

    // ---- The screen model (what the base does when not overridden) ----
    virtual int sections() { return 0; }
    virtual int rows(int) { return 0; }
    virtual std::optional<std::string> header(int) { return std::nullopt; }
    virtual std::optional<std::string> footer(int) { return std::nullopt; }
    // The row to show at the position: an empty row.
    virtual Row cell(int, int) { return Row::row(); }
    virtual bool canTap(int, int) { return true; }
    virtual void tap(int, int) {}
    virtual void appear() {}
    virtual void disappear() {}
    // On every GatewayChanged while visible: reload.
    virtual void changed() { reload(); }

    // ---- For subclasses ----
    // Lays the top view out again at the table's width and rebuilds every row; nothing before
    // the view is loaded.
    void reload();
    // The view above the first section, held by the screen; none for no view.
    QWidget* topView() const { return _topView; }
    void setTopView(QWidget* view);

    // The table, for tests and subclasses that scroll it.
    UiTable* table() const { return _table; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    int tableSections() override { return sections(); }
    int tableRows(int section) override { return rows(section); }
    std::optional<std::string> tableHeader(int section) override { return header(section); }
    std::optional<std::string> tableFooter(int section) override { return footer(section); }
    UiTableCell* tableCell(int section, int row) override;
    bool tableReuseCell(UiTableCell* cell, int section, int row) override;
    bool tableWillSelect(int section, int row) override { return canTap(section, row); }
    void tableDidSelect(int section, int row) override;

    QPointer<UiTable> _table;
    QPointer<QWidget> _topView;
    std::optional<Notifications::Token> _observer;
};
