/*
 * Words the stored error in the user's language through FileMessages.
 */
#include "store/file_result.h"

#include "lang/message_texts.h"
#include "store/file_messages.h"

QString FileResult::reason() const
{
    return FileMessages::reason(m_error, MessageTexts());
}
