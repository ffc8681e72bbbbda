#pragma once
// Animations run on the main queue's clock, frame by frame, so that a test's virtual clock drives
// them exactly as time drives them in the app.

#include <QWidget>
#include <functional>

// Changes the view's alpha from where it is to `to` over `seconds` (ease in and out), then runs
// `done`. A later animation of the same view takes over; when the view goes, nothing more runs.
void UiAnimateAlpha(QWidget* view, double to, double seconds, std::function<void()> done = {});

// Runs `step` with the eased progress (0 to 1) on every frame for `seconds`, then `done`. A later
// animation of the same view ends this one at once: its last step and `done` run first. When the
// view goes, nothing more runs.
void UiAnimate(QWidget* view, double seconds, std::function<void(double progress)> step,
               std::function<void()> done = {});

// Transitions (pushes and pops, presenting and dismissing) animate while this is on (the
// default); tests that want every change at once turn it off.
bool UiTransitionsEnabled();
void UiSetTransitionsEnabled(bool enabled);
