// The Photo screen as a user meets it: the first label, writing down what the photo shows,
// choosing labels, zooming within its range, deleting, and a photo that has gone.
#include "screens/PhotoScreen.h"

#include "PhotosScreensFixture.h"
#include "ui/Animate.h"
#include "screens/HostScreen.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

using Texts = std::vector<std::string>;

class PhotoScreenTest : public PhotosScreensTest {
protected:
    // The Host screen in the first of two tabs, with the photo pushed over it.
    PhotoScreen* open(const std::string& file) {
        host = new HostScreen(Address);
        tabs = ui.showTabs({host, new HostScreen(Address)});
        ui.settle();
        photo = new PhotoScreen(Address, file);
        host->navigationController()->push(photo, false);
        ui.settle();
        return photo;
    }

    // Types into the emptied field a key at a time, as a user does.
    void typeInto(const QString& text) {
        photo->field()->clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(photo->field(), &press);
        }
    }

    HostScreen* host = nullptr;
    PhotoScreen* photo = nullptr;
    UiTabs* tabs = nullptr;
};

TEST_F(PhotoScreenTest, TheFirstLabelIsTheFirstSuggestedOneWithoutAValue) {
    struct Case {
        std::vector<std::string> set;
        const char* label;
    };
    const std::vector<std::string>& all = Fleet::labels();
    const Case cases[] = {
        {{}, "Serial number"},
        {{"Make and model"}, "Serial number"},
        {{"Serial number", "Frame number"}, "Motor number"},
        {{all.begin() + 1, all.end()}, "Serial number"},
        {all, "Serial number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const std::string& label : all)
            Fleet::setDetail(Address, label, "");
        for (const std::string& label : c.set)
            Fleet::setDetail(Address, label, "x");
        PhotoScreen screen(Address, "p1.jpg");
        EXPECT_EQ(screen.label(), c.label);
    }
}

TEST_F(PhotoScreenTest, WritesDownWhatThePhotoShowsInCapitals) {
    open(addPhoto(Qt::gray));
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    EXPECT_EQ(UiHarness::barTitle(host->navigationController()), "Photo");
    EXPECT_TRUE(UiHarness::find(photo->view(), "Serial number"));
    EXPECT_EQ(photo->field()->placeholderText(), "What the photo shows");

    // Blank lines store nothing
    typeInto("   ");
    photo->save();
    EXPECT_TRUE(Fleet::details(Fleet::gateway(Address)).empty());

    typeInto("  sn-4821-ks ");
    EXPECT_EQ(photo->field()->text(), "  SN-4821-KS ");
    emit photo->field()->returnPressed();
    ui.settle();
    EXPECT_EQ(Fleet::detail(Fleet::gateway(Address), "Serial number"), "SN-4821-KS");
    EXPECT_TRUE(Has(shown(), "Serial number saved"));
    EXPECT_TRUE(photo->field()->text().isEmpty());
    EXPECT_FALSE(photo->field()->hasFocus());
    EXPECT_EQ(photo->label(), "Serial number"); // the label stays

    // Back on the Host screen, with the tab bar, the detail is listed
    host->navigationController()->pop(false);
    ui.settle();
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    EXPECT_TRUE(Has(UiHarness::texts(host), "SN-4821-KS"));
}

TEST_F(PhotoScreenTest, ChoosingALabelFillsOnlyAnEmptyField) {
    // A stored value comes back as it was written: capitals are for what the user types.
    Fleet::setDetail(Address, "Frame number", "Green fr-1");
    open(addPhoto(Qt::gray));
    ASSERT_TRUE(ui.tap("Serial number"));
    Texts offered{"What is it?"};
    for (const std::string& label : Fleet::labels())
        offered.push_back(label);
    offered.push_back("Something else…");
    offered.push_back("Cancel");
    EXPECT_EQ(ui.alertTexts(), offered);
    ASSERT_TRUE(ui.answer("Frame number"));
    EXPECT_EQ(photo->label(), "Frame number");
    EXPECT_EQ(photo->field()->text(), "Green fr-1");
    EXPECT_TRUE(UiHarness::find(photo->view(), "Frame number"));
    photo->save();
    EXPECT_EQ(Fleet::detail(Fleet::gateway(Address), "Frame number"), "Green fr-1");
    // Typing after it: the typed letters only in capitals.
    photo->field()->setText("Green");
    photo->field()->end(false);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(photo->field(), &typed);
    EXPECT_EQ(photo->field()->text(), "GreenA");

    typeInto("typed");
    photo->setLabel("Frame number");
    EXPECT_EQ(photo->field()->text(), "TYPED");
}

TEST_F(PhotoScreenTest, SomethingElseMakesALabelOfItsOwn) {
    open(addPhoto(Qt::gray));
    photo->chooseLabel();
    ASSERT_TRUE(ui.answer("Something else…"));
    EXPECT_EQ(ui.alertTexts(), (Texts{"What is it?", "Label", "Cancel", "OK"}));
    ASSERT_TRUE(ui.answer("OK")); // an empty label changes nothing
    EXPECT_EQ(photo->label(), "Serial number");

    photo->chooseLabel();
    ASSERT_TRUE(ui.answer("Something else…"));
    ASSERT_TRUE(ui.type(" Lock code "));
    ASSERT_TRUE(ui.answer("OK"));
    EXPECT_TRUE(UiHarness::find(photo->view(), "Lock code"));
    typeInto("4711");
    photo->save();
    EXPECT_EQ(Fleet::details(Fleet::gateway(Address)), (Fleet::Pairs{{"Lock code", "4711"}}));
}

TEST_F(PhotoScreenTest, ZoomsFromTheFittedSizeToEightTimes) {
    open(addPhoto(Qt::gray, 800, 600));
    UiZoomView* zoom = photo->zoomView();
    ASSERT_TRUE(zoom);
    const QRectF fitted = zoom->pictureRect();
    EXPECT_NEAR(fitted.width(), zoom->width(), 1); // a landscape photo fits the width

    struct Case {
        double asked;
        double zoom;
    };
    const Case cases[] = {{3, 3}, {8, 8}, {20, 8}, {0.5, 1}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        zoom->setZoom(c.asked);
        EXPECT_DOUBLE_EQ(zoom->zoom(), c.zoom);
        EXPECT_NEAR(zoom->pictureRect().width(), fitted.width() * c.zoom, 1);
    }

    // The wheel zooms around the pointer, and never past the range
    for (int i = 0; i < 30; ++i) {
        QWheelEvent wheel(QPointF(50, 50), zoom->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(zoom, &wheel);
    }
    EXPECT_DOUBLE_EQ(zoom->zoom(), 8);
    // Zoomed in, the picture still covers the view
    EXPECT_LE(zoom->pictureRect().left(), 0);
    EXPECT_GE(zoom->pictureRect().right(), zoom->width());
}

TEST_F(PhotoScreenTest, DeletingRemovesThePhotoAndReturns) {
    const std::string kept = addPhoto(Qt::red);
    const std::string gone = addPhoto(Qt::blue);
    open(gone);
    ASSERT_TRUE(ui.tap("Delete the photo"));
    EXPECT_EQ(ui.alertTexts(),
              (Texts{"Delete this photo?", "It is removed from this phone.", "Cancel", "Delete"}));
    ASSERT_TRUE(ui.answer("Delete"));
    ui.settle();
    EXPECT_EQ(Fleet::photos(Fleet::gateway(Address)), (std::vector<std::string>{kept}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder() + "/" + gone)));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Folder() + "/" + kept)));
    EXPECT_EQ(host->navigationController()->topScreen(), host);
    int photos = 0;
    for (QWidget* view : host->view()->findChildren<QWidget*>())
        photos += view->accessibleName() == "Photo";
    EXPECT_EQ(photos, 1);
}

