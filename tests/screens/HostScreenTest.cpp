// The Host screen as a user meets it: the hero, the photo strip newest first, adding a photo from
// the camera or the user's pictures, and adding, changing and removing details.
#include "screens/HostScreen.h"

#include "PhotosScreensFixture.h"
#include "screens/PictureChooser.h"
#include "screens/StillCamera.h"
#include "ui/ImageView.h"

namespace {

using Texts = std::vector<std::string>;

// Fixture for the Host screen. Each test calls open() itself, so the fleet, the fake camera or the
// fake pictures can be prepared before the screen is built, as the tests with a stored detail or a
// missing camera do. The helpers read what is drawn, through widget positions, pixels and
// accessible names, instead of asking the screen for its state.
class HostScreenTest : public PhotosScreensTest {
protected:
    // Has to run before strip() or squares(), which follow the screen pointer without checking it
    // for null.
    HostScreen* open() {
        screen = new HostScreen(Address);
        navigation = ui.show(screen);
        ui.settle();
        return screen;
    }

    // The colours of the strip's photo squares that show a photo, left to right: 'r', 'g' or
    // 'b' for the strongest of each (JPEG moves a colour a little).
    std::string strip() {
        // The x position comes first in the pair, so the sort below orders the squares from left
        // to right. findChildren() returns them in the order of the widget tree, which need not be
        // the order on the screen.
        std::vector<std::pair<int, char>> placed;
        for (QWidget* square : screen->view()->findChildren<QWidget*>()) {
            if (square->accessibleName() != "Photo") continue;
            auto* picture = UiHarness::first<UiImageView>(square);
            // A square without a picture is left out here but still counted by squares("Photo").
            // That difference is how a test tells an empty square from a missing one.
            if (!picture || picture->image().isNull()) continue;
            const QImage& image = picture->image();
            const QColor colour = image.pixelColor(image.width() / 2, image.height() / 2);
            const int strongest = std::max({colour.red(), colour.green(), colour.blue()});
            // A tie goes to the earlier test, red before green before blue, so grey would read as
            // 'r'. Only photos with one clearly strongest colour suit this helper.
            const char name = strongest == colour.red()     ? 'r'
                              : strongest == colour.green() ? 'g'
                                                            : 'b';
            // A widget's own x() is relative to its parent; mapping to the screen's view gives
            // squares in different containers one common scale.
            placed.emplace_back(square->mapTo(screen->view(), QPoint(0, 0)).x(), name);
        }
        std::sort(placed.begin(), placed.end());
        std::string colours;
        for (const auto& [x, colour] : placed)
            colours += colour;
        return colours;
    }

    // Counts the widgets with this accessible name. isVisibleTo() leaves out those hidden inside
    // the view, whether or not the window itself is showing.
    int squares(const std::string& label) {
        int count = 0;
        for (QWidget* view : screen->view()->findChildren<QWidget*>())
            count +=
                view->accessibleName().toStdString() == label && view->isVisibleTo(screen->view());
        return count;
    }

