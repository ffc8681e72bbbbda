#pragma once
// The charging schedule of one gateway: the charging port's state against the schedule, the
// windows this phone stored for the gateway (those the present moment falls in marked), adding
// windows for a choice of days with a begin and an end time, removing one, setting the gateway's
// clock and sending the whole schedule again. It shows what the phone stored, not a list read
// from the gateway; every change goes through the connection, and only while the phone is
// connected to this gateway.

#include "kit/ListScreen.h"
#include "screens/TimeSheet.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class ScheduleScreen final : public ListScreen {
    Q_OBJECT

public:
    explicit ScheduleScreen(std::string address);

    const std::string& address() const { return _address; }
    // The gateway's record, or none once it is forgotten.
    const nlohmann::json* gateway() const;
    // True while the connection is up, logged in, to this gateway.
    bool connected() const;
    // The stored windows of the gateway, in their text form and stored order.
    std::vector<std::string> windows() const;

    // ---- The list ----
    int sections() override;
    int rows(int section) override;
    std::optional<std::string> header(int section) override;
    std::optional<std::string> footer(int section) override;
    Row cell(int section, int row) override;
    bool canTap(int section, int row) override;
    void tap(int section, int row) override;

    // ---- Adding windows ----
    // Asks for the days, then the begin time (from 22:00) and the end time (from 06:00), and
    // adds one window a day in one call; an end at the begin is refused on the end sheet.
    void add();
    // Presents a time sheet at the hour and minute; the handler gets the picked time once the
    // check, if any, takes it.
    void time(const std::string& heading, int hour, int minute, TimeSheet::Chosen chosen,
              TimeSheet::Check check = {});

private:
    Row port(int now);
    Row windowRow(const std::string& window, int now);
    Row clock(int row);
    void remove(const std::string& window);
    // Adds one window a day from the begin to the end time.
    void addWindows(const std::vector<int>& days, int beginHour, int beginMinute, int endHour,
                    int endMinute);

    std::string _address;
};
