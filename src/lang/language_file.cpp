/*
 * Reads a language file of "key text" lines into a table from 16-bit keys to texts, and words its
 * failures for the user. load reads the file through BoundedRead, decodes it with CodePage and
 * passes the text to parse, which checks each key with keyFromText and stores the text found at a
 * fixed column. The first rejected line ends parsing with no table at all, and its cause goes
 * through fail into the caller's optional Error.
 */
#include "lang/language_file.h"

#include "lang/file_messages.h"
#include "store/bounded_read.h"
#include "store/code_page.h"

#include <QDir>

namespace {

// The text always starts at the sixth character, however long the key was written.
constexpr qsizetype TextStart = 5;

// True only for an optional single sign followed by at least one ASCII digit: "" and "-" fail
// because first equals the size, "--5" fails in the loop, and "+007" passes. The range is not
// checked here.
bool isSignedDigits(QStringView text)
{
    const qsizetype first = !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (first == text.size())
        return false;
    for (qsizetype i = first; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

// Callers may pass a null Error just to learn whether the file is sound.
void fail(LanguageFile::Error* error, LanguageFile::Error value)
{
    if (error)
        *error = std::move(value);
}

} // namespace

QString LanguageFile::Error::message() const
{
    const QString file = QDir::toNativeSeparators(path);
    switch (kind) {
    case Kind::NotFound:
        return QStringLiteral("The language file %1 was not found.").arg(file);
    case Kind::Unreadable:
        return QStringLiteral("The language file %1 cannot be read: %2.").arg(file, what);
    case Kind::BadLine:
        break;
    }
    return QStringLiteral("The language file %1 has an error on line %2: %3.")
        .arg(file)
        .arg(line)
        .arg(what);
}

QString LanguageFile::Error::message(const QLocale& language, const QString& reason) const
{
    // Other languages get the English wording. For Unreadable, a non-empty reason replaces the
    // system text in a copy, so this Error stays unchanged.
    if (language.language() != QLocale::Czech) {
        if (kind != Kind::Unreadable || reason.isEmpty())
            return message();
        Error worded = *this;
        worded.what = reason;
        return worded.message();
    }
    // Written here, not in a language file: the language file is what failed.
    const QString file = QDir::toNativeSeparators(path);
    switch (kind) {
    case Kind::NotFound:
        return QStringLiteral("Jazykový soubor %1 nebyl nalezen.").arg(file);
    case Kind::Unreadable:
        return QStringLiteral("Jazykový soubor %1 nelze přečíst: %2")
            .arg(file, reason.isEmpty() ? what : reason);
    case Kind::BadLine:
        break;
    }
    // Built from fault and key, since what holds the English text that parse wrote.
    QString fault;
    switch (this->fault) {
    case Fault::OnlyBlanks:
        fault = QStringLiteral("řádek obsahuje jen mezery");
        break;
    case Fault::LeadingBlank:
        fault = QStringLiteral("řádek začíná mezerou");
        break;
    case Fault::NoBlank:
        fault = QStringLiteral("za klíčem řádku chybí mezera");
        break;
    case Fault::KeyOutOfRange:
        fault = QStringLiteral("klíč %1 je mimo rozsah -32768 až 32767").arg(key);
        break;
    case Fault::KeyNotNumber:
        fault = QStringLiteral("klíč „%1“ není číslo").arg(key);
        break;
    }
    return QStringLiteral("Jazykový soubor %1 má chybu na řádku %2: %3.")
        .arg(file)
        .arg(line)
        .arg(fault);
}

// The digit check keeps anything but a sign and digits away from toShort, so a failure after it
// means out of range: "32768" passes the check but is refused, and "-0042" gives -42.
std::optional<qint16> LanguageFile::keyFromText(QStringView text)
{
    if (!isSignedDigits(text))
        return std::nullopt;
    bool ok = false;
    const short key = text.toShort(&ok, 10);
    if (!ok)
        return std::nullopt;
    return key;
}

std::optional<LanguageFile> LanguageFile::load(const QString& path, Error* error,
                                               FileIdentity* version)
{
    // Only a regular file of at most 1 MiB: a FIFO or a device there must not hang the start.
    const BoundedRead::Result read = BoundedRead::readFile(path, BoundedRead::SmallFileCap);
    // Every read failure except a missing file counts as Unreadable. The whole FileError is kept
    // so that a caller can word the reason itself.
    if (!read.ok()) {
        const Error::Kind kind = read.error.kind == FileError::Kind::NotFound
                                     ? Error::Kind::NotFound
                                     : Error::Kind::Unreadable;
        Error failure;
        failure.path = path;
        failure.what = read.error.systemText;
        failure.kind = kind;
        failure.fileError = read.error;
        fail(error, std::move(failure));
        return std::nullopt;
    }
    // Set before parsing, so it is filled even when parse then rejects a line.
    if (version)
        *version = read.identity;
    return parse(CodePage::decode(read.bytes), path, error);
}

std::optional<LanguageFile> LanguageFile::parse(QStringView text, const QString& path, Error* error)
{
    LanguageFile result;
    const auto badLine = [&](int line, QString what, Error::Fault fault, QStringView key = {}) {
        Error failure;
        failure.path = path;
        failure.line = line;
        failure.what = std::move(what);
        failure.fault = fault;
        failure.key = key.toString();
        fail(error, std::move(failure));
        return std::nullopt;
    };

    int lineNumber = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        // Lines end with CR LF as written on Windows; a bare LF or CR ends one as well.
        qsizetype end = start;
        // CR, LF and CR LF each end one line: "a\r\nb" is two lines, and "a\r\rb" is three with an
        // empty middle one.
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = text.sliced(start, end - start);
        ++lineNumber;
        // With no terminator at the end, start goes one past the size and the loop stops. A
        // trailing terminator adds no extra line.
        start = end + 1;
        if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n')
            ++start;

        // Skipped, but already counted in lineNumber.
        if (line.isEmpty())
            continue;
        const qsizetype blank = line.indexOf(u' ');
        if (blank == 0) {
            if (line.count(u' ') == line.size())
                return badLine(lineNumber, QStringLiteral("the line holds only blanks"),
                               Error::Fault::OnlyBlanks);
            return badLine(lineNumber, QStringLiteral("the line begins with a blank"),
                           Error::Fault::LeadingBlank);
        }
        if (blank < 0)
            return badLine(lineNumber, QStringLiteral("the line has no blank after its key"),
                           Error::Fault::NoBlank);
        const QStringView keyText = line.first(blank);
        const std::optional<qint16> key = keyFromText(keyText);
        // Well-formed digits that keyFromText refuses lie beyond the qint16 range.
        if (!key) {
            if (isSignedDigits(keyText)) {
                return badLine(
                    lineNumber,
                    QStringLiteral("the key %1 is beyond the range -32768 to 32767").arg(keyText),
                    Error::Fault::KeyOutOfRange, keyText);
            }
            return badLine(lineNumber,
                           QStringLiteral("the key \"%1\" is not a number").arg(keyText),
                           Error::Fault::KeyNotNumber, keyText);
        }
        result.m_texts.insert(*key, line.size() > TextStart ? line.sliced(TextStart).toString()
                                                            : QStringLiteral("??????"));
    }
    return result;
}

QString LanguageFile::text(qint16 key) const
{
    // An absent key gives an empty string; contains tells that case apart from a stored text.
    return m_texts.value(key);
}
