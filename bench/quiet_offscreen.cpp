/*
 * Drops the offscreen platform's warnings that begin with one fixed text, and picks that platform
 * only when none is set.
 */
#include "quiet_offscreen.h"

#include <QString>
#include <QtGlobal>

namespace {

void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(u"This plugin does not support"))
        return;
    // Every other message goes to Qt's default output.
    qt_message_output(type, context, message);
}

} // namespace

void useQuietOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropOffscreenNotes);
}
