#pragma once
// A short message in a dark bubble near the bottom of a view: it fades in over 0.2 s, stays until
// 2.5 s after the call, fades out over 0.3 s and is gone 2.8 s after the call. Toasts shown
// meanwhile are further bubbles in the same place, the later on top; none waits for another.

#include <QWidget>
#include <string>

void KitToast(QWidget* view, const std::string& text);
