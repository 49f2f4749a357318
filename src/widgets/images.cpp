#include "widgets/images.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <vector>

// Resources compiled into a static library are not registered by themselves, and
// Q_INIT_RESOURCE must not be expanded inside a namespace.
static void registerImageResources()
{
    Q_INIT_RESOURCE(tavrino_images);
}

namespace {

void ensureResources()
{
    static const bool registered = (registerImageResources(), true);
    Q_UNUSED(registered);
}

QString resourcePath(const QString& key)
{
    return QStringLiteral(":/images/%1.svg").arg(key);
}

QPixmap render(const QString& key, int height)
{
    ensureResources();
    QSvgRenderer renderer(resourcePath(key));
    if (!renderer.isValid() || height <= 0)
        return QPixmap();
    const QSize natural = renderer.defaultSize();
    const QSize size =
        natural.height() > 0
            ? QSize(qMax(1, (natural.width() * height + natural.height() / 2) / natural.height()),
                    height)
            : QSize(height, height);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

// An icon drawn from its picture at the size it is asked for, when it is asked for. Made
// at every size up front, the program's pictures were a tenth of the start; most sizes are
// never shown. The sizes listed are those the icon names as its own (a window manager takes
// them all); others are rendered as asked.
class PictureIconEngine final : public QIconEngine
{
public:
    PictureIconEngine(QString key, std::vector<int> sizes)
        : m_key(std::move(key)), m_sizes(std::move(sizes))
    {
    }

    QIconEngine* clone() const override { return new PictureIconEngine(m_key, m_sizes); }
    QString key() const override { return QStringLiteral("TavrinoPicture"); }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (const int size : m_sizes)
            sizes.append(actualSize(QSize(size, size), QIcon::Normal, QIcon::Off));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        return fitted(size).size();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        QPixmap picture = fitted(size);
        if (picture.isNull() || mode == QIcon::Normal || mode == QIcon::Active)
            return picture;
        // Disabled and selected pictures as the style makes them from the normal one, in the
        // application's colours, as Qt's own icons do.
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }

    bool isNull() override { return Images::pixmap(m_key, 16).isNull(); }

private:
    // As tall as asked, or less for a picture wider than it is tall.
    QPixmap fitted(const QSize& size) const
    {
        QPixmap picture = Images::pixmap(m_key, size.height());
        if (picture.isNull() || picture.width() <= size.width())
            return picture;
        return Images::pixmap(m_key, qMax(1, size.height() * size.width() / picture.width()));
    }

    QString m_key;
    std::vector<int> m_sizes;
};

QIcon iconFromSizes(const QString& key, std::initializer_list<int> sizes)
{
    return QIcon(new PictureIconEngine(key, sizes));
}

} // namespace

namespace Images {

QPixmap pixmap(const QString& key, int devicePixelSize)
{
    // Pictures are asked for on every paint of a button; render each size once. The
    // application's pixmap cache goes away with the application, unlike a static.
    const QString cacheKey =
        QStringLiteral("tavrino-image:") + key + u'@' + QString::number(devicePixelSize);
    QPixmap picture;
    if (QPixmapCache::find(cacheKey, &picture))
        return picture;
    picture = render(key, devicePixelSize);
    if (!picture.isNull())
        QPixmapCache::insert(cacheKey, picture);
    return picture;
}

QIcon icon(const QString& key)
{
    return iconFromSizes(key, {16, 24, 32, 48});
}

QIcon programIcon()
{
    return iconFromSizes(QStringLiteral("tavrino"), {16, 24, 32, 48, 64, 128});
}

QPixmap logo()
{
    return pixmap(QStringLiteral("logo"), 16);
}

} // namespace Images
