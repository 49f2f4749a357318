#include "widgets/images.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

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

QIcon iconFromSizes(const QString& key, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        const QPixmap picture = Images::pixmap(key, size);
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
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
