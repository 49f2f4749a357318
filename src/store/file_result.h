#pragma once

#include <QString>

// Outcome of writing a file: either fine, or the reason in words the user can act on.
class FileResult
{
public:
    static FileResult success() { return FileResult(); }
    static FileResult failure(const QString& path, const QString& reason)
    {
        FileResult result;
        result.m_ok = false;
        result.m_path = path;
        result.m_reason = reason;
        return result;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    bool m_ok = true;
    QString m_path;
    QString m_reason;
};
