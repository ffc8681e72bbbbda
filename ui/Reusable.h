#pragma once
// A view a rebuilt screen may keep in place of a freshly built one of its class (KitReuse): the
// class says whether the fresh one is of the same kind and takes over what it shows and does. A
// class becomes reusable by deriving from UiReusableView<itself>; a class that does not (a
// subclass of a reusable class among them) is never kept, since its own state could not be
// handed over. Main thread only.

#include <QMetaObject>
#include <QWidget>

class UiReusable {
public:
    virtual ~UiReusable() = default;

    // The class that implements the hooks below; a view of another class (a subclass) is not
    // reusable through them.
    virtual const QMetaObject* reusableClass() const = 0;
    // True when `fresh`, of this view's class, shows alike what no builder changes with the content
    // (a label's font, a symbol's name, a stack's axis).
    virtual bool sameKind(const QWidget& fresh) const {
        (void)fresh;
        return true;
    }
    // Shows and does what `fresh`, of this view's class, shows and does, taking its actions; each
    // setter only where it changes, so that an unchanged view keeps what it measured and is not
    // drawn again. The views inside are handed over one by one after it.
    virtual void takeOver(QWidget& fresh) = 0;
};

template <class View>
class UiReusableView : public UiReusable {
public:
    const QMetaObject* reusableClass() const final { return &View::staticMetaObject; }
};

// The view's hooks when its own class implements them, else none.
inline UiReusable* UiReusableOf(QWidget* view) {
    auto* reusable = dynamic_cast<UiReusable*>(view);
    return reusable && reusable->reusableClass() == view->metaObject() ? reusable : nullptr;
}
