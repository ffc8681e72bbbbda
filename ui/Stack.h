#pragma once
// The phone's stack view: its views in a row or a column with a spacing between them, a custom
// space after any one of them, an alignment across the axis, an equal share of the axis when
// asked, and layout margins around them.

#include "ui/Reusable.h"

#include <QBoxLayout>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <map>
#include <vector>

class UiStack final : public QWidget, public UiReusableView<UiStack> {
    Q_OBJECT

public:
    enum class Alignment { Fill, Leading, Centre, Trailing };
    enum class Distribution { Fill, FillEqually };

    UiStack(Qt::Orientation axis, const std::vector<QWidget*>& views, int spacing,
            QWidget* parent = nullptr);

    Qt::Orientation axis() const { return _axis; }
    int spacing() const { return _spacing; }
    void setSpacing(int spacing);
    Alignment alignment() const { return _alignment; }
    void setAlignment(Alignment alignment);
    Distribution distribution() const { return _distribution; }
    void setDistribution(Distribution distribution);
    // The views are laid out within these margins.
    void setLayoutMargins(const QMargins& margins);
    QMargins layoutMargins() const { return _box->contentsMargins(); }

    // Reuse (ui/Reusable.h): the views inside are handed over on their own.
    bool sameKind(const QWidget& fresh) const override;
    void takeOver(QWidget&) override {}

    void addArrangedSubview(QWidget* view);
    // The arranged views still in the stack, in order.
    std::vector<QWidget*> arrangedSubviews() const;
    // Arranges exactly these views in this order, in one layout pass: those from elsewhere move
    // in (shown unless hidden on purpose), arranged views left out are taken out (hidden,
    // parentless) for the caller to free. Views that stay keep their custom space.
    void setArrangedSubviews(const std::vector<QWidget*>& views);
    // The space after the view in place of the spacing, until changed again.
    void setCustomSpacing(int space, QWidget* afterView);
    // The space after the view: its custom space or the spacing.
    int spacingAfter(QWidget* view) const;

protected:
    bool event(QEvent* event) override;

private:
    void rebuild();
    void append(QWidget* view, QWidget* before);

    Qt::Orientation _axis;
    int _spacing;
    Alignment _alignment = Alignment::Fill;
    Distribution _distribution = Distribution::Fill;
    QBoxLayout* _box;
    std::vector<QPointer<QWidget>> _views;
    std::map<const QWidget*, int> _custom;
    std::map<const QWidget*, QSpacerItem*> _gapAfter;
};
