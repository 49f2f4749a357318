#pragma once

#include "store/media_record.h"

#include <QString>

// What a row of the title list shows besides its texts: face, fore colour and icon.
struct RowMarks
{
    bool bold = false;
    quint32 foreground = 0xFFFFFF; // 0xRRGGBB
    QString iconKey = QStringLiteral("box1");

    friend bool operator==(const RowMarks&, const RowMarks&) = default;
};

RowMarks marksFor(TitleStatus status);
