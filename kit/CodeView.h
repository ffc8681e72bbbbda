#pragma once
// The view that shows a QR matrix: white with rounded corners, the symbol in whole-pixel modules
// inside a quiet zone of four modules, centred. It keeps itself square (its height follows its
// width) and never taller than the page that shows it, less a card's margins, so that it is
// always whole on screen for another phone's camera; in a wider space it stays centred. It is
// one accessibility element, "QR code".

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

class CodeView final : public QWidget {
    Q_OBJECT

public:
    // The view of a matrix of `side` x `side` modules, row by row, a byte that is not 0 dark. A
    // matrix with fewer bytes than that, or a side below 1, shows white only.
    CodeView(int side, std::vector<std::uint8_t> dark, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // The code's side: its width, or the room the page leaves when that is less.
    int side() const { return std::min(width(), height()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The height of the page (the nearest scrolling view around it, else the window) less the
    // margins of a card on it (40 points a side, a tenth of a short page); none (a large number)
    // outside a window.
    int room() const;
    QPointer<QWidget> _page;

private:
    int _side;
    std::vector<std::uint8_t> _dark;
};

// The picture the view draws at `points` size and `scale` pixels a point (below 1 counts as 1):
// transparent outside its rounded corners (radius 10 points), white inside, each run of dark
// modules of a row one black rectangle. Its device pixel ratio is the scale.
QImage QrRender(int side, const std::vector<std::uint8_t>& dark, QSizeF points, double scale);
