#pragma once

#include <QLocale>
#include <QStringView>
#include <string_view>
#include <vector>

struct UCollator;

// The locale's collation straight from ICU, set up as QCollator sets up its default (on
// Linux Qt's collator is ICU's): a sort key is plain bytes written where the caller keeps
// them, with no allocation and no object of its own. A catalogue's first sort on a text
// column makes tens of thousands of keys at once, on several threads. In the C locale, as
// with QCollator, a text's key is its UTF-8.
class SortCollator final
{
public:
    explicit SortCollator(const QLocale& locale);
    // A copy works on its own, e.g. on another thread; one collator is not to be shared.
    SortCollator(const SortCollator& other);
    SortCollator(SortCollator&& other) noexcept;
    SortCollator& operator=(SortCollator other) noexcept;
    ~SortCollator();

    // Appends the key of text to keys and returns its size (never 0).
    quint32 appendKey(QStringView text, std::vector<char>& keys) const;
    // Negative, zero or positive as the text of key a sorts before, with or after b's.
    static int compareKeys(std::string_view a, std::string_view b) { return a.compare(b); }

private:
    UCollator* m_collator = nullptr; // null in the C locale
};
