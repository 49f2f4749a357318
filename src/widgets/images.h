#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's own pictures: button pictures ("combo1", "combo2", "calendar1", ...,
// "search2"), row icons ("box1", "box2"), the program icon and the logo.
namespace Images {
QPixmap pixmap(const QString& key, int devicePixelSize = 16);
QIcon icon(const QString& key);
QIcon programIcon();
QPixmap logo(); // 75 x 16
} // namespace Images
