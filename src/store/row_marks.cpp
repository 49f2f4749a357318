/*
 * Maps a title's status to its row's face, colour and icon; Free gets the struct's defaults.
 */
#include "store/row_marks.h"

RowMarks marksFor(TitleStatus status)
{
    switch (status) {
    case TitleStatus::Lent:
        return {true, 0xFFFF00, QStringLiteral("box2")};
    case TitleStatus::Reserved:
        return {true, 0xC0C0FF, QStringLiteral("box1")};
    case TitleStatus::Free:
        break;
    }
    return {false, 0xFFFFFF, QStringLiteral("box1")};
}
