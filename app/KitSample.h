#pragma once
// A sample of every view and building block of the kit, for looking at the app's look as a
// whole (kerbsentinel --kit-sample) and for the screenshot test. Its texts are sample texts, not
// the app's own, and are not translated.

#include "app/AppDelegate.h"

#include <vector>

// Two tabs: a page of every building block, and a list with sections, rows and every dialog.
std::vector<AppTab> KitSampleTabs();
