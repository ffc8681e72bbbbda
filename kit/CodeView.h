#pragma once
// The view that shows a QR matrix: white with rounded corners, the symbol in whole-pixel modules
// inside a quiet zone of four modules, centred. It keeps itself square (its height follows its
// width) and is one accessibility element, "QR code".

#include <QImage>
#include <QSizeF>
#include <QWidget>
#include <cstdint>
#include <vector>

class CodeView final : public QWidget {
public:
    // The view of a matrix of `side` x `side` modules, row by row, a byte that is not 0 dark. A
    // matrix with fewer bytes than that, or a side below 1, shows white only.
    CodeView(int side, std::vector<std::uint8_t> dark, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _side;
    std::vector<std::uint8_t> _dark;
};

// The picture the view draws at `points` size and `scale` pixels a point (below 1 counts as 1):
// transparent outside its rounded corners (radius 10 points), white inside, each run of dark
// modules of a row one black rectangle. Its device pixel ratio is the scale.
QImage QrRender(int side, const std::vector<std::uint8_t>& dark, QSizeF points, double scale);
