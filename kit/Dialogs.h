#pragma once
// The app's four dialogs and the screen they are shown on. Callers pass texts already through
// KitText; the dialogs put their own "OK" and "Cancel" through it. A dialog handed a screen that
// is already presenting one is not shown.

#include "ui/Screen.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The top-most screen: the root of the app window's screens, then whatever each presents in
// turn; none without a window.
UiScreen* KitTop();

// An alert with one button, "OK", which does nothing more. Nothing shows for no screen.
void KitAlert(UiScreen* screen, const std::optional<std::string>& title,
              const std::optional<std::string>& message);

// An alert with "Cancel" (nothing) before the action button (red when destructive), which runs
// the action.
void KitConfirm(UiScreen* screen, const std::optional<std::string>& title,
                const std::optional<std::string>& message, const std::string& actionTitle,
                bool destructive, std::function<void()> action);

// A prompt for a text: one field with the placeholder and the initial text (for a key when
// `numbers` is set: only digits can be typed, up to ten, and an on-screen keyboard offers digits
// and keeps the text out of its memory; else no predictions rewrite the name), "Cancel"
// (nothing), then the confirm button (the confirm title or "OK"), which the return key triggers.
// Confirming hands the text, trimmed of white space and line ends at both ends, to the handler.
// Shown on the screen, or on the top-most screen for none.
void KitAsk(UiScreen* screen, const std::optional<std::string>& title,
            const std::optional<std::string>& message, const std::string& placeholder,
            const std::string& initialText, const std::optional<std::string>& confirmTitle,
            bool numbers, std::function<void(const std::string& text)> handler);

// An action sheet with one button per title in order, each calling the handler with its index
// (0 first), and "Cancel" last, which calls nothing. Shown on the screen, or on the top-most
// screen for none.
void KitChoose(UiScreen* screen, const std::optional<std::string>& title,
               const std::optional<std::string>& message, const std::vector<std::string>& titles,
               std::function<void(int index)> handler);
