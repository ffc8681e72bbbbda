#pragma once
// The phone's image view: a system symbol in a tint colour, a picture scaled to fill or fit the
// view, or a drawing (the logo) drawn to fill it, with rounded corners when asked. A picture is
// scaled, or a drawing drawn, and rounded once for the view's size and kept so: a page repaints
// its views often, and scaling a photo with a rounded clip on every paint costs far more than
// copying the kept result.

#include "ui/Drawing.h"
#include "ui/Reusable.h"
#include "ui/Symbols.h"

#include <QImage>
#include <QWidget>

class UiImageView final : public QWidget, public UiReusableView<UiImageView> {
    Q_OBJECT

public:
    enum class Mode { Centre, AspectFit, AspectFill };

    // A symbol in the colour, at its natural size.
    UiImageView(const UiSymbolImage& symbol, const QColor& tint, QWidget* parent = nullptr);
    // A picture (a null image shows nothing), filling the view as the mode says.
    UiImageView(const QImage& image, Mode mode, QWidget* parent = nullptr);
    // A drawing, drawn afresh for the view's size and pixel ratio to fill it (AspectFill): sharp
    // at any size. None shows nothing.
    UiImageView(const std::optional<UiDrawing>& drawing, QWidget* parent = nullptr);

    const UiSymbolImage& symbol() const { return _symbol; }
    Mode mode() const { return _mode; }
    QColor tint() const { return _tint; }
    void setTint(const QColor& tint);
    const QImage& image() const { return _image; }
    // Shows the picture in place of the one shown (a null image shows nothing).
    void setImage(const QImage& image);
    double cornerRadius() const { return _radius; }

    // Reuse (ui/Reusable.h).
    bool sameKind(const QWidget& fresh) const override;
    void takeOver(QWidget& fresh) override;
    void setCornerRadius(double radius);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture as it is drawn in the view at its size and pixel ratio, made when first needed.
    const QImage& drawn();

    UiSymbolImage _symbol;
    QColor _tint;
    QImage _image;
    std::optional<UiDrawing> _drawing;
    Mode _mode = Mode::Centre;
    double _radius = 0;
    QImage _drawn;
};
