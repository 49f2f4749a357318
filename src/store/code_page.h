#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Every file of the program is Windows-1250 text. Characters the code page cannot hold
// are written as '?'.
namespace CodePage {
QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
} // namespace CodePage
