#include "reports/preview_markup.h"
#include "reports/report_page.h"
#include "reports/report_tables.h"
#include "reports/report_texts.h"
#include "store/media_record.h"

#include <QTest>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString repeated(QStringView piece, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

class PreviewMarkupTest final : public QObject
{
    Q_OBJECT

private slots:
    void reportPagesPassUnchanged();
    void bounds_data();
    void bounds();
    void deepNestingEndsFlat();
};

void PreviewMarkupTest::reportPagesPassUnchanged()
{
    const ReportTexts texts = ReportTexts::builtIn();
    std::vector<MediaRecord> titles(3);
    for (int i = 0; i < 3; ++i) {
        titles[static_cast<size_t>(i)].set(MediaField::number, QString::number(i + 1));
        titles[static_cast<size_t>(i)].set(MediaField::title, u"Kůň & <b>tučný</b>"_s);
        // A long note of ordinary words, a table of its own and a long web address.
        titles[static_cast<size_t>(i)].set(
            MediaField::note, repeated(u"slovo ", 3000) +
                                  u"<table><tr><td><ul><li>x</ul></td></tr></table>"_s +
                                  u"https://example.org/"_s + QString(900, u'a'));
    }
    const auto titleAt = [&titles](qsizetype i) -> const TextRecord& {
        return titles[static_cast<size_t>(i)];
    };
    for (const QString& body :
         {Reports::titleListBody(texts, 3, titleAt), Reports::detailedListBody(texts, 3, titleAt),
          Reports::titleDetailWithLendingSheet(texts, titles[0])}) {
        const QString page = Reports::reportPage(Reports::PageKind::Print, u"Seznam"_s, body);
        QCOMPARE(Reports::boundedMarkup(page), page);
    }
}

void PreviewMarkupTest::bounds_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("bounded"); // with nesting 2 and words of 5
    const QString ellipsis(QChar(0x2026));

    QTest::newRow("tables within the bound")
        << u"<table><tr><td><TABLE><TR><TD>x</TD></TR></TABLE></td></tr></table>"_s
        << u"<table><tr><td><TABLE><TR><TD>x</TD></TR></TABLE></td></tr></table>"_s;
    QTest::newRow("third table dropped with its rows and cells")
        << u"<table><tr><td><table><tr><td><table border=1><tr><td>x</td></tr></table>y</td>"
           u"</tr></table></td></tr></table>"_s
        << u"<table><tr><td><table><tr><td>xy</td></tr></table></td></tr></table>"_s;
    QTest::newRow("lists and divisions count together")
        << u"<div><ul><li>a<ol><li>b</ol></ul></div>"_s << u"<div><ul><li>ab</ul></div>"_s;
    QTest::newRow("unclosed containers end with the one around them")
        << u"<div><div><div>a</div>b</div>c</div>d"_s << u"<div><div>ab</div>c</div>d"_s;
    QTest::newRow("stray end tags stay") << u"</table></ul>x"_s << u"</table></ul>x"_s;
    QTest::newRow("long word cut") << u"abcdefghij klm"_s << u"abcde"_s + ellipsis + u" klm"_s;
    QTest::newRow("entity is one character")
        << u"&amp;&amp;&amp;&amp;&amp;&amp;"_s << u"&amp;&amp;&amp;&amp;&amp;"_s + ellipsis;
    QTest::newRow("inline tags do not end a word")
        << u"abc<b>def</b>gh"_s << u"abc<b>de"_s + ellipsis + u"</b>"_s;
    QTest::newRow("line ends end a word") << u"abcde<br>fghij"_s << u"abcde<br>fghij"_s;
    QTest::newRow("hyphen ends a word") << u"abcde-fghij"_s << u"abcde-fghij"_s;
    QTest::newRow("attributes and styles untouched")
        << u"<a href=\"xxxxxxxxxxxxxxxx\">x</a><style>p{font-family:xxxxxxxxxxxx}</style>"_s
        << u"<a href=\"xxxxxxxxxxxxxxxx\">x</a><style>p{font-family:xxxxxxxxxxxx}</style>"_s;
    QTest::newRow("comments untouched") << u"<!-- <table><table><table> xxxxxxxxxxxx -->"_s
                                        << u"<!-- <table><table><table> xxxxxxxxxxxx -->"_s;
    QTest::newRow("less-than as text") << u"a < b <1xxxxxx"_s << u"a < b <1xxx"_s + ellipsis;
}

void PreviewMarkupTest::bounds()
{
    QFETCH(QString, html);
    QFETCH(QString, bounded);
    Reports::MarkupBounds bounds;
    bounds.maxNesting = 2;
    bounds.maxWordLength = 5;
    QCOMPARE(Reports::boundedMarkup(html, bounds), bounded);
}

void PreviewMarkupTest::deepNestingEndsFlat()
{
    const QString html = repeated(u"<table><tr><td>", 10000) + u"x"_s +
                         repeated(u"</td></tr></table>", 10000) + u"<table><tr><td>y"_s;
    const QString bounded = Reports::boundedMarkup(html);
    // Eight levels kept, and a table after them starts at the top again.
    QCOMPARE(bounded, repeated(u"<table><tr><td>", 8) + u"x"_s +
                          repeated(u"</td></tr></table>", 8) + u"<table><tr><td>y"_s);
}

QTEST_MAIN(PreviewMarkupTest)
#include "tst_preview_markup.moc"
