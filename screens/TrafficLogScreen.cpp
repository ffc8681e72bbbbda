#include "screens/TrafficLogScreen.h"

#include "kit/Parts.h"
#include "kit/Toast.h"
#include "link/TrafficLog.h"
#include "ui/Colours.h"
#include "ui/Label.h"
#include "screens/StatusLine.h"
#include "texts/Text.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>

TrafficLogScreen::TrafficLogScreen(std::string address) : _address(std::move(address)) {
    setTitle(KitText("Traffic"));
    UiBarItem copy;
    copy.title = KitText("Copy");
    // The bar item may outlast the screen, so the action checks a guarded pointer.
    copy.action = [screen = QPointer(this)] {
        if (screen) screen->copy();
    };
    navigationItem().setRightItem(copy);
}

void TrafficLogScreen::fill(UiStack* column) {
    column->addArrangedSubview(Inset(PartsStatusLine(), 8, 0));
    column->addArrangedSubview(PartsNote(
        KitText("What the phone wrote to the gateway (→) and read from it (←) since the app "
                "started, keys shown as dots. It is kept in memory only.")));
    const std::string text = TrafficLog::text(_address);
    if (text.empty()) {
        column->addArrangedSubview(
            PartsNote(KitText("Nothing has passed between the phone and this gateway yet.")));
        // The code below relies on this return: an empty text has no last character to cut off.
        return;
    }
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The fixed-width font takes over the caption style's pixel size, so the lines match the app's
    // small text.
    mono.setPixelSize(UiFont(UiTextStyle::Caption1).pixelSize());
    // Without its last line break: the label would show an empty line.
    auto* lines = new UiLabel(text.substr(0, text.size() - 1), mono, UiLabelColour());
    lines->setObjectName("trafficLines");
    lines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addArrangedSubview(PartsPanel({lines}, 16, 0));
}

void TrafficLogScreen::copy() {
    // The log is read afresh, so lines that came in after the page was built are copied too.
    QGuiApplication::clipboard()->setText(QString::fromStdString(TrafficLog::text(_address)));
    KitToast(view(), KitText("The log is on the clipboard."));
}
