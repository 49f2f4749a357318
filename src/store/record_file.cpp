#include "store/record_file.h"

#include "store/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A save encodes and writes its text in pieces of about this many characters: the whole
// catalogue as text and as bytes would be 30 MB of fresh memory, whose page faults cost
// more than the conversion.
constexpr qsizetype PieceChars = 64 * 1024;

// Replaces a file through QSaveFile: until commit() the old file stays exactly as it was,
// and any failure on the way leaves it so and says why.
class SafeFile final
{
public:
    explicit SafeFile(const QString& path) : m_path(path), m_file(path) {}

    // Creates the missing parent folder, then opens the temporary file.
    bool open()
    {
        const QString folder = QFileInfo(m_path).absolutePath();
        if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
            return fail(QStringLiteral("The folder %1 cannot be created.")
                            .arg(QDir::toNativeSeparators(folder)));
        }
        // Unbuffered, so that each write below reaches the disk and reports a short count:
        // commit() ignores a failure while flushing Qt's buffer (a full disk) and would put
        // a cut file in place of the old one.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(m_file.errorString());
        return true;
    }

    bool write(QByteArrayView bytes)
    {
        const qint64 written = m_file.write(bytes.data(), bytes.size());
        if (written == bytes.size()) {
            m_written += written;
            return true;
        }
        QString reason = m_file.errorString();
        if (reason.isEmpty() || m_file.error() == QFileDevice::NoError)
            reason = QStringLiteral("Only %1 bytes could be written (is the disk full?).")
                         .arg(m_written + qMax<qint64>(written, 0));
        m_file.cancelWriting();
        return fail(reason);
    }

    FileResult commit()
    {
        if (!m_file.flush()) {
            const QString reason = m_file.errorString();
            m_file.cancelWriting();
            fail(reason);
        } else if (!m_file.commit()) {
            fail(m_file.errorString());
        }
        return m_result;
    }

    // Why the last step failed.
    const FileResult& result() const { return m_result; }

private:
    bool fail(const QString& reason)
    {
        m_result = FileResult::failure(m_path, reason);
        return false;
    }

    QString m_path;
    QSaveFile m_file;
    qint64 m_written = 0;
    FileResult m_result;
};

} // namespace

namespace RecordFile {

RecordFormat::ReadResult load(const QString& path, int fieldCount, qsizetype maxRecords)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The bytes go as soon as they are decoded: the records are made from the text alone.
    const QString text = CodePage::decode(file.readAll());
    file.close();
    return RecordFormat::read(text, fieldCount, maxRecords);
}

FileResult save(const QString& path, int fieldCount, qsizetype count,
                const std::function<const TextRecord&(qsizetype)>& recordAt)
{
    SafeFile file(path);
    if (!file.open())
        return file.result();
    // Pieces end at record ends, so no character is ever split between two of them.
    QString piece;
    piece.reserve(PieceChars * 2);
    for (qsizetype i = 0; i < count; ++i) {
        RecordFormat::append(piece, recordAt(i), fieldCount);
        if (piece.size() >= PieceChars || i + 1 == count) {
            if (!file.write(CodePage::encode(piece)))
                return file.result();
            piece.resize(0);
        }
    }
    return file.commit();
}

FileResult writeText(const QString& path, QStringView text)
{
    return writeBytes(path, CodePage::encode(text));
}

FileResult writeBytes(const QString& path, const QByteArray& bytes)
{
    SafeFile file(path);
    if (!file.open() || !file.write(bytes))
        return file.result();
    return file.commit();
}

} // namespace RecordFile
