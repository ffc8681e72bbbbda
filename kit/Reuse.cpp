#include "kit/Reuse.h"

#include "ui/FillLayout.h"
#include "ui/Reusable.h"

#include <QBoxLayout>
#include <QList>

namespace {

// The views directly inside a view, in order, without the focus ring a control draws over itself.
QList<QWidget*> Inside(const QWidget* view) {
    QList<QWidget*> views;
    for (QObject* child : view->children()) {
        if (!child->isWidgetType()) continue;
        auto* widget = static_cast<QWidget*>(child);
        // The ring is left out because a shown control may have one while its fresh counterpart
        // has none, and the counts and indices of the children would then no longer agree.
        if (widget->isWindow() || widget->objectName() == QLatin1String("focusRing")) continue;
        views.push_back(widget);
    }
    return views;
}

// A plain widget holds views and shows nothing itself; any other class hands its state over
// through its own hooks, or is not kept.
bool Reusable(QWidget* view) {
    return view->metaObject() == &QWidget::staticMetaObject || UiReusableOf(view);
}

bool HiddenOnPurpose(const QWidget* view) {
    // A widget not yet shown also counts as hidden in Qt, as fresh views usually are. The second
    // attribute is set only once show or hide was asked for, so just a deliberate hide makes a
    // difference in shape.
    return view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool SameLayout(const QLayout* shown, const QLayout* fresh, const QList<QWidget*>& shownViews,
                const QList<QWidget*>& freshViews);

// The same kind of item in the same place: the view at the same index, an equal gap, or a layout
// of the same shape.
bool SameItem(QLayoutItem* shown, QLayoutItem* fresh, const QList<QWidget*>& shownViews,
              const QList<QWidget*>& freshViews) {
    if (shown->alignment() != fresh->alignment()) return false;
    if (QWidget* view = shown->widget()) {
        const qsizetype at = shownViews.indexOf(view);
        // The two widgets are different objects, so their places among the children are compared:
        // the item for child 1 matches only an item for child 1. An index below 0 means a widget
        // that Inside leaves out, which is refused.
        return fresh->widget() && at >= 0 && at == freshViews.indexOf(fresh->widget());
    }
    // The fresh item may hold no layout here; SameLayout then gets a null and answers false.
    if (const QLayout* layout = shown->layout())
        return SameLayout(layout, fresh->layout(), shownViews, freshViews);
    if (const QSpacerItem* gap = shown->spacerItem()) {
        const QSpacerItem* other = fresh->spacerItem();
        return other && gap->sizeHint() == other->sizeHint() &&
               gap->sizePolicy() == other->sizePolicy();
    }
    // The shown item holds nothing, so the fresh one must hold nothing too.
    return !fresh->widget() && !fresh->layout() && !fresh->spacerItem();
}

bool SameLayout(const QLayout* shown, const QLayout* fresh, const QList<QWidget*>& shownViews,
                const QList<QWidget*>& freshViews) {
    if (!shown || !fresh) return shown == fresh;
    if (shown->metaObject() != fresh->metaObject() || shown->count() != fresh->count() ||
        shown->contentsMargins() != fresh->contentsMargins() ||
        shown->spacing() != fresh->spacing() || shown->sizeConstraint() != fresh->sizeConstraint())
        return false;
    const auto* shownBox = qobject_cast<const QBoxLayout*>(shown);
    const auto* freshBox = qobject_cast<const QBoxLayout*>(fresh);
    if (shownBox && freshBox && shownBox->direction() != freshBox->direction()) return false;
    const auto* shownFill = qobject_cast<const UiFillLayout*>(shown);
    const auto* freshFill = qobject_cast<const UiFillLayout*>(fresh);
    for (int i = 0; i < shown->count(); ++i) {
        if (shownBox && freshBox && shownBox->stretch(i) != freshBox->stretch(i)) return false;
        if (shownFill && freshFill && shownFill->inset(i) != freshFill->inset(i)) return false;
        if (!SameItem(shown->itemAt(i), fresh->itemAt(i), shownViews, freshViews)) return false;
    }
    return true;
}

bool SameShape(QWidget* shown, QWidget* fresh) {
    if (shown->metaObject() != fresh->metaObject() || !Reusable(fresh)) return false;
    // A fresh view is opaque; a shown control may be dimmed under a finger and stays so.
    if (fresh->graphicsEffect()) return false;
    if (shown->objectName() != fresh->objectName() ||
        shown->focusPolicy() != fresh->focusPolicy() ||
        HiddenOnPurpose(shown) != HiddenOnPurpose(fresh) ||
        shown->contentsMargins() != fresh->contentsMargins() ||
        shown->testAttribute(Qt::WA_TransparentForMouseEvents) !=
            fresh->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (const UiReusable* hooks = UiReusableOf(shown); hooks && !hooks->sameKind(*fresh))
        return false;
    const QList<QWidget*> shownViews = Inside(shown);
    const QList<QWidget*> freshViews = Inside(fresh);
    if (shownViews.size() != freshViews.size()) return false;
    for (qsizetype i = 0; i < shownViews.size(); ++i) {
        if (!SameShape(shownViews[i], freshViews[i])) return false;
    }
    return SameLayout(shown->layout(), fresh->layout(), shownViews, freshViews);
}

void TakeOver(QWidget* shown, QWidget* fresh) {
    // 1. What the class shows and does.
    if (UiReusable* reusable = UiReusableOf(shown)) reusable->takeOver(*fresh);

    // 2. What every view has: its sizes, names, state and marks.
    if (shown->minimumSize() != fresh->minimumSize()) shown->setMinimumSize(fresh->minimumSize());
    if (shown->maximumSize() != fresh->maximumSize()) shown->setMaximumSize(fresh->maximumSize());
    shown->setSizePolicy(fresh->sizePolicy());
    if (shown->accessibleName() != fresh->accessibleName())
        shown->setAccessibleName(fresh->accessibleName());
    if (shown->accessibleDescription() != fresh->accessibleDescription())
        shown->setAccessibleDescription(fresh->accessibleDescription());
    const bool disabled = fresh->testAttribute(Qt::WA_ForceDisabled);
    if (shown->testAttribute(Qt::WA_ForceDisabled) != disabled) shown->setEnabled(!disabled);
    for (const QByteArray& name : fresh->dynamicPropertyNames()) {
        const QVariant value = fresh->property(name.constData());
        if (shown->property(name.constData()) != value) shown->setProperty(name.constData(), value);
    }

    // 3. The views inside, in the same places.
    const QList<QWidget*> shownViews = Inside(shown);
    const QList<QWidget*> freshViews = Inside(fresh);
    for (qsizetype i = 0; i < shownViews.size(); ++i)
        TakeOver(shownViews[i], freshViews[i]);
}

} // namespace

bool KitReuse(QWidget* shown, QWidget* fresh) {
    // The whole tree is checked before the first change, so a mismatch deep inside leaves the
    // shown view as it was rather than half updated. On false, also for a null view, the caller
    // can show the fresh view instead, as PageScreen does.
    if (!shown || !fresh || !SameShape(shown, fresh)) return false;
    TakeOver(shown, fresh);
    return true;
}
