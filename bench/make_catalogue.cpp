// Writes a generated catalogue of COUNT titles into FOLDER/data/medias.tvd, for timing the
// program itself: make_catalogue FOLDER COUNT
#include "catalogue_generator.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool isNumber = false;
    const int count = arguments.size() == 3 ? arguments[2].toInt(&isNumber) : -1;
    if (!isNumber || count < 0 || count > MediaRecord::MaxTitles) {
        std::fprintf(stderr, "usage: make_catalogue FOLDER COUNT (0 to %d)\n",
                     MediaRecord::MaxTitles);
        return 2;
    }
    return BenchCatalogue::write(arguments[1], BenchCatalogue::generate(count)) ? 0 : 1;
}
