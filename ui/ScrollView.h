#pragma once
// The phone's vertical scroll view: one document view as wide as the scroll view and as high as
// its content wants at that width. Scrolled by dragging, the wheel or the trackpad, with an
// indicator while it moves in place of a scroll bar.

#include <QPointer>
#include <QScrollArea>

class UiScrollView final : public QScrollArea {
    Q_OBJECT

public:
    explicit UiScrollView(QWidget* parent = nullptr);

    // Puts the document in, taking ownership; the one before is only taken out, so the caller
    // may free it later.
    void setDocument(QWidget* document);
    QWidget* document() const { return _document; }
    // The views directly inside the scrolled area.
    QList<QWidget*> documents() const;

    // What it holds, up to a phone's screen. Qt's own hint bounds it by the default font's height,
    // which loads that font (a face nothing on a page shows) at the first layout.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();

    QWidget* _area;
    QPointer<QWidget> _document;
};
