#pragma once
// The phone's alert and action sheet: a title, a message, text fields (alerts only) and buttons
// in the order added, each with a style and a handler. A tap on a button dismisses the alert and
// then runs that button's handler. In an alert of two buttons they sit side by side; otherwise
// they are stacked, and an action sheet sets its cancel button apart at the bottom.
//
// The keyboard: an alert appears with its first field focused (else itself); the return key
// triggers the preferred action (or the one plain action beside Cancel), the escape key the
// cancel action (or the only action), and the tab key moves between the fields and buttons.

#include "ui/Screen.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class UiActionStyle { Default, Cancel, Destructive };

class UiAlertScreen final : public UiScreen {
    Q_OBJECT

public:
    struct Action {
        std::string title;
        UiActionStyle style;
        std::function<void()> handler;
    };

    // The style is UiModalStyle::Alert or UiModalStyle::ActionSheet.
    UiAlertScreen(std::optional<std::string> title, std::optional<std::string> message,
                  UiModalStyle style);
    ~UiAlertScreen() override;

    const std::optional<std::string>& alertTitle() const { return _alertTitle; }
    const std::optional<std::string>& message() const { return _message; }

    void addAction(const std::string& title, UiActionStyle style, std::function<void()> handler);
    const std::vector<Action>& actions() const { return _actions; }
    // The action the return key triggers, drawn bold; -1 for none.
    void setPreferredAction(int index) { _preferred = index; }
    int preferredAction() const { return _preferred; }

    // Adds a text field and hands it to `configure` at once.
    void addTextField(const std::function<void(QLineEdit*)>& configure);
    std::vector<QLineEdit*> textFields() const;

    // What a tap on the button of that action does: dismiss, then run the handler.
    void tapAction(int index);
    // A key pressed on the alert (Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape): true when it
    // answered the alert.
    bool keyPressed(int key);

    bool isAlert() const override { return true; }
    // Outside an action sheet: as its cancel button, when it has one.
    void tappedOutside() override;

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;

private:
    QWidget* alertView();
    QWidget* sheetView();
    QWidget* button(int index, int height, const QFont& font);

    std::optional<std::string> _alertTitle;
    std::optional<std::string> _message;
    std::vector<Action> _actions;
    int _preferred = -1;
    bool _answered = false;
    std::vector<QPointer<QLineEdit>> _fields;
};
