#pragma once

#include "store/row_marks.h"
#include "store/text_record.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class SortKeyCache;

// Records in the order a list shows them, each with its marks. The list keeps itself sorted
// by one column at a time, compared as text in the user's collation (never as numbers, so
// "10" comes before "9"); an added row goes to its sorted place, a changed row stays where
// it is until the next sort. A search cursor walks the shown order from the last match on.
//
// Views follow it through its signals, which mirror a model's begin/end notifications.
class RecordList : public QObject
{
    Q_OBJECT

public:
    struct Row
    {
        TextRecord record;
        RowMarks marks;
    };

    explicit RecordList(int columnCount, QObject* parent = nullptr);
    ~RecordList() override;

    int columnCount() const { return m_columnCount; }
    int count() const { return static_cast<int>(m_rows.size()); }
    const TextRecord& record(int row) const { return m_rows[static_cast<size_t>(row)].record; }
    const RowMarks& marks(int row) const { return m_rows[static_cast<size_t>(row)].marks; }
    bool isValidRow(int row) const { return row >= 0 && row < count(); }
    const std::vector<Row>& rows() const { return m_rows; }
    // The 1-based position a user counts rows by; 0 for no row.
    static int position(int row) { return row < 0 ? 0 : row + 1; }
    // A row's id stays with it through sorts and changes until the list is replaced, and
    // comes back with a row that a step put back.
    quint32 idOf(int row) const { return m_ids[static_cast<size_t>(row)]; }
    // The row of that id, or -1 when it is not in the list.
    int rowOf(quint32 id) const;

    // --- Steps that can be taken back ---------------------------------------------------
    // What the operations between beginStep() and endStep() changed: the rows changed in
    // place (before and after), and the rows added, by id. The list's counters are kept
    // before and after. Nothing else is kept, so a step over one row stays small.
    struct Step
    {
        struct Version
        {
            quint32 id = 0;
            Row before;
            Row after;
        };
        std::vector<Version> changed;
        std::vector<quint32> addedIds;
        std::vector<Row> added; // the added rows as they were at the end of the step
        std::vector<int> countersBefore;
        std::vector<int> countersAfter;

        bool isEmpty() const { return changed.empty() && addedIds.empty(); }
        // The row the step is about: the first one added, else the first one changed.
        std::optional<quint32> firstId() const;
    };
    void beginStep();
    Step endStep();
    // Puts the changed rows back as they were, in their places, removes the added ones and
    // sets the counters as they were before the step.
    void undoStep(const Step& step);
    // Adds the rows again, at their sorted places in the current sort, changes the others
    // again and sets the counters as they were after the step.
    void redoStep(const Step& step);

    // --- Sorting ------------------------------------------------------------------------
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // Each column remembers the direction it was last sorted in; ascending at first.
    Qt::SortOrder direction(int column) const;
    // A click on a column header: the sort column's direction flips, any other column sorts
    // in the direction it had when last used.
    void sortByHeader(int column);
    // Sorts stably by the column in that order and makes it the sort column.
    void sort(int column, Qt::SortOrder order);

    // --- Search -------------------------------------------------------------------------
    // The 1-based position of the last match; 0 when the next search starts at the top.
    int searchPosition() const { return m_searchPosition; }
    void resetSearch() { m_searchPosition = 0; }
    // The next row, after the last match, whose text in the column contains the text, both
    // lower-cased and with no other folding (accents and blanks count). The search does not
    // wrap within one run: when no row after the last match matches, nothing is found and
    // the run after it starts at the top.
    std::optional<int> findNext(int column, QStringView text);

    // --- Modified flag ------------------------------------------------------------------
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

signals:
    void aboutToReset();
    void wasReset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void aboutToReorder();
    // newRowOf[oldRow]: where each row went.
    void reordered(const std::vector<int>& newRowOf);
    void modifiedChanged(bool modified);
    // Every row was replaced (a file read anew): row ids start again.
    void rowsReplaced();

protected:
    // Replaces every row at once and places them in the current sort order, or leaves them
    // in the order given (a copy of an earlier state, taken back).
    enum class Placing
    {
        Sorted,
        AsGiven
    };
    void replaceRows(std::vector<Row> rows, Placing placing = Placing::Sorted);
    // Adds a row at its sorted place, after the rows that sort equal; returns its row. A
    // row put back by a step keeps its former id.
    int insertSorted(Row row, std::optional<quint32> id = std::nullopt);
    // Adds many rows at once, each where insertSorted() would put it, those that sort equal
    // in the order given; views are told of a reset. ids, when given, one for each row.
    void insertManySorted(std::vector<Row> rows, const std::vector<quint32>& ids = {});
    void replaceRecord(int row, TextRecord record);
    void replaceMarks(int row, const RowMarks& marks);
    // Removes the rows of those ids; the other rows keep their order and ids.
    void removeIds(const std::vector<quint32>& ids);

    // What a step keeps of the list besides its rows (TitleList: the title counter and the
    // lent counter), and setting it back.
    virtual std::vector<int> counters() const { return {}; }
    virtual void restoreCounters(const std::vector<int>& counters) { Q_UNUSED(counters); }

private:
    // Notes the row before its first change within the step being recorded.
    void noteChange(int row);
    // Old rows in their new order: a stable sort of the shown order.
    std::vector<int> sortedOrder(int column, Qt::SortOrder order);
    bool sortPackedDigits(std::vector<int>& rows, int column, bool ascending,
                          std::vector<std::pair<quint64, int>>& keyed) const;
    void arrange(const std::vector<int>& order);
    QStringView cell(quint32 id, int column) const;

    int m_columnCount;
    std::vector<Row> m_rows;
    std::vector<quint32> m_ids; // m_ids[row]: the row's id, stable through sorts
    std::vector<int> m_rowOfId; // the inverse
    quint32 m_nextId = 0;
    std::unique_ptr<SortKeyCache> m_keys;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<Qt::SortOrder> m_directions;
    int m_searchPosition = 0;
    bool m_modified = false;
    // The step being recorded: the rows before their first change, the ids added.
    struct Recording
    {
        std::vector<Step::Version> changed;
        std::vector<int> changedIndexOfId; // -1: not changed yet
        std::vector<quint32> addedIds;
        std::vector<int> countersBefore;
    };
    std::unique_ptr<Recording> m_recording;
};
