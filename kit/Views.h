#pragma once
// The kit's view-making functions: every screen is assembled from these, so the app's look is
// fixed in one place. Labels follow the text styles, stacks arrange, a panel is a card, symbols
// are system symbols, buttons come in four style words, any view can be made tappable, sizes can
// be fixed, and every navigation bar shows the logo at its left.

#include "kit/TapControl.h"
#include "ui/Button.h"
#include "ui/Fonts.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/Stack.h"
#include "ui/Symbols.h"
#include "ui/View.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// ---- Placing ----

// Pins the view to all four edges of the container at the inset, adding it to the container
// unless it is there already.
void KitFill(QWidget* view, QWidget* container, double inset);

// Fixes the view's width and height; 0 leaves that dimension free.
void KitSize(QWidget* view, double width, double height);

// ---- Labels ----

// The text in the style, in the colour (none: the label colour), on as many lines as it needs.
UiLabel* KitLabel(const std::string& text, UiTextStyle style, const QColor& colour = {});
// The same in the bold system font at the style's size.
UiLabel* KitBoldLabel(const std::string& text, UiTextStyle style, const QColor& colour = {});

// ---- Stacks ----

// The views in order along the axis (0 horizontal, 1 vertical) with the spacing.
UiStack* Stack(int axis, const std::vector<QWidget*>& views, double spacing);
// A column whose views fill its width.
UiStack* KitVStack(const std::vector<QWidget*>& views, double spacing);
// A row whose views are centred across it.
UiStack* KitHStack(const std::vector<QWidget*>& views, double spacing);

// ---- Cards, symbols and buttons ----

// A card in the secondary grouped background colour with the corner radius, holding the content
// at the inset on every side.
UiView* KitPanel(QWidget* content, double cornerRadius, double inset);

// The system symbol at the point size (semibold).
UiSymbolImage KitSymbol(const std::string& name, double size);

// One light haptic tick.
void KitTick();

// The app's button in a style word: "filled" (the tint, with its ink), "tinted" (the tint on a
// faint tint), "gray" (the label colour on the tertiary fill), "destructive" (red on faint red);
// any other word gives a clear button in the tint. A tap ticks, then runs the action.
UiButton* KitButton(const std::string& title, const std::optional<std::string>& symbol,
                    const std::string& style, std::function<void()> action);

// Makes the view tappable: a control holding it that dims to 0.55 while pressed and, on a touch
// that ends inside, ticks and runs the action. The caller puts the control where the view would
// have gone and gives it its accessibility label.
KitTapControl* KitOnTap(QWidget* view, std::function<void()> action);

// ---- The logo ----

// A disabled bar item showing the logo in a 30 × 30 point square with rounded corners.
UiBarItem KitLogoItem();
// Puts the logo at the left of the screen's navigation bar, beside the back button.
void KitAddLogo(UiScreen* screen);
