#pragma once
// The tour: the app tells its whole story by itself, as a user would live it: from the welcome
// to finding and adding the nearest gateway; registering the vehicle it is built into from the
// Vehicles tab and saying so on Home; locking, lighting, linking and letting go, parking and the
// charging port; the gateway going out of range and coming back; the charging schedule edited
// through its dialogue and followed by the gateway on its own clock; a vehicle's page, its kind
// and unregistering it; a gateway shared by another phone's code, placed; and Home's menu
// switching between the two. Every step leaves a picture of the window, and every status line
// goes into a log, in the tour's folder. A step passes only when the app and the gateway both
// show that it did what it should. The tour's hands and eyes are the UI test harness's, on the
// running app's window, its main queue and its timers.
//
// On the simulated gateways the gateways' firmware is asked in this process; on the app's real
// Bluetooth code (--real-bluetooth) the BlueZ stand-in's control interface is asked, over the
// system bus.

#include <QString>

// Starts the tour once the app has launched; the app quits when it ends, with exit code 0 when
// every step did what it should.
void TourStart(const QString& folder);
