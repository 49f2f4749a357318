#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types text character by character, the way the keyboard delivers it; QTest::keyClicks
// cannot carry characters beyond Latin-1.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        const Qt::Key key = ch.isDigit() ? Qt::Key(Qt::Key_0 + ch.digitValue())
                            : ch.isLetter() && ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode())
                                                                  : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
    }
}
