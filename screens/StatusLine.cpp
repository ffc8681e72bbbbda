#include "screens/StatusLine.h"

#include "kit/Views.h"
#include "link/Gateway.h"
#include "ui/Colours.h"

QColor PartsStatusColour() {
    if (Gateway::connected()) return UiSystemGreen();
    // A link lost and looked for again is on its way back, not ended.
    if (Gateway::connecting() || Gateway::reconnecting()) return UiSystemOrange();
    return UiSystemGray();
}

QWidget* PartsStatusLine() {
    auto* dot = new UiView;
    dot->setObjectName("statusDot");
    dot->setBackgroundColour(PartsStatusColour());
    dot->setCornerRadius(4);
    // A radius of 4 on an 8 by 8 view makes the dot round.
    KitSize(dot, 8, 8);
    UiLabel* status = KitLabel(Gateway::status(), UiTextStyle::Footnote, UiSecondaryLabel());
    // The text takes the width the dot leaves, and its height follows from that width.
    QSizePolicy wide(QSizePolicy::Expanding, QSizePolicy::Preferred);
    wide.setHorizontalStretch(1);
    wide.setHeightForWidth(true);
    status->setSizePolicy(wide);
    UiStack* line = KitHStack({dot, status}, 8);
    line->setObjectName("statusLine");
    return line;
}
