#pragma once
// Animations run on the main queue's clock, frame by frame, so that a test's virtual clock drives
// them exactly as time drives them in the app.

#include <QWidget>
#include <functional>

// Changes the view's alpha from where it is to `to` over `seconds` (ease in and out), then runs
// `done`. A later animation of the same view takes over; when the view goes, nothing more runs.
void UiAnimateAlpha(QWidget* view, double to, double seconds, std::function<void()> done = {});
