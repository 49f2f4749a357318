#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>

// Keeps a second program off a data folder: two programs over one catalogue would each
// save over the other's changes. The lock is a file in the data folder, held while the
// program runs.
//
// A lock left behind by a program that ended without releasing it is taken over: on this
// computer QLockFile sees that its process is gone (or the computer was restarted); a lock
// from another computer, where the process cannot be asked, counts as left behind once the
// program that holds it has not refreshed it for staleAfter().
class DataFolderLock final
{
public:
    enum class State
    {
        Unlocked,      // not tried yet
        Locked,        // ours
        HeldByAnother, // another program has it: holder() says which
        ReadOnly,      // the folder cannot be written, so no program can change it
        Failed,        // the lock file could not be made for another reason
    };

    struct Holder
    {
        qint64 processId = 0;
        QString hostName;
        QString programName;
    };

    explicit DataFolderLock(const QString& dataRoot);
    ~DataFolderLock(); // releases the lock when held

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static QString fileName() { return QStringLiteral("tavrino.lock"); }
    QString path() const { return m_path; }

    State acquire();
    State state() const { return m_state; }
    // Who holds the lock, after acquire() answered HeldByAnother.
    const Holder& holder() const { return m_holder; }

    // A holder that has not refreshed the lock for this long, on another computer, is gone.
    static constexpr std::chrono::minutes DefaultStaleAfter{15};
    static constexpr std::chrono::minutes RefreshEvery{1};
    void setStaleAfter(std::chrono::milliseconds age) { m_staleAfter = age; }
    std::chrono::milliseconds staleAfter() const { return m_staleAfter; }
    // Marks the held lock as alive now; the program calls it every RefreshEvery.
    bool refresh();

private:
    bool heldFromAnotherComputerAndStale() const;

    QString m_path;
    QLockFile m_lock;
    State m_state = State::Unlocked;
    Holder m_holder;
    std::chrono::milliseconds m_staleAfter = DefaultStaleAfter;
};
