#pragma once
// The full-screen camera that reads a share code from another phone and hands it back, parsed, to
// whoever opened it. The rules live in Scanner; this screen shows what it says. Beyond the
// camera, it opens a picture file that holds a code: most computers have no camera that can face
// another phone.

#include "qr/Scanner.h"
#include "ui/Screen.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class UiLabel;

class CameraScreen final : public UiScreen {
    Q_OBJECT

public:
    // Runs the block once the app may use the camera, asking first when the user has not said;
    // shows the refusal alert instead when the camera is not allowed.
    static void allowed(std::function<void()> block);
    // A scanner screen that calls `done` once with the share code it reads.
    static CameraScreen* scan(Scanner::Done done);
    // The alert for a refused camera, on the top-most screen.
    static void Refused();

    // Reads the codes of a picture file in the background, by the camera's own rules.
    void openPicture(const QString& path);
    const Scanner& scanner() const { return *_scanner; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    explicit CameraScreen(Scanner::Done done);
    // Shows the failure text, or the hint in its capsule, as the scanner says now.
    void refresh();
    void choosePicture();
    void layout();

    std::unique_ptr<Scanner> _scanner;
    QPointer<QLabel> _preview;
    QPointer<QWidget> _capsule;
    QPointer<UiLabel> _hint;
    QPointer<UiLabel> _failure;
    QPointer<QWidget> _pictureButton;
};
