#pragma once
// The tour's time of day. The demo's garage gateway charges by its windows (Monday night and
// Saturday by day), and the tour adds weekday nights: what the charging port shows depends on
// the hour. The tour runs the phone's local clock (and so the gateways' clocks, which the app
// sets) from a fixed moment outside every window, a Wednesday at 10:00, moving on with the time
// that really passes, so that a run at any hour tells the same story.

// Installs the tour's clock behind ScheduleLocalNow, starting now at that moment.
void TourInstallClock();
