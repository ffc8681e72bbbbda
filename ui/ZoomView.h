#pragma once
// The phone's zooming scroll view for one picture: at zoom 1 the whole picture fits the view
// (aspect fit, centred); pinching, the wheel or a touchpad's zoom enlarge it around the finger or
// the pointer, within the zoom range, and dragging pans it while it is larger than the view. It
// shows no scroll bars.

#include <QImage>
#include <QPointF>
#include <QWidget>

class UiZoomView final : public QWidget {
    Q_OBJECT

public:
    explicit UiZoomView(QImage image, QWidget* parent = nullptr);

    const QImage& image() const { return _image; }

    double minimumZoom() const { return _minimum; }
    double maximumZoom() const { return _maximum; }
    void setZoomRange(double minimum, double maximum);

    double zoom() const { return _zoom; }
    // Zooms to the scale, kept within the range, holding the point of the view where it is.
    void setZoom(double zoom, QPointF around);
    void setZoom(double zoom) { setZoom(zoom, rect().center()); }
    // Where the picture is drawn now, in the view's coordinates.
    QRectF pictureRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF fitted() const; // the picture's place at zoom 1
    void keepInside();

    QImage _image;
    double _minimum = 1;
    double _maximum = 1;
    double _zoom = 1;
    QPointF _offset; // of the zoomed picture from its centred place
    QPointF _grabbed;
};
