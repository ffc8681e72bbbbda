#pragma once
// The phone's label: plain text (never markup) in a text style and a colour, on as many lines as
// it needs, or on one line shortened with an ellipsis. What a label measures (its size hints and
// its height at a width) is kept for the whole process by text, font and settings: Qt lays the
// text out afresh for every such question, and a list asks them many times for each of its many
// labels of the same few texts. Main thread only.

#include "ui/Fonts.h"
#include "ui/Reusable.h"

#include <QFontMetrics>
#include <QLabel>
#include <string>

// The text as it fits in `room` pixels on one line: whole when it fits; else with `part` (when
// the text holds it) shortened in its middle, so that the rest stays whole; else shortened in its
// own middle.
QString UiElided(const QFontMetrics& metrics, const QString& text, const QString& part, int room);

class UiLabel final : public QLabel, public UiReusableView<UiLabel> {
    Q_OBJECT

public:
    UiLabel(const std::string& text, const QFont& font, const QColor& colour,
            QWidget* parent = nullptr);

    // The text as written. What the label shows keeps "e-bike" and "e-scooter" on one line: their
    // hyphen is shown as a non-breaking one.
    std::string textString() const;
    void setTextString(const std::string& text);

    QColor textColour() const;
    void setTextColour(const QColor& colour);

    // 0 for no limit (the text wraps), 1 for one line shortened where `elide` says.
    int lines() const { return _lines; }
    Qt::TextElideMode elide() const { return _elide; }
    void setLines(int lines, Qt::TextElideMode elide = Qt::ElideRight);
    // The text as a single line draws it at the label's width: whole when it fits, else
    // shortened where `elide` says.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // Reuse (ui/Reusable.h).
    bool sameKind(const QWidget& fresh) const override;
    void takeOver(QWidget& fresh) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Qt's own figures for a width (-1 for the size hints), from the kept ones when another
    // label of the same text, font and settings asked before.
    QSize measured(int width, bool minimum = false) const;

    int _lines = 0;
    Qt::TextElideMode _elide = Qt::ElideRight;
};
