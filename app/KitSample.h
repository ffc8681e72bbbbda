#pragma once
// A sample of every view and building block of the kit, for looking at the app's look as a
// whole (kerbsentinel --kit-sample) and for the screenshot test. Its texts are sample texts, not
// the app's own, and are not translated.

#include "app/AppDelegate.h"

#include <vector>

// Three tabs: a page of every building block, a list with sections, rows and every dialog, and
// the vehicle controls and charging port of a gateway near the phone (KitSampleControls).
std::vector<AppTab> KitSampleTabs();

// A page that finds a gateway, adds it and connects, then shows the controls of its host vehicle
// (or its first registered one) and its charging port, live against the gateway.
UiScreen* KitSampleControls();