    HostScreen* screen = nullptr;
    UiNavigation* navigation = nullptr;
};

TEST_F(HostScreenTest, TheHeroNamesTheHostOrTheVehicle) {
    open();
    EXPECT_EQ(screen->title(), "The vehicle");
    Texts texts = UiHarness::texts(screen);
    EXPECT_TRUE(Has(texts, "The vehicle"));
    EXPECT_TRUE(Has(texts, "Garage is built into it. Which one it is can be said on the gateway's "
                           "page."));

    // The host is named only after the first screen was built, so a second screen is pushed and
    // checked. The member screen still points to the first one.
    Fleet::setVehicles(Address, {{"m0robot X2 0932", "D1:01"}});
    Fleet::setHost(Address, "m0robot X2 0932");
    auto* scooter = new HostScreen(Address);
    navigation->push(scooter, false);
    ui.settle();
    EXPECT_EQ(scooter->title(), "m0robot X2 0932");
    texts = UiHarness::texts(scooter);
    EXPECT_TRUE(Has(texts, "m0robot X2 0932"));
    EXPECT_TRUE(Has(texts, "Carries Garage"));
    EXPECT_TRUE(Has(texts, "Photos"));
    EXPECT_TRUE(Has(texts, "Details"));
    EXPECT_TRUE(Has(texts, "Add a detail"));
}

TEST_F(HostScreenTest, TheStripShowsTheAddSquareThenPhotosNewestFirst) {
    open();
    EXPECT_EQ(squares("Add a photo"), 1);
    EXPECT_EQ(squares("Photo"), 0);

    // These photos go straight into the fleet, not through the screen, hence the refresh() before
    // the strip is read. Added red, green, blue, they must read "bgr".
    addPhoto(Qt::red);
    addPhoto(Qt::green);
    addPhoto(Qt::blue);
    screen->refresh();
    ui.settle();
    EXPECT_EQ(squares("Photo"), 3);
    EXPECT_EQ(strip(), "bgr");

    // A photo whose file has gone shows its square empty and still opens
    QFile::remove(
        QString::fromStdString(Folder() + "/" + Fleet::photos(Fleet::gateway(Address))[0]));
    PhotosReset();
    screen->refresh();
    ui.settle();
    EXPECT_EQ(squares("Photo"), 3);
    // Fleet lists photos oldest first, so entry 0 was the red one, at the right end of the strip:
    // "bgr" becomes "bg" while three squares remain.
    EXPECT_EQ(strip(), "bg");
}

TEST_F(HostScreenTest, AddADetailOffersTheLabelsWithoutAValue) {
    open();
    Fleet::setDetail(Address, "Make and model", "Cargo 7");
    Fleet::setDetail(Address, "Colour", "Green");
    ASSERT_TRUE(ui.tap("Add a detail"));
    // The two labels given values above are missing from this list, although they were stored
    // after the screen opened and nothing refreshed it.
    EXPECT_EQ(ui.alertTexts(), (Texts{"Add a detail", "Serial number", "Frame number",
                                      "Motor number", "Battery number", "Key number", "Bought",
                                      "Insurance", "Something else…", "Cancel"}));
    ASSERT_TRUE(ui.answer("Frame number"));
    EXPECT_EQ(ui.alertTexts(), (Texts{"Frame number", "Frame number", "Cancel", "Save"}));
    ASSERT_TRUE(ui.type("  FR-0932  "));
    ASSERT_TRUE(ui.answer("Save"));
    ui.settle();
    // The spaces typed around the value are gone: "  FR-0932  " is stored as "FR-0932".
    EXPECT_EQ(Fleet::detail(Fleet::gateway(Address), "Frame number"), "FR-0932");
    EXPECT_TRUE(Has(UiHarness::texts(screen), "FR-0932"));

    // With a value under every suggested label, only the free label is left to offer.
    for (const std::string& label : Fleet::labels())
        Fleet::setDetail(Address, label, "x");
    ASSERT_TRUE(ui.tap("Add a detail"));
    EXPECT_EQ(ui.alertTexts(), (Texts{"Add a detail", "Something else…", "Cancel"}));
}

TEST_F(HostScreenTest, SomethingElseFindsADetailWhateverItsCase) {
    Fleet::setDetail(Address, "Serial number", "SN-1");
    open();
    ASSERT_TRUE(ui.tap("Add a detail"));
    ASSERT_TRUE(ui.answer("Something else…"));
    EXPECT_EQ(ui.alertTexts(), (Texts{"What is it?", "For example \"Lock code\" or \"Tyre size\".",
                                      "Label", "Cancel", "Next"}));
    ASSERT_TRUE(ui.type("serial number"));
    ASSERT_TRUE(ui.answer("Next"));
    // The title keeps the spelling just typed, while the field holds the value stored under
    // "Serial number".
    EXPECT_EQ(ui.alertTexts(),
              (Texts{"serial number", "Empty the line to remove it.", "SN-1", "Cancel", "Save"}));

    // Emptying the line removes the detail
    ASSERT_TRUE(ui.type(""));
    ASSERT_TRUE(ui.answer("Save"));
    ui.settle();
    // Checking that no detail at all is left also proves that the removal reached "Serial number",
    // not a second entry in lower case.
    EXPECT_TRUE(Fleet::details(Fleet::gateway(Address)).empty());

    // An empty line for a new detail adds nothing; an empty label asks nothing more
    screen->edit("Lock code", "");
    ASSERT_TRUE(ui.answer("Save"));
    ASSERT_TRUE(ui.tap("Add a detail"));
    ASSERT_TRUE(ui.answer("Something else…"));
    ASSERT_TRUE(ui.answer("Next"));
    ui.settle();
    EXPECT_EQ(ui.alert(), nullptr);
    EXPECT_TRUE(Fleet::details(Fleet::gateway(Address)).empty());
}

TEST_F(HostScreenTest, TakesAPhotoWithTheCamera) {
    open();
    ASSERT_TRUE(ui.tap("Add a photo"));
    EXPECT_EQ(ui.alertTexts(),
              (Texts{"Add a photo", "Take a photo", "Choose from the phone's photos", "Cancel"}));
    ASSERT_TRUE(ui.answer("Take a photo"));
    ui.advance(0.1);
    ASSERT_TRUE(camera.session);
    EXPECT_TRUE(camera.session->stills);
    EXPECT_TRUE(camera.session->running());
    ASSERT_TRUE(ui.tap("Take the photo"));
    // The tap only asks for a capture. The fake delivers nothing until the test feeds it a photo
    // below.
    EXPECT_EQ(camera.session->captures, 1);

    QImage photo(4032, 3024, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    camera.session->feedPhoto(std::make_shared<QtImage>(photo));
    ui.advance(0.1);
    const auto photos = Fleet::photos(Fleet::gateway(Address));
    ASSERT_EQ(photos.size(), 1u);
    // The longer side is brought down to 2000 and the shape kept: 3024 × 2000 / 4032 = 1500.
    EXPECT_EQ(PhotosLoad(photos[0])->size(), (ImageSize{2000, 1500}));
    EXPECT_EQ(squares("Photo"), 1);
    EXPECT_FALSE(camera.session->running());
}

TEST_F(HostScreenTest, APhoneWithoutACameraSaysSo) {
    // Set before the screen asks for the camera; pick() then goes there directly, without the
    // menu.
    camera.failure = CameraFailure::NoDevice;
    open();
    screen->pick(HostScreen::Camera);
    ui.settle();
    EXPECT_EQ(ui.alertTexts(), (Texts{"This phone has no camera on its back.", "OK"}));
    ASSERT_TRUE(ui.answer("OK"));
    EXPECT_EQ(screen->presentedScreen(), nullptr);
}

TEST_F(HostScreenTest, ChoosesAPictureOfTheUser) {
    QTemporaryDir mine;
    QImage picture(1200, 800, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    const QString good = mine.filePath("bike.jpg");
    ASSERT_TRUE(picture.save(good));
    const QString broken = mine.filePath("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    pictures.pictures = mine.path().toStdString();
    // The order here gives the indexes used with choose(): 0 is the real picture, 1 the broken
    // one.
    pictures.folders[pictures.pictures] = {good.toStdString(), broken.toStdString()};

    open();
    screen->pick(HostScreen::Library);
    ui.advance(0.1);
    auto* stack = qobject_cast<UiNavigation*>(screen->presentedScreen());
    ASSERT_TRUE(stack);
    auto* chooser = qobject_cast<PictureChooser*>(stack->topScreen());
    ASSERT_TRUE(chooser);
    // The broken file is listed too, since it is refused only when chosen.
    EXPECT_EQ(chooser->paths().size(), 2u);

    // A folder that cannot be read says so; the chooser goes on with another
    chooser->open("/no/such/folder");
    ui.advance(0.1);
    EXPECT_TRUE(Has(UiHarness::texts(chooser), "The pictures in this folder cannot be read."));
    // Back to the folder with the two files, so that the indexes below mean something again.
    chooser->open(pictures.pictures);
    ui.advance(0.1);

    // A file that is not a picture is refused where it is chosen
    chooser->choose(1);
    ui.settle();
    EXPECT_EQ(ui.alertTexts(), (Texts{"That file is not a picture that can be read", "OK"}));
    ASSERT_TRUE(ui.answer("OK"));

    // Works without reopening anything: the refusal left the chooser in place.
    chooser->choose(0);
    ui.advance(0.1);
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    const auto photos = Fleet::photos(Fleet::gateway(Address));
    ASSERT_EQ(photos.size(), 1u);
    // Both sides shrink by the same factor, 0.45: 1200 to 540 and 800 to 360.
    EXPECT_EQ(PhotosSmall(photos[0])->size(), (ImageSize{540, 360}));
}

TEST_F(HostScreenTest, AStoredPhotoIsListedEvenWhenTheAppQuitsBeforeItsNextStep) {
    open();
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // Nothing may run the event loop between this call and the checks. A ui.settle() here would
    // let a late listing pass unnoticed.
    screen->picked(std::make_shared<QtImage>(picture));
    // The background save is done; the app quits before the main queue runs again
    const auto photos = Fleet::photos(Fleet::gateway(Address));
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Folder() + "/" + photos[0])));
}

TEST_F(HostScreenTest, APhotoThatCannotBeStoredChangesNothing) {
    open();
    // Its header is whole, its pixels are cut off
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    const QString path = folder.filePath("cut.jpg");
    ASSERT_TRUE(picture.save(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Half the file is enough for images.file() to return an image, so the failure comes later,
    // when picked() tries to store it.
    file.resize(file.size() / 2);
    file.close();
    const ImageRef cut = images.file(path.toStdString());
    ASSERT_TRUE(cut);
    screen->picked(cut);
    ui.advance(0.1);
    EXPECT_TRUE(Fleet::photos(Fleet::gateway(Address)).empty());
    EXPECT_TRUE(Has(shown(), "The photo could not be stored."));
}

// A picture one pixel wide and a hundred thousand tall is no photo: it is told, never stored.
TEST_F(HostScreenTest, APictureOfNoPhotosShapeIsToldAndNotStored) {
    open();
    // Bringing the height down to 2000 divides by 50, which would leave a width of 1/50 of a
    // pixel.
    QImage strip(1, 100000, QImage::Format_RGB32);
    strip.fill(Qt::blue);
    screen->picked(std::make_shared<QtImage>(strip));
    ui.advance(0.1);
    EXPECT_TRUE(Fleet::photos(Fleet::gateway(Address)).empty());
    // at(0) throws when no alert is up, so a missing alert fails the test instead of reading past
    // the end.
    EXPECT_EQ(UiHarness::alertTexts().at(0), "This picture is no photo of a vehicle");
}

} // namespace
