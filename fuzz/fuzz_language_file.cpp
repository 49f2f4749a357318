// Feeds arbitrary bytes to the language file parser as if they were lang.abc.
#include "lang/language_file.h"
#include "store/code_page.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        CodePage::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    LanguageFile::Error error;
    if (const std::optional<LanguageFile> file =
            LanguageFile::parse(text, QStringLiteral("lang.abc"), &error)) {
        // Every key must answer without trouble.
        (void)file->text(0);
        (void)file->text(42);
    } else {
        (void)error.message();
    }
    return 0;
}
