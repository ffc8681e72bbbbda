#pragma once
// The tour: the app walks through its first slice by itself on the simulated gateways, as a
// user would: find gateways, add the nearest and watch it connect, scan a gateway shared by
// another phone, and place it on a gateway found nearby; then switch its charging port and edit
// its charging schedule. Every step leaves a picture of the window, and every status line goes
// into a log, in the tour's folder. `./ks run` takes it when there is no display.

#include <QString>

// Starts the tour once the app has launched; the app quits when it ends, with exit code 0 when
// every step did what it should.
void AppStartTour(const QString& folder);
