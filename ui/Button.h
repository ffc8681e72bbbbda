#pragma once
// The phone's button, drawn from a configuration: a title and an optional symbol before it, in
// a foreground colour on a background with rounded corners. Its content dims while pressed.

#include "ui/Control.h"
#include "ui/Reusable.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMargins>
#include <QStringList>
#include <optional>
#include <string>

class UiButton final : public UiControl, public UiReusableView<UiButton> {
    Q_OBJECT

public:
    struct Configuration {
        bool operator==(const Configuration&) const = default;

        std::string title;
        std::string symbol; // a system symbol before the title, or none (empty)
        double symbolPoints = 15;
        int imagePadding = 8; // between symbol and title
        QColor foreground;
        QColor background; // none (invalid) for a clear button
        QMargins insets;   // content insets: leading, top, trailing, bottom
        QFont font;
        double cornerRadius = 0;
        int minimumHeight = 0;
        // Lines the title may take, wrapping between words, before it is shortened.
        int lines = 1;
    };

    explicit UiButton(Configuration configuration, QWidget* parent = nullptr);

    const Configuration& configuration() const { return _configuration; }
    const std::string& title() const { return _configuration.title; }
    // Reuse (ui/Reusable.h): takes the fresh button's configuration with its actions.
    void takeOver(QWidget& fresh) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return _configuration.lines > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The room for the title beside the symbol at a width.
    int titleRoom(int width) const;
    // The title wrapped into the room, or empty when it takes more lines than it may.
    QStringList wrapped(int room) const;
    // The text's advance in the title's font (QFontMetrics::horizontalAdvance), kept until the
    // configuration changes: layouts ask a wrapping button its height at each width many times,
    // and each question measured every word of the title afresh.
    int advance(const QString& text) const;

    Configuration _configuration;
    mutable QHash<QString, int> _advances;
    mutable std::optional<QSize> _hint;
};
