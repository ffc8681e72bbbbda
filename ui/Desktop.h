#pragma once
// The desktop's settings the phone's views follow while the app runs: its colour scheme (light or
// dark) and its font size. When either changes, the appearance and the text scale in force take
// it first, and then UiDesktopStyleChanged is posted (through Notifications) once, for whoever
// builds the views to build them anew. Main thread only.

inline constexpr const char* UiDesktopStyleChanged = "UiDesktopStyleChanged";

// Starts following the desktop, once the application exists; with `appearance` false the
// appearance stays as set (the user chose one) and only the text size follows.
void UiFollowDesktop(bool appearance);
