#pragma once
// Scrolling as on a phone: a scroll area follows a finger or the left mouse button dragged over
// it and keeps moving with momentum when let go; a thin indicator at its trailing edge shows
// where the content is while it moves and fades soon after. A short tap still reaches the
// control under it. The wheel and the touchpad scroll as before.

#include <QAbstractScrollArea>

class QScroller;

// Makes the area scroll by dragging, with the indicator. The drag scroller is made when the
// content first outgrows the area (content that fits has nothing to drag).
void UiMakeDraggable(QAbstractScrollArea* area);
// Makes a strip scroll sideways by dragging, bouncing at its ends, without an indicator.
void UiMakeDraggableSideways(QAbstractScrollArea* area);
// Lets a press through to the control under it at once, at any scale; a drag that follows
// cancels it. Every drag scroller of the app is made so.
void UiLetTapsThrough(QScroller* scroller);

// True while the area's content is being dragged or is still moving from a drag.
bool UiIsScrolling(QAbstractScrollArea* area);
