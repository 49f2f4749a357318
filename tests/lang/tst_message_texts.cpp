/*
 * Checks the built-in message table and how a parsed language file overrides it. Every key that
 * MessageTexts lists lies within TextKey's range and has non-empty built-in text. A MessageTexts
 * built from a file gives the file's text where the file has a key, and the built-in text
 * otherwise.
 */
#include "lang/message_texts.h"

#include <QTest>

using namespace Qt::StringLiterals;

class MessageTextsTest final : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyHasACzechTextInItsRange()
    {
        const QList<qint16> keys = MessageTexts::keys();
        // An empty key list would let the loop below pass without checking anything.
        QVERIFY(!keys.isEmpty());
        for (const qint16 key : keys) {
            QVERIFY2(key >= TextKey::First && key <= TextKey::Last,
                     QByteArray::number(key).constData());
            QVERIFY(!MessageTexts::builtIn(key).isEmpty());
        }
    }

    void languageFileReplacesAndMissingKeysKeepTheBuiltInText()
    {
        const std::optional<LanguageFile> language =
            LanguageFile::parse(u"1450 Not saved: %1\r\n1451 \r\n"_s, u"lang.abc"_s, nullptr);
        QVERIFY(language);
        const MessageTexts texts(*language);
        QCOMPARE(texts.text(TextKey::CatalogueNotSaved), u"Not saved: %1"_s);
        QCOMPARE(texts.text(TextKey::CatalogueFull), u"??????"_s);
        QCOMPARE(texts.text(TextKey::ClientsNotSaved),
                 MessageTexts::builtIn(TextKey::ClientsNotSaved));
        // A default-constructed MessageTexts has no file, so it gives the built-in text.
        QCOMPARE(MessageTexts().text(TextKey::CatalogueNotSaved),
                 MessageTexts::builtIn(TextKey::CatalogueNotSaved));
    }
};

QTEST_GUILESS_MAIN(MessageTextsTest)
#include "tst_message_texts.moc"
