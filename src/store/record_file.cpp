#include "store/record_file.h"

#include "store/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace RecordFile {

RecordFormat::ReadResult load(const QString& path, int fieldCount, qsizetype maxRecords)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    file.close();
    return RecordFormat::read(CodePage::decode(bytes), fieldCount, maxRecords);
}

FileResult save(const QString& path, int fieldCount, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < count; ++i)
        size += RecordFormat::appendedSize(recordAt(i), fieldCount);
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < count; ++i)
        RecordFormat::append(text, recordAt(i), fieldCount);
    return writeBytes(path, CodePage::encode(text));
}

FileResult writeText(const QString& path, QStringView text)
{
    return writeBytes(path, CodePage::encode(text));
}

FileResult writeBytes(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        return FileResult::failure(path, QStringLiteral("The folder %1 cannot be created.")
                                             .arg(QDir::toNativeSeparators(folder)));
    }

    // Unbuffered, so that the write below reaches the disk and reports a short count:
    // commit() ignores a failure while flushing Qt's buffer (a full disk) and would put a
    // cut file in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileResult::failure(path, file.errorString());
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        QString reason = file.errorString();
        if (reason.isEmpty() || file.error() == QFileDevice::NoError)
            reason = QStringLiteral("Only %1 of %2 bytes could be written (is the disk full?).")
                         .arg(qMax<qint64>(written, 0))
                         .arg(bytes.size());
        file.cancelWriting();
        return FileResult::failure(path, reason);
    }
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileResult::failure(path, reason);
    }
    if (!file.commit())
        return FileResult::failure(path, file.errorString());
    return FileResult::success();
}

} // namespace RecordFile
