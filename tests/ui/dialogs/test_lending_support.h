#pragma once

// Helpers of the client book and lending tests: a program folder in a temporary directory,
// files in the record text format, and a way to act inside a modal window while the code
// under test waits in its exec().

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace TestSupport {

// One record of the record text format: every field quoted, commas, CR LF, Windows-1250.
inline QByteArray recordBytes(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += QLatin1Char('"') + fields.at(i) + QLatin1Char('"');
    }
    line += QStringLiteral("\r\n");
    QStringEncoder encoder("windows-1250");
    return encoder.encode(line);
}

inline QByteArray recordsBytes(const QList<QStringList>& records)
{
    QByteArray bytes;
    for (const QStringList& record : records)
        bytes += recordBytes(record);
    return bytes;
}

// A client of eight fields; the missing ones are empty.
inline QStringList client(const QStringList& fields)
{
    QStringList all = fields;
    while (all.size() < 8)
        all.append(QString());
    return all;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder with an empty data folder.
class TempProgramFolder
{
public:
    TempProgramFolder() { QDir(m_dir.path()).mkpath(QStringLiteral("data")); }
    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};

// Runs action on the modal window named name as soon as it is the active modal widget.
// Gives up after timeoutMs and sets *timedOut, so a window that never opens cannot hang
// the test; a window that opens and stays open is closed then.
inline void whenModal(const QString& name, std::function<void(QWidget*)> action,
                      bool* timedOut = nullptr, int timeoutMs = 5000)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        *waited += timer->interval();
        if (*waited >= timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (timedOut)
                *timedOut = true;
            if (modal)
                modal->close();
        }
    });
    timer->start();
}

} // namespace TestSupport
