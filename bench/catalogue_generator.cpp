/*
 * Builds a seeded, repeatable catalogue of media records and saves it as a catalogue file. A
 * Generator wraps one Mersenne Twister and draws numbers, list picks, word phrases, dates, phone
 * numbers and notes from it. generate fills each record's fields in a fixed order from that one
 * stream, so the same seed and count give the same records. write makes the data folder and hands
 * the records to CatalogueFile::save by index.
 */
#include "catalogue_generator.h"

#include "store/catalogue_file.h"
#include "store/program_folder.h"

#include <QDir>
#include <QStringList>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Built once on the first call and then shared; phrases draw their words from it, each word with
// equal chance.
const QStringList& words()
{
    static const QStringList list{
        u"léto"_s,          u"řeka"_s,       u"dům"_s,       u"noc"_s,
        u"cesta"_s,         u"příběh"_s,     u"srdce"_s,     u"hvězda"_s,
        u"město"_s,         u"zahrada"_s,    u"čas"_s,       u"láska"_s,
        u"válka"_s,         u"moře"_s,       u"žena"_s,      u"muž"_s,
        u"dítě"_s,          u"pohádka"_s,    u"tajemství"_s, u"král"_s,
        u"princezna"_s,     u"drak"_s,       u"okno"_s,      u"vítr"_s,
        u"sníh"_s,          u"oheň"_s,       u"zlatý"_s,     u"starý"_s,
        u"nový"_s,          u"tichý"_s,      u"černý"_s,     u"bílý"_s,
        u"poslední"_s,      u"první"_s,      u"ztracený"_s,  u"velký"_s,
        u"malý"_s,          u"krásný"_s,     u"divoký"_s,    u"šťastný"_s,
        u"Praha"_s,         u"Brno"_s,       u"Vltava"_s,    u"Šumava"_s,
        u"Krkonoše"_s,      u"hudba"_s,      u"píseň"_s,     u"tanec"_s,
        u"dobrodružství"_s, u"návrat"_s,     u"útěk"_s,      u"sen"_s,
        u"naděje"_s,        u"přátelství"_s, u"vzpomínky"_s, u"rodina"_s,
        u"vesnice"_s,       u"hory"_s,       u"podzim"_s,    u"zima"_s,
        u"jaro"_s,          u"večer"_s,      u"ráno"_s,      u"světlo"_s,
        u"stín"_s,          u"zrcadlo"_s,    u"kouzelný"_s,  u"statečný"_s,
        u"zapomenutý"_s,    u"podivný"_s,    u"veselý"_s,    u"smutný"_s,
        u"dědeček"_s,       u"babička"_s,    u"učitel"_s,    u"lékař"_s,
        u"vlak"_s,          u"loď"_s,        u"most"_s,      u"les"_s,
        u"hrad"_s,          u"zámek"_s,      u"Morava"_s,    u"Olomouc"_s,
        u"Plzeň"_s,         u"a"_s,          u"v"_s,         u"na"_s,
        u"pod"_s,           u"za"_s,         u"mezi"_s,      u"bez"_s,
        u"pro"_s,           u"se"_s,         u"o"_s,
    };
    return list;
}

const QStringList Media{u"DVD"_s, u"CD"_s, u"Blu-ray"_s, u"VHS"_s, u"DVD-R"_s, u"CD-R"_s};
const QStringList Formats{u"PAL"_s, u"MP3"_s, u"DivX"_s, u"Audio CD"_s, u"16:9"_s, u"4:3"_s};
const QStringList Genres{u"Komedie"_s,  u"Drama"_s, u"Dokument"_s, u"Pohádka"_s,
                         u"Thriller"_s, u"Hudba"_s, u"Sci-fi"_s,   u"Western"_s};
const QStringList Languages{u"čeština"_s, u"angličtina"_s, u"němčina"_s, u"slovenština"_s};
const QStringList Qualities{u"výborná"_s, u"dobrá"_s, u"průměrná"_s};
const QStringList Clients{u"Novák Jan"_s,  u"Svobodová Marie"_s, u"Dvořák Petr"_s,
                          u"Černá Jana"_s, u"Procházka Tomáš"_s, u"Kučerová Eva"_s};

