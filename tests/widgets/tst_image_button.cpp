/*
 * Checks the pictures that Images draws and how ImageButton shows them: a button shows its key
 * plus 1 normally and its key plus 2 while pressed, and shownImage() names the current one. init()
 * makes a 100×100 window with one 16×16 button keyed combo, and cleanup() deletes both. The
 * picture tests count pixels with two helpers, opaque pixels and coloured pixels, to tell drawn
 * from blank and coloured from grey. The behaviour tests press and release mouse buttons and keys,
 * then read shownImage(), the rendered image, the focus and the clicked and rightReleased signals.
 */
#include "widgets/image_button.h"
#include "widgets/images.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Keys of the button pictures; each has a normal version ending in 1 and a pressed one ending in
// 2.
const QStringList buttonKeys{QStringLiteral("combo"), QStringLiteral("calendar"),
                             QStringLiteral("user"), QStringLiteral("save"),
                             QStringLiteral("search")};

// Pixels that carry colour rather than shades of grey.
int colouredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Alpha above 128 skips faint edge pixels; saturation above 60, on QColor's 0 to 255
            // scale, tells colour from grey.
            if (pixel.alpha() > 128 && pixel.hsvSaturation() > 60)
                ++count;
        }
    return count;
}

int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                ++count;
    return count;
}

} // namespace

class ImageButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyPictureRenders_data();
    void everyPictureRenders();
    void pressedPicturesAreGreyed_data();
    void pressedPicturesAreGreyed();
    void logoAndProgramIcon();

    void clickShowsPressedThenNormal_data();
    void clickShowsPressedThenNormal();
    void rightReleaseComesBeforeTheClick();
    void releasedOutsideStaysPressed();
    void pressedLookLastsThroughTheClickHandlers();
    void otherButtonsDoNothing();
    void paintsTheShownPicture();
    void keyboardReachesAndPressesIt();
    void showsAFocusFrame();

private:
    QWidget* m_window = nullptr;
    ImageButton* m_button = nullptr;
};

