#pragma once
// A layout that pins each of its views to all four edges of the container, each at its own
// inset (within the layout's contents margins): what four edge constraints do on a phone.
// Several views overlap; the first added is at the back.

#include <QLayout>
#include <vector>

class UiFillLayout final : public QLayout {
    Q_OBJECT

public:
    explicit UiFillLayout(QWidget* container);
    ~UiFillLayout() override;

    // Pins the view at the inset on every side (the view becomes the container's child).
    void pin(QWidget* view, int inset);
    // The inset of the item at the index; 0 out of range.
    int inset(int index) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override;

private:
    struct Pinned {
        QLayoutItem* item;
        int inset;
    };
    std::vector<Pinned> _items;
};
