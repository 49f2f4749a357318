#include "store/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

class CodePageTest final : public QObject
{
    Q_OBJECT

private slots:
    void converterExists();
    void everyByteRoundTrips();
    void czechLetters_data();
    void czechLetters();
    void unencodable_data();
    void unencodable();
    void everyCharacterEncodesItselfOrQuestionMark();
    void encodesAsIcuDoes();
    void decodesNulAndUndefinedBytes();
    void tableIsIcus();
};

void CodePageTest::converterExists()
{
    // Without ICU, Qt knows no Windows-1250 and every Czech letter would be lost.
    QVERIFY(QStringDecoder("windows-1250").isValid());
}

void CodePageTest::everyByteRoundTrips()
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    const QString text = CodePage::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(CodePage::encode(text), all);
}

void CodePageTest::czechLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("small") << u"ěščřžýáíéůúňťď"_s
                           << QByteArray(
                                  "\xEC\x9A\xE8\xF8\x9E\xFD\xE1\xED\xE9\xF9\xFA\xF2\x9D\xEF");
    QTest::newRow("capital") << u"ĚŠČŘŽÝÁÍÉŮÚŇŤĎ"_s
                             << QByteArray(
                                    "\xCC\x8A\xC8\xD8\x8E\xDD\xC1\xCD\xC9\xD9\xDA\xD2\x8D\xCF");
    QTest::newRow("euro and quotes") << u"€„“”–"_s << QByteArray("\x80\x84\x93\x94\x96");
    QTest::newRow("ascii") << u"Ab 1,\"'\r\n"_s << QByteArray("Ab 1,\"'\r\n");
}

void CodePageTest::czechLetters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CodePage::encode(text), bytes);
    QCOMPARE(CodePage::decode(bytes), text);
}

void CodePageTest::unencodable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("CJK") << u"a中b"_s << QByteArray("a?b");
    QTest::newRow("Latin outside") << u"Åñā"_s << QByteArray("???");
    QTest::newRow("pair is one character") << u"x😀y"_s << QByteArray("x?y");
    QTest::newRow("replacement char") << u"\uFFFD"_s << QByteArray("?");
    QTest::newRow("lone high surrogate at end") << QString(u"ab\xD800"_s) << QByteArray("ab?");
    QTest::newRow("lone low surrogate") << QString(u"a\xDC00z"_s) << QByteArray("a?z");
    // The encoder's own substitute is SUB; a real SUB beside a replaced char stays SUB.
    QTest::newRow("SUB stays") << u"\u001A中\u001A"_s << QByteArray("\x1A?\x1A");
    QTest::newRow("mixed with Czech")
        << u"žluťoučký 中 kůň"_s << QByteArray("\x9Elu\x9Dou\xE8k\xFD ? k\xF9\xF2");
}

void CodePageTest::unencodable()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CodePage::encode(text), bytes);
}

void CodePageTest::everyCharacterEncodesItselfOrQuestionMark()
{
    // Also proves the encoder has no silent best-fit mappings ('Å' as 'A' and the like).
    int held = 0;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString text(QChar(static_cast<char16_t>(c)));
        const QByteArray bytes = CodePage::encode(text);
        QCOMPARE(bytes.size(), 1);
        if (CodePage::decode(bytes) == text)
            ++held;
        else
            QCOMPARE(bytes, QByteArray("?"));
    }
    QCOMPARE(held, 255);
}

void CodePageTest::encodesAsIcuDoes()
{
    // Encoding goes through a map taken from the decoder; ICU's own encoder must agree with
    // it on every character, substituting nothing but what the code page lacks.
    QVERIFY(QStringEncoder("windows-1250").isValid());
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString text(QChar(static_cast<char16_t>(c)));
        QStringEncoder icu("windows-1250", QStringConverter::Flag::Stateless);
        const QByteArray bytes = icu(text);
        const QByteArray expected = icu.hasError() ? QByteArray("?") : bytes;
        if (CodePage::encode(text) != expected)
            QFAIL(qPrintable(u"U+%1"_s.arg(quint32(c), 4, 16, QChar(u'0'))));
    }
}

void CodePageTest::decodesNulAndUndefinedBytes()
{
    const QByteArray bytes("a\0b\x81\x83\x88\x90\x98", 8);
    const QString text = CodePage::decode(bytes);
    QCOMPARE(text.size(), 8);
    QCOMPARE(text.at(1), QChar(u'\0'));
    QCOMPARE(CodePage::encode(text), bytes);
}

void CodePageTest::tableIsIcus()
{
    // The fast paths read and write through the table; it must be ICU's code page exactly,
    // byte by byte, and hold the record delimiters where the byte reader looks for them.
    const CodePage::Table* table = CodePage::table();
    QVERIFY(table);
    QVERIFY(table->encodes);
    QVERIFY(table->asciiDelimiters);
    int held = 0;
    for (int byte = 0; byte < 256; ++byte) {
        QStringDecoder icu("windows-1250", QStringConverter::Flag::Stateless);
        const QString one = icu(QByteArray(1, char(byte)));
        QCOMPARE(one.size(), 1);
        QCOMPARE(table->chars[size_t(byte)], one[0].unicode());
        QCOMPARE(int(table->bytes[one[0].unicode()]), byte + 1);
    }
    for (const quint16 code : table->bytes)
        held += code != 0;
    QCOMPARE(held, 256);
}

QTEST_GUILESS_MAIN(CodePageTest)
#include "tst_code_page.moc"
