// Feeds arbitrary bytes to the pick-list reader as data/genre.txt: every line comes back
// exactly, whatever ends it.
#include "store/code_page.h"
#include "store/pick_list_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        CodePage::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList lines = PickListFile::parse(text);

    // Joined with CR LF the lines give the text with every line end made CR LF, less a
    // last line end.
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    if (normal.endsWith(u'\n'))
        normal.chop(1);
    QString joined = lines.join(u'\n');
    if (lines.isEmpty() != text.isEmpty() || joined != normal)
        std::abort();
    for (const QString& line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n'))
            std::abort();
    }
    return 0;
}