void ImageButtonTest::init()
{
    m_window = new QWidget;
    m_window->resize(100, 100);
    m_button = new ImageButton(m_window);
    m_button->setGeometry(10, 10, 16, 16);
    m_button->setImageKey(QStringLiteral("combo"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void ImageButtonTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void ImageButtonTest::everyPictureRenders_data()
{
    QTest::addColumn<QString>("key");
    for (const QString& key : buttonKeys) {
        // Rows are named after the picture, e.g. combo1 and combo2; box1 and box2 are only checked
        // for drawing, not for greying.
        QTest::newRow(qPrintable(key + u'1')) << key + u'1';
        QTest::newRow(qPrintable(key + u'2')) << key + u'2';
    }
    QTest::newRow("box1") << QStringLiteral("box1");
    QTest::newRow("box2") << QStringLiteral("box2");
}

void ImageButtonTest::everyPictureRenders()
{
    QFETCH(QString, key);
    const QPixmap picture = Images::pixmap(key);
    // The default size is 16, and a size asked for comes back exactly, here 32.
    QCOMPARE(picture.size(), QSize(16, 16));
    // More than 40 of the 256 pixels must be opaque, showing something was drawn.
    QVERIFY(opaquePixels(picture.toImage()) > 40);
    QCOMPARE(Images::pixmap(key, 32).size(), QSize(32, 32));
    QVERIFY(!Images::icon(key).isNull());
}

void ImageButtonTest::pressedPicturesAreGreyed_data()
{
    QTest::addColumn<QString>("key");
    for (const QString& key : buttonKeys)
        QTest::newRow(qPrintable(key)) << key;
}

void ImageButtonTest::pressedPicturesAreGreyed()
{
    QFETCH(QString, key);
    QVERIFY(colouredPixels(Images::pixmap(key + u'1').toImage()) > 10);
    // The pressed version must have no coloured pixel at all, while the normal one has more than
    // 10.
    QCOMPARE(colouredPixels(Images::pixmap(key + u'2').toImage()), 0);
}

void ImageButtonTest::logoAndProgramIcon()
{
    const QPixmap logo = Images::logo();
    QCOMPARE(logo.size(), QSize(75, 16));
    QVERIFY(opaquePixels(logo.toImage()) > 150);
    const QIcon program = Images::programIcon();
    QVERIFY(!program.isNull());
    QCOMPARE(program.pixmap(QSize(32, 32)).size(), QSize(32, 32));
    // Drawn at the size asked for, not scaled from a neighbour; disabled, greyed.
    const QImage odd = program.pixmap(QSize(20, 20)).toImage();
    QCOMPARE(odd.size(), QSize(20, 20));
    // The 20-pixel image must equal the program picture drawn directly at 20, pixel for pixel.
    QCOMPARE(odd, Images::pixmap(QStringLiteral("tavrino"), 20).toImage());
    QVERIFY(colouredPixels(odd) > 10);
    // The disabled state of the same size has no coloured pixel left.
    QCOMPARE(colouredPixels(program.pixmap(QSize(20, 20), QIcon::Disabled).toImage()), 0);
    QCOMPARE(program.availableSizes().size(), 6);
    // An unknown key gives a null pixmap.
    QVERIFY(Images::pixmap(QStringLiteral("no such picture")).isNull());
}

void ImageButtonTest::clickShowsPressedThenNormal_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
}

void ImageButtonTest::clickShowsPressedThenNormal()
{
    QFETCH(Qt::MouseButton, button);
    QSignalSpy clicked(m_button, &QAbstractButton::clicked);
    QCOMPARE(m_button->shownImage(), QStringLiteral("combo1"));

    // Either left or right press shows the pressed picture; clicked comes only on release.
    QTest::mousePress(m_button, button, {}, QPoint(8, 8));
    QCOMPARE(m_button->shownImage(), QStringLiteral("combo2"));
    QCOMPARE(clicked.count(), 0);

    QTest::mouseRelease(m_button, button, {}, QPoint(8, 8));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(m_button->shownImage(), QStringLiteral("combo1"));
}

void ImageButtonTest::rightReleaseComesBeforeTheClick()
{
    QStringList events;
    connect(m_button, &ImageButton::rightReleased, this,
            [&events] { events.append(QStringLiteral("rightReleased")); });
    connect(m_button, &QAbstractButton::clicked, this,
            [&events] { events.append(QStringLiteral("clicked")); });

    QTest::mouseClick(m_button, Qt::RightButton, {}, QPoint(8, 8));
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(8, 8));

    // A right click emits rightReleased before clicked, while a left click emits only clicked.
    QCOMPARE(events, (QStringList{QStringLiteral("rightReleased"), QStringLiteral("clicked"),
                                  QStringLiteral("clicked")}));
}

void ImageButtonTest::releasedOutsideStaysPressed()
{
    QSignalSpy clicked(m_button, &QAbstractButton::clicked);
    QSignalSpy rightReleased(m_button, &ImageButton::rightReleased);

    QTest::mousePress(m_button, Qt::RightButton, {}, QPoint(8, 8));
    // Released at x=40, outside the 16-pixel button, so neither signal fires and the pressed
    // picture stays until the next click.
    QTest::mouseRelease(m_button, Qt::RightButton, {}, QPoint(40, 8));

    QCOMPARE(clicked.count(), 0);
    QCOMPARE(rightReleased.count(), 0);
    QCOMPARE(m_button->shownImage(), QStringLiteral("combo2"));

    // The next click brings the normal picture back.
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(m_button->shownImage(), QStringLiteral("combo1"));
}

void ImageButtonTest::pressedLookLastsThroughTheClickHandlers()
{
    // A client-book button opens a modal window from its click and shows its normal
    // picture itself once that has closed.
    m_button->setImageKey(QStringLiteral("user"));
    QString shownDuringClick;
    QString shownAfterShowNormal;
    // During clicked the pressed picture is still shown; showNormal() restores the normal one at
    // once, and it stays after the click has ended.
    connect(m_button, &QAbstractButton::clicked, this, [&] {
        shownDuringClick = m_button->shownImage();
        m_button->showNormal();
        shownAfterShowNormal = m_button->shownImage();
    });

    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(8, 8));

    QCOMPARE(shownDuringClick, QStringLiteral("user2"));
    QCOMPARE(shownAfterShowNormal, QStringLiteral("user1"));
    QCOMPARE(m_button->shownImage(), QStringLiteral("user1"));
}

