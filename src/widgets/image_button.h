#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A 16 x 16 picture used as a button: the pressed picture shows while a mouse button is
// held down on it and stays when released outside; a click shows the normal one again.
// Either mouse button clicks it; rightReleased() comes before the click it completes.
// The button does not restore its picture until the click's handlers have returned.
// The keyboard reaches it with Tab (a mouse click leaves the focus where it is) and
// presses it with Space; it shows a focus frame while it has the focus.
class ImageButton final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ImageButton(QWidget* parent = nullptr);

    // Image keys of the main window's button list: "combo", "calendar", "user", "save",
    // "search" give "<key>1" at rest and "<key>2" while pressed.
    void setImageKey(const QString& key);
    QString imageKey() const { return m_key; }
    // The key of the picture shown now, e.g. "combo2" while pressed.
    QString shownImage() const { return m_shown; }
    // Shows the normal picture; the client-book buttons call it once the book has closed.
    void showNormal();

    QSize sizeHint() const override;

signals:
    // The right button released over the button, just before the click it completes; a
    // release elsewhere is neither.
    void rightReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void showImage(const QString& imageName);

    QString m_key;
    QString m_shown;
    QPixmap m_pixmap;
    Qt::MouseButton m_held = Qt::NoButton;
};
