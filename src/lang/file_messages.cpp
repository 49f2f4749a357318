/*
 * Turns file errors and load reports into messages for the user, each taken by key from
 * MessageTexts and filled with arguments such as paths in native separators, sizes and counts.
 * reason maps a FileError kind to one sentence. loadProblem builds a message of two or three
 * paragraphs around it for a file read only in part or not at all. keptOriginal and
 * changedOnDiskQuestion word the notices around a save.
 */
#include "lang/file_messages.h"

#include "lang/message_texts.h"

#include <QDir>

namespace FileMessages {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

qint16 notRegularKey(FileError::Type type)
{
    // Unknown falls through to the general "not a regular file" text.
    switch (type) {
    case FileError::Type::Fifo:
        return TextKey::FileIsFifo;
    case FileError::Type::Device:
        return TextKey::FileIsDevice;
    case FileError::Type::Socket:
        return TextKey::FileIsSocket;
    case FileError::Type::Unknown:
        break;
    }
    return TextKey::FileNotRegular;
}

QString otherFailure(const FileError& error, const MessageTexts& texts)
{
    QString system = error.systemText;
    // An empty system text is shown as "?", so the sentence always carries something.
    if (system.isEmpty())
        system = QStringLiteral("?");
    return texts.text(TextKey::FileOtherFailure).arg(system);
}

} // namespace

QString reason(const FileError& error, const MessageTexts& texts)
{
    using Kind = FileError::Kind;
    switch (error.kind) {
    case Kind::None:
        return {};
    case Kind::NoSpace:
        return texts.text(TextKey::FileNoSpace);
    case Kind::PermissionDenied:
        return texts.text(TextKey::FilePermissionDenied);
    case Kind::NotFound:
        return texts.text(TextKey::FileNotFound);
    case Kind::IsFolder:
        return texts.text(TextKey::FileIsFolder);
    case Kind::ReadOnlyFileSystem:
        return texts.text(TextKey::FileReadOnlyFileSystem);
    case Kind::FileSizeLimit:
        return texts.text(TextKey::FileSizeLimit);
    case Kind::NotRegularFile:
        return texts.text(notRegularKey(error.type));
    case Kind::TooBigToRead:
        // The size in bytes is shown in whole mebibytes, rounded down: 5,500,000 bytes shows as 5.
        return texts.text(TextKey::FileTooBigToRead).arg(error.amount / (qint64(1024) * 1024));
    case Kind::ChangedOnDisk:
        return texts.text(TextKey::FileChangedOnDisk);
    case Kind::FolderNotCreated:
        return texts.text(TextKey::FolderNotCreated).arg(native(error.path));
    case Kind::ShortWrite:
        return texts.text(TextKey::FileShortWrite).arg(error.amount);
    case Kind::TooManyTitles:
        // Chained arg() fills the lowest-numbered placeholder first, so the amount goes into %1
        // and the limit into %2.
        return texts.text(TextKey::TooManyTitlesToSave).arg(error.amount).arg(error.limit);
    case Kind::TooManyClients:
        return texts.text(TextKey::TooManyClientsToSave).arg(error.amount).arg(error.limit);
    case Kind::Other:
        break;
    }
    return otherFailure(error, texts);
}

namespace {

qint16 damageKey(RecordFormat::Damage damage)
{
    switch (damage) {
    case RecordFormat::Damage::NulByte:
        return TextKey::DamageNulByte;
    case RecordFormat::Damage::TextAfterQuote:
        return TextKey::DamageTextAfterQuote;
    case RecordFormat::Damage::NotANumber:
        return TextKey::DamageNotANumber;
    case RecordFormat::Damage::WrongFieldCount:
    // Both share the wrong-field-count text.
    case RecordFormat::Damage::None:
        break;
    }
    return TextKey::DamageWrongFieldCount;
}

} // namespace

QString loadProblem(const LoadReport& report, const MessageTexts& texts)
{
    using Outcome = LoadReport::Outcome;
    const QString file = native(report.path);
    QString why;
    switch (report.outcome) {
    case Outcome::Whole:
    // A whole read, or a file that is not there, needs no message, so the result is empty.
    case Outcome::NoFile:
        return {};
    case Outcome::Unreadable:
        why = reason(report.error, texts);
        break;
    case Outcome::CutShort:
        why = texts.text(TextKey::FileRecordCutShort);
        break;
    case Outcome::TooManyRecords:
        why = texts.text(TextKey::FileTooManyRecords).arg(report.limit);
        break;
    case Outcome::StrayText:
        why = texts.text(TextKey::FileStrayText);
        break;
    case Outcome::Damaged:
        // recordsRead + 1 is the damaged record's position counting from 1: after 41 whole
        // records, it is record 42.
        why = texts.text(TextKey::FileRecordDamaged)
                  .arg(report.recordsRead + 1)
                  .arg(report.damageOffset)
                  .arg(texts.text(damageKey(report.damage)));
        break;
    }
    // Only an Unreadable outcome with nothing read says the file was not read; any other outcome,
    // even with zero records, says it was read in part and gives the count.
    const QString what =
        report.recordsRead == 0 && report.outcome == Outcome::Unreadable
            ? texts.text(TextKey::FileNotRead).arg(file)
            : texts.text(TextKey::FileReadInPart).arg(file).arg(report.recordsRead);
    QString message = what + QStringLiteral("\n\n") + why;
    // Only a regular file is ever replaced, so only its original is kept.
    const FileError::Kind kind = report.error.kind;
    if (kind != FileError::Kind::IsFolder && kind != FileError::Kind::NotRegularFile &&
        kind != FileError::Kind::NotFound)
        message += QStringLiteral("\n\n") + texts.text(TextKey::FileOriginalKeptOnSave).arg(file);
    return message;
}

QString keptOriginal(const FileResult& result, const MessageTexts& texts)
{
    // An empty kept-original path means no original was kept, so no notice is shown.
    if (result.keptOriginal().isEmpty())
        return {};
    return texts.text(TextKey::FileOriginalKept).arg(native(result.keptOriginal()));
}

QString changedOnDiskQuestion(const QString& path, const MessageTexts& texts)
{
    return texts.text(TextKey::FileChangedOnDiskQuestion).arg(native(path));
}

} // namespace FileMessages