void ImageButtonTest::otherButtonsDoNothing()
{
    QSignalSpy clicked(m_button, &QAbstractButton::clicked);
    // A middle click neither clicks nor changes the picture.
    QTest::mouseClick(m_button, Qt::MiddleButton, {}, QPoint(8, 8));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(m_button->shownImage(), QStringLiteral("combo1"));

    // A second button pressed while the first is held neither clicks nor releases it.
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(8, 8));
    // A right click while the left is held emits no click; only the left release clicks.
    QTest::mouseClick(m_button, Qt::RightButton, {}, QPoint(8, 8));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(clicked.count(), 1);
}

void ImageButtonTest::paintsTheShownPicture()
{
    m_button->setImageKey(QStringLiteral("save"));
    m_button->clearFocus(); // the only control: the window gave it the focus
    // The size hint matches the 16×16 picture.
    QCOMPARE(m_button->sizeHint(), QSize(16, 16));
    const auto shown = [this] {
        QImage image(m_button->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Rendering into a transparent image of the same format allows a pixel-exact compare with
        // the pixmap.
        m_button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const auto picture = [](const char* key) {
        return Images::pixmap(QLatin1String(key))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QCOMPARE(shown(), picture("save1"));
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(8, 8));
    // The press alone changes what is painted, before any release.
    QCOMPARE(shown(), picture("save2"));
}

void ImageButtonTest::keyboardReachesAndPressesIt()
{
    auto* before = new QLineEdit(m_window);
    before->setGeometry(30, 10, 40, 16);
    before->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    // A click does not take the focus; Tab does.
    before->setFocus();
    // With the focus in before, the click leaves it there.
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(QApplication::focusWidget(), before);
    m_button->setFocus(Qt::TabFocusReason);
    QVERIFY(m_button->hasFocus());
    QCOMPARE(m_button->focusPolicy(), Qt::TabFocus);

    // Space held down shows the pressed picture; letting go clicks and restores it.
    QSignalSpy clicked(m_button, &QAbstractButton::clicked);
    // Holding Space shows the pressed picture without a click; the release clicks and restores the
    // normal one.
    QTest::keyPress(m_button, Qt::Key_Space);
    QCOMPARE(m_button->shownImage(), QStringLiteral("combo2"));
    QCOMPARE(clicked.count(), 0);
    QTest::keyRelease(m_button, Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(m_button->shownImage(), QStringLiteral("combo1"));
}

void ImageButtonTest::showsAFocusFrame()
{
    m_button->setGeometry(10, 10, 20, 20);
    // setFocus only takes effect in an active window.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    const auto shown = [this] {
        QImage image(m_button->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        m_button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    m_button->clearFocus();
    const QImage unfocused = shown();
    m_button->setFocus(Qt::TabFocusReason);
    QVERIFY(m_button->hasFocus());
    const QImage focused = shown();
    // The frame runs round the edge, where the picture leaves the button empty.
    const QColor frame = m_button->palette().color(QPalette::Highlight);
    // x=0 and x=19 at y=10 are the left and right edges of the 20-pixel button: focused they take
    // the highlight colour, unfocused the left one stays transparent.
    QCOMPARE(focused.pixelColor(0, 10), frame);
    QCOMPARE(focused.pixelColor(19, 10), frame);
    QCOMPARE(qAlpha(unfocused.pixel(0, 10)), 0);
}

QTEST_MAIN(ImageButtonTest)
#include "tst_image_button.moc"
