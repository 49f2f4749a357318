#include "store/pick_list_file.h"

#include "store/code_page.h"

#include <QFile>

namespace PickListFile {

QStringList load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = CodePage::decode(file.readAll());

    // A line ends with CR LF, LF or a lone CR; the last line needs no ending.
    QStringList lines;
    const QStringView all(text);
    qsizetype begin = 0;
    qsizetype i = 0;
    while (i < all.size()) {
        const QChar c = all[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append(all.sliced(begin, i - begin).toString());
        i += (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n') ? 2 : 1;
        begin = i;
    }
    if (begin < all.size())
        lines.append(all.sliced(begin).toString());
    return lines;
}

} // namespace PickListFile
