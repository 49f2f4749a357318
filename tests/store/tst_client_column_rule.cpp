/*
 * Checks how ClientColumnRule reads a column field's text. Each readsTheField row gives the
 * zero-based search column that the text picks and the text it should be corrected to, if any.
 * Each steps row moves the field by a delta and expects a result held between 1 and 8, counting
 * only the text's leading digits.
 */
#include "store/client_column_rule.h"

#include <QTest>

using namespace Qt::StringLiterals;

class ClientColumnRuleTest final : public QObject
{
    Q_OBJECT

private slots:
    void readsTheField_data();
    void readsTheField();
    void steps_data();
    void steps();
};

void ClientColumnRuleTest::readsTheField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("corrected"); // empty: the text stands

    QTest::newRow("first") << u"1"_s << 0 << QString();
    QTest::newRow("last") << u"8"_s << 7 << QString();
    QTest::newRow("empty") << QString() << 0 << u"1"_s;
    QTest::newRow("zero") << u"0"_s << 0 << u"1"_s;
    // Past the last column the field is held there: "9" searches column 7 and is corrected to "8".
    QTest::newRow("beyond the last") << u"9"_s << 7 << u"8"_s;
    QTest::newRow("leading digits only") << u"3x5"_s << 2 << QString();
    QTest::newRow("leading zeros") << u"007"_s << 6 << QString();
    QTest::newRow("no leading digit") << u"x3"_s << 0 << u"1"_s;
    // A number far too large for an int is still held at the last column, as "8", not wrapped to
    // some other value.
    QTest::newRow("far too long") << u"99999999999999999999999"_s << 7 << u"8"_s;
    // A digit from outside ASCII counts as no digit, so the text is treated as empty: column 0,
    // corrected to "1".
    QTest::newRow("not ASCII digits") << u"٣"_s << 0 << u"1"_s;
}

void ClientColumnRuleTest::readsTheField()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QString, corrected);
    QCOMPARE(ClientColumnRule::searchColumn(text), column);
    const std::optional<QString> made = ClientColumnRule::corrected(text);
    // A correction is offered exactly when the row names one; rows with an empty expected text
    // must yield no value at all.
    QCOMPARE(made.has_value(), !corrected.isEmpty());
    if (made)
        QCOMPARE(*made, corrected);
}

void ClientColumnRuleTest::steps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("stepped");

    QTest::newRow("up") << u"3"_s << 1 << u"4"_s;
    QTest::newRow("down") << u"3"_s << -1 << u"2"_s;
    QTest::newRow("up at the last") << u"8"_s << 1 << u"8"_s;
    QTest::newRow("down at the first") << u"1"_s << -1 << u"1"_s;
    QTest::newRow("up from empty") << QString() << 1 << u"1"_s;
    // Stepping down from 50 ends on the last column, 8, not on 49.
    QTest::newRow("down from far beyond") << u"50"_s << -1 << u"8"_s;
    // Only the leading "2" is read, so one step up gives "3" and the letters are gone.
    QTest::newRow("trailing text dropped") << u"2abc"_s << 1 << u"3"_s;
}

void ClientColumnRuleTest::steps()
{
    QFETCH(QString, text);
    QFETCH(int, delta);
    QFETCH(QString, stepped);
    QCOMPARE(ClientColumnRule::stepped(text, delta), stepped);
}

QTEST_GUILESS_MAIN(ClientColumnRuleTest)
#include "tst_client_column_rule.moc"