TEST_F(PhotoScreenTest, APhotoNoLongerOnThePhoneCanStillBeWrittenAndDeleted) {
    Fleet::addPhoto(Address, "p404.jpg");
    open("p404.jpg");
    EXPECT_EQ(photo->zoomView(), nullptr);
    EXPECT_TRUE(Has(UiHarness::texts(photo), "The photo is no longer on the phone."));
    typeInto("abc");
    photo->save();
    EXPECT_EQ(Fleet::detail(Fleet::gateway(Address), "Serial number"), "ABC");
    photo->remove();
    ASSERT_TRUE(ui.answer("Delete"));
    ui.settle();
    EXPECT_TRUE(Fleet::photos(Fleet::gateway(Address)).empty());
}

} // namespace

TEST_F(PhotoScreenTest, TheWritingCardSlidesInOnce) {
    // The photo hides the tab bar as it slides in over the Host screen: the real card must not
    // show at the bottom beside its picture sliding in.
    const std::string file = addPhoto(Qt::darkGreen);
    host = new HostScreen(Address);
    tabs = ui.showTabs({host, new HostScreen(Address)});
    ui.settle();
    UiSetTransitionsEnabled(true);
    photo = new PhotoScreen(Address, file);
    host->navigationController()->push(photo, true);
    ui.advance(0.05);
    QWidget* save = UiHarness::find(photo->view(), "Save");
    ASSERT_NE(save, nullptr);
    // Inside the button, left of its title.
    const QPoint at = save->mapTo(&ui.window(), QPoint(4, save->height() / 2));
    const QImage sliding = ui.window().grab().toImage();
    ui.advance(1);
    const QImage still = ui.window().grab().toImage();
    const double scale = still.devicePixelRatio();
    const QPoint pixel(qRound(at.x() * scale), qRound(at.y() * scale));
    EXPECT_EQ(still.pixelColor(pixel), ui.window().tint()) << "the button where it comes to rest";
    EXPECT_NE(sliding.pixelColor(pixel), still.pixelColor(pixel)) << "the button before its time";
}