class Generator
{
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Both bounds are inclusive, so number(1, 3) gives 1, 2 or 3; all lasting state lives in the
    // engine.
    int number(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    const QString& pick(const QStringList& list)
    {
        // The list must not be empty, since an empty one would ask for number(0, -1).
        return list[number(0, static_cast<int>(list.size()) - 1)];
    }

    // Joins a random count of words, from low to high, with spaces and capitalises the first
    // letter. With low 0, as for albums, the count can be 0 and the text empty, which is why the
    // isEmpty check comes before text[0].
    QString phrase(int low, int high)
    {
        QStringList parts;
        const int count = number(low, high);
        for (int i = 0; i < count; ++i)
            parts.append(pick(words()));
        QString text = parts.join(u' ');
        if (!text.isEmpty())
            text[0] = text[0].toUpper();
        return text;
    }

    // Days stop at 28 so every month gives a valid date; the year is always 2006.
    QString date() { return u"%1.%2.2006"_s.arg(number(1, 28)).arg(number(1, 12)); }
    QString phone()
    {
        return u"%1 %2 %3"_s.arg(number(601, 777)).arg(number(100, 999)).arg(number(100, 999));
    }

    // Two to five sentences of 5 to 10 words each; about one note in ten joins them with CR LF
    // instead of a space.
    QString note()
    {
        QStringList sentences;
        const int count = number(2, 5);
        for (int i = 0; i < count; ++i)
            sentences.append(phrase(5, 10) + u'.');
        // Some notes were typed over several lines.
        return sentences.join(number(0, 9) == 0 ? u"\r\n"_s : u" "_s);
    }

private:
    // Every draw advances this engine, so the order of calls decides every later value.
    std::mt19937 m_random;
};

} // namespace

namespace BenchCatalogue {

// Titles are numbered 1 to count in order. Changing the order or number of draws for any field
// shifts every later value and so changes the whole catalogue for the same seed.
std::vector<MediaRecord> generate(int count, unsigned seed)
{
    Generator random(seed);
    std::vector<MediaRecord> records;
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        MediaRecord record;
        record.set(MediaField::number, QString::number(i + 1));
        record.set(MediaField::medium, random.pick(Media));
        record.set(MediaField::format, random.pick(Formats));
        record.set(MediaField::title, random.phrase(2, 5));
        record.set(MediaField::genre, random.pick(Genres));
        record.set(MediaField::album, random.phrase(0, 3));
        record.set(MediaField::mediaCount, QString::number(random.number(1, 3)));
        record.set(MediaField::year, QString::number(random.number(1950, 2006)));
        record.set(MediaField::language, random.pick(Languages));
        record.set(MediaField::length, QString::number(random.number(60, 180)));
        record.set(MediaField::subtitles, QString::number(random.number(0, 1)));
        record.set(MediaField::quality, random.pick(Qualities));
        // One draw out of 20 decides lending: 0 lends only, 1 lends and reserves, 2 reserves only,
        // and 3 to 19 neither, so about 10% of titles are lent, 10% reserved and 5% both.
        const int state = random.number(0, 19);
        if (state < 2) {
            record.set(MediaField::lentDate, random.date());
            record.set(MediaField::lentUntil, u"14 dní"_s);
            record.set(MediaField::lentClientId, QString::number(random.number(1, 500)));
            record.set(MediaField::lentTo, random.pick(Clients));
            record.set(MediaField::lentContact, random.phone());
        }
        if (state == 1 || state == 2) {
            record.set(MediaField::reservedDate, random.date());
            record.set(MediaField::reservedClientId, QString::number(random.number(1, 500)));
            record.set(MediaField::reservedFor, random.pick(Clients));
            record.set(MediaField::reservedContact, random.phone());
        }
        record.set(MediaField::note, random.note());
        records.push_back(std::move(record));
    }
    return records;
}

bool write(const QString& programFolder, const std::vector<MediaRecord>& records)
{
    const ProgramFolder folder(programFolder);
    // mkpath also succeeds when the folder already exists; a false return stops before any file is
    // written.
    if (!QDir().mkpath(folder.dataFolder()))
        return false;
    // save takes the count and reaches each record by index through the lambda; the answer is its
    // result's ok().
    return CatalogueFile::save(folder.catalogueFile(), static_cast<qsizetype>(records.size()),
                               [&records](qsizetype i) -> const TextRecord& {
                                   return records[static_cast<size_t>(i)];
                               })
        .ok();
}

} // namespace BenchCatalogue
