#include "store/pick_list_file.h"

#include "store/bounded_read.h"
#include "store/code_page.h"

namespace PickListFile {

QStringList load(const QString& path)
{
    const BoundedRead::Result read = BoundedRead::readFile(path, BoundedRead::SmallFileCap);
    if (!read.ok())
        return {};
    return parse(CodePage::decode(read.bytes));
}

QStringList parse(QStringView all)
{
    // A line ends with CR LF, LF or a lone CR; the last line needs no ending.
    QStringList lines;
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
