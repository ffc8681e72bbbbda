/*
 * Each dialog is built as a UiAlertScreen, given its actions in display order and then presented
 * on a screen. The functions return nothing, so an answer reaches the caller only through the
 * function it passed in. KitAlert and KitConfirm need a screen from the caller, while KitAsk and
 * KitChoose fall back to the one KitTop finds.
 */
#include "kit/Dialogs.h"

#include "texts/Text.h"
#include "texts/Trim.h"
#include "ui/Alert.h"
#include "ui/Application.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

UiScreen* KitTop() {
    const UiWindow* window = UiAppWindow();
    UiScreen* screen = window ? window->rootScreen() : nullptr;
    // Follows the chain to the screen that presents nothing itself, since one already presenting
    // cannot show a dialog: if the root presents A and A presents B, the result is B.
    while (screen && screen->presentedScreen())
        screen = screen->presentedScreen();
    return screen;
}

void KitAlert(UiScreen* screen, const std::optional<std::string>& title,
              const std::optional<std::string>& message) {
    if (!screen) return;
    auto* alert = new UiAlertScreen(title, message, UiModalStyle::Alert);
    alert->addAction(KitText("OK"), UiActionStyle::Default, nullptr);
    screen->present(alert);
}

void KitConfirm(UiScreen* screen, const std::optional<std::string>& title,
                const std::optional<std::string>& message, const std::string& actionTitle,
                bool destructive, std::function<void()> action) {
    if (!screen) return;
    auto* alert = new UiAlertScreen(title, message, UiModalStyle::Alert);
    alert->addAction(KitText("Cancel"), UiActionStyle::Cancel, nullptr);
    alert->addAction(actionTitle, destructive ? UiActionStyle::Destructive : UiActionStyle::Default,
                     std::move(action));
    // The action asked about is the bold one; a destructive one is not offered as the default.
    if (!destructive) alert->setPreferredAction(1);
    screen->present(alert);
}

void KitAsk(UiScreen* screen, const std::optional<std::string>& title,
            const std::optional<std::string>& message, const std::string& placeholder,
            const std::string& initialText, const std::optional<std::string>& confirmTitle,
            bool numbers, std::function<void(const std::string&)> handler) {
    // With no window or no root screen the fallback is null too, and the handler is never called.
    if (!screen) screen = KitTop();
    if (!screen) return;
    auto* alert = new UiAlertScreen(title, message, UiModalStyle::Alert);
    // The setup captures the arguments by reference, which holds only while KitAsk runs; code that
    // runs later, like the confirm action, must own its copies.
    alert->addTextField([&](QLineEdit* field) {
        field->setPlaceholderText(QString::fromStdString(placeholder));
        field->setText(QString::fromStdString(initialText));
        // A desktop keyboard has no number pad: the hints only shape input methods that do. A key
        // is digits, kept out of the keyboard's memory; a name is not rewritten by predictions.
        field->setInputMethodHints(numbers ? Qt::ImhDigitsOnly | Qt::ImhSensitiveData |
                                                 Qt::ImhNoPredictiveText
                                           : Qt::ImhNoPredictiveText);
        field->setClearButtonEnabled(true);
        // A key is six to ten digits: nothing else can be typed.
        if (numbers)
            field->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,10}")), field));
    });
    alert->addAction(KitText("Cancel"), UiActionStyle::Cancel, nullptr);
    // Must follow addTextField, as front() needs a field to exist. The QPointer turns null if the
    // field is destroyed, so the action never reads a dead widget.
    const QPointer<QLineEdit> field = alert->textFields().front();
    alert->addAction(confirmTitle.value_or(KitText("OK")), UiActionStyle::Default,
                     [field, handler = std::move(handler)] {
                         const std::string text = field ? field->text().toStdString() : "";
                         // The handler must expect an empty string, from a blank field or one that
                         // is gone, and a number shorter than six digits: "  Van 2 " arrives as
                         // "Van 2", "   " as "".
                         if (handler) handler(std::string(KitTrim(text)));
                     });
    // Actions count from 0 in the order added: Cancel is 0, confirm is 1.
    alert->setPreferredAction(1);
    screen->present(alert);
}

void KitChoose(UiScreen* screen, const std::optional<std::string>& title,
               const std::optional<std::string>& message, const std::vector<std::string>& titles,
               std::function<void(int)> handler) {
    if (!screen) screen = KitTop();
    if (!screen) return;
    auto* sheet = new UiAlertScreen(title, message, UiModalStyle::ActionSheet);
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
        // The handler is copied into each action; moving it would leave every button after the
        // first without one.
        sheet->addAction(titles[static_cast<std::size_t>(i)], UiActionStyle::Default, [handler, i] {
            if (handler) handler(i);
        });
    }
    // Added after the loop, so the buttons before it keep the same indices as the titles.
    sheet->addAction(KitText("Cancel"), UiActionStyle::Cancel, nullptr);
    screen->present(sheet);
}
