#pragma once
// A black view that lays its pieces out again whenever its size changes: the page of the camera
// screens, which place their preview, hint and buttons by hand. Main thread only.

#include <QWidget>
#include <functional>

class UiBlackView final : public QWidget {
    Q_OBJECT

public:
    explicit UiBlackView(std::function<void()> layout);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> _layout;
};
