#pragma once

#include "store/media_record.h"

#include <QStringView>
#include <initializer_list>
#include <utility>

// Titles for tests: only the fields a case is about are filled, the rest stay empty.
namespace TestRecords {

inline MediaRecord title(std::initializer_list<std::pair<MediaField, QStringView>> values)
{
    MediaRecord record;
    for (const auto& [field, value] : values)
        record.set(field, value);
    return record;
}

inline MediaRecord title(QStringView number, QStringView name)
{
    return title({{MediaField::number, number}, {MediaField::title, name}});
}

} // namespace TestRecords
