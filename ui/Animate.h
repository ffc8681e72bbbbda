#pragma once
// Animations on Qt's QVariantAnimation, eased in and out, owned by the view they move: when the
// view goes, nothing more runs. They follow Qt's animation clock, which the UI tests drive from
// their virtual clock, so that tests see every step exactly as time brings it in the app.

#include <QWidget>
#include <functional>

// Changes the view's alpha from where it is to `to` over `seconds` (ease in and out), then runs
// `done`. A later alpha animation of the same view takes over: this one stops where it is, and its
// `done` never runs.
void UiAnimateAlpha(QWidget* view, double to, double seconds, std::function<void()> done = {});

// Runs `step` with the eased progress (0 to 1) on every frame for `seconds`, then `done`. A later
// animation of the same view ends this one at once: its last step and `done` run first.
void UiAnimate(QWidget* view, double seconds, std::function<void(double progress)> step,
               std::function<void()> done = {});

// Transitions (pushes and pops, presenting and dismissing) animate while this is on (the
// default); tests that want every change at once turn it off.
bool UiTransitionsEnabled();
void UiSetTransitionsEnabled(bool enabled);
