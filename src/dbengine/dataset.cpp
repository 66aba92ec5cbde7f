/*
 * Holds the rows of one SQLite statement and lets callers walk, read and change them; Field reads
 * and writes one column of the current row through its Dataset. open() prepares a limited first
 * batch ordered with a key tie-breaker when the statement's order clause can be split off;
 * otherwise it prepares the statement whole. Later batches are statements of their own that start
 * after the last fetched row's order values. A Shape of columns, table, key and store statements
 * is cached on each prepared statement. edit() or append() copies a row into pending_, assign()
 * converts values into it, and post() writes it with RETURNING so that the held row matches the
 * table.
 */
#include "dbengine/dataset.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

#include "dbengine/error.h"
#include "dbengine/paging.h"
#include "dbengine/statement.h"

namespace klw::db {

namespace {

// Rows the first statement of a result reads: a search grid's screenful and a little more.
// A filter that few rows pass costs a scan of the order in proportion to it, so it is kept
// small; a grid scrolling on asks for its own batches.
constexpr int kBatch = 24;

// The first batch of a statement that may be read on in batches: its order, ties broken
// by the row's key.
QString firstPage(const OrderClause& clause)
{
    // Each order term is written as the statement wrote it; e.g. "select * from t" with "name
    // desc" becomes "select * from t order by name desc, rowid limit 24".
    QStringList terms;
    for (qsizetype i = 0; i < clause.columns.size(); ++i)
        terms << clause.written[i] + (clause.descending[i] ? QStringLiteral(" desc") : QString());
    // The rowid tie-breaker gives every row one fixed place in the order, so a batch can start
    // strictly after the previous batch's last row.
    terms << QStringLiteral("rowid");
    return clause.before + QStringLiteral(" order by ") + terms.join(QStringLiteral(", ")) +
           QStringLiteral(" limit %1").arg(kBatch);
}

// Every failure raised by this class itself carries SQLITE_ERROR as its code.
[[noreturn]] void fail(const QString& message)
{
    throw Error(message, SQLITE_ERROR);
}

// Doubles each embedded quote before wrapping the name, so a"b becomes "a""b" and stays one
// identifier in the generated SQL.
QString quotedName(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString fromUtf8OrEmpty(const char* text)
{
    // SQLite returns null for the table and origin names of expression columns; these become empty
    // strings, which later code reads as "not stored".
    return text ? QString::fromUtf8(text) : QString();
}

}  // namespace

// ---- Field

const QString& Field::name() const
{
    // Every Field accessor goes through currentValue(), so while a row is pending a Field reads
    // the pending values and not the held row.
    return dataset_->columnName(column_);
}

bool Field::isNull() const
{
    // A SQL NULL is held as an invalid QVariant.
    return !dataset_->currentValue(column_).isValid();
}

QString Field::asString() const
{
    return toText(dataset_->currentValue(column_), dataset_->columnType(column_));
}

int Field::asInteger() const
{
    return toInteger(dataset_->currentValue(column_), dataset_->columnType(column_));
}

QDateTime Field::asDateTime() const
{
    return toDateTime(dataset_->currentValue(column_), dataset_->columnType(column_));
}

void Field::setAsString(const QString& text)
{
    // The converter is given the column's declared type, so the same setter can produce different
    // stored values for different columns.
    dataset_->assign(column_, [&](ColumnType type) { return fromText(text, type); });
}

void Field::setAsInteger(int value)
{
    dataset_->assign(column_, [&](ColumnType type) { return fromInteger(value, type); });
}

void Field::setAsDateTime(const QDateTime& value)
{
    dataset_->assign(column_, [&](ColumnType type) { return fromDateTime(value, type); });
}

void Field::clear()
{
    // An invalid QVariant is what the dataset stores and binds as NULL.
    dataset_->assign(column_, [](ColumnType) { return QVariant(); });
}

// ---- Dataset: running statements

Dataset::Dataset(Connection& connection, QObject* parent) : QObject(parent), connection_(connection) {}

Dataset::~Dataset() = default;

void Dataset::open(const QString& sql)
{
    // Closing first drops any pending row and resets fetching, so nothing from the previous result
    // survives into the new one.
    close();
    sql_ = sql;
    // A statement in its order ties broken by the row's key can be read on in batches.
    // That is tried first, as the first batch; a result without a key of one table is then
    // read whole by the statement as it stands.
    const std::optional<OrderClause> clause = splitOrderClause(sql);
    std::optional<Connection::Cached> stmt;
    if (clause) {
        // A first-page statement that fails to prepare (its order terms may not suit the rewrite)
        // is ignored, and the plain statement is used instead.
        try {
            stmt.emplace(connection_.prepare(firstPage(*clause)));
        } catch (const Error&) {}
    }
    const bool firstPageRuns = stmt.has_value();
    if (!stmt)
        stmt.emplace(connection_.prepare(sql));
    // The returned reference is copied into columns_, which also covers the case where shapeOf
    // reused a cached Shape without touching columns_.
    columns_ = shapeOf(**stmt, (*stmt).note());
    state_ = State::Browse;
    // Paging is planned only when the limited statement is the one actually running; otherwise
    // later batches would have no matching first batch.
    planPaging(firstPageRuns ? clause : std::nullopt);
    // The first-page statement has a limit, so without a usable key the whole result must come
    // from the unlimited statement.
    if (firstPageRuns && pageKey_ < 0) {
        stmt.reset();
        stmt.emplace(connection_.prepare(sql));
    }
    more_ = true;
    try {
        // A paged first batch stops at kBatch rows; a whole read steps until the statement is
        // done.
        fetchBatch(kBatch, stmt->get());
    } catch (...) {
        // On a failed first batch the result is left Closed and empty, and no resultChanged is
        // emitted before the error propagates.
        stmt.reset();
        state_ = State::Closed;
        columns_.clear();
        rows_.clear();
        table_.clear();
        keyColumn_ = -1;
        endFetching();
        throw;
    }
    // The statement is released before returning, so no read stays open between calls.
    stmt.reset();
    setCursor(rows_.empty() ? -1 : 0, true, rows_.empty());
    emit resultChanged();
}

void Dataset::close()
{
    if (state_ == State::Closed)
        return;
    dropPending();
    endFetching();
    state_ = State::Closed;
    columns_.clear();
    rows_.clear();
    table_.clear();
    keyColumn_ = -1;
    setCursor(-1, true, true);
    emit resultChanged();
}

void Dataset::execute(const QString& sql)
{
    close();
    sql_ = sql;
    PreparedStatement stmt(connection_.handle(), sql);
    // Only a statement that may write asks the connection to check the file first; a read-only
    // statement just runs.
    if (!sqlite3_stmt_readonly(stmt.get()))
        connection_.checkFileUnchanged();
    // Stepping to completion runs the whole statement; any rows it yields are discarded.
    while (stmt.step()) {}
}

// ---- Dataset: fetching

// The columns of a prepared statement, and its table and key; learnt once per statement.
struct Dataset::Shape {
    std::vector<Column> columns;
    bool hasKey = false;
    QString table;
    int key = -1;
    // SQLite's reprepare count at the time the Shape was built; a different count means the schema
    // changed and the Shape is rebuilt.
    int reprepared = 0;
    QHash<QString, int> index;  // column by its name in upper case; the first of equal names
    // What the statements that store a row name, made once for every result of the
    // statement: each column's name in its table, quoted (empty for an expression), and the
    // list of those columns with their places in a row.
    QStringList quoted;
    // The quoted stored columns joined by commas, e.g. "id","name" when columns 0 and 1 come from
    // the table and column 2 is an expression; storedPlaces is then {0,1}.
    QString stored;
    QVector<int> storedPlaces;
    // The last insert statement made, for the columns it assigns: a save assigns the same
    // columns every time.
    QVector<bool> insertAssigned;
    // The cached INSERT is reused only while insertAssigned equals the current assigned_ mask.
    QString insertStatement;
};

const std::vector<Dataset::Column>& Dataset::shapeOf(PreparedStatement& stmt, std::shared_ptr<void>& note)
{
    sqlite3_stmt* s = stmt.get();
    const int reprepared = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
    // The note lives alongside the cached statement, so every Dataset that opens the same SQL
    // shares one Shape.
    auto shape = std::static_pointer_cast<Shape>(note);
    if (!shape || shape->reprepared != reprepared) {
        shape = std::make_shared<Shape>();
        shape->reprepared = reprepared;
        const int count = sqlite3_column_count(s);
        // A statement with no result columns is refused here, before any step, so an UPDATE or
        // DELETE given to open() never runs.
        if (count == 0)
            fail(QStringLiteral("statement returns no rows to open: ") + sql_);
        shape->columns.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            shape->columns.push_back(
                {fromUtf8OrEmpty(sqlite3_column_name(s, i)), columnTypeOf(sqlite3_column_decltype(s, i)),
                 fromUtf8OrEmpty(sqlite3_column_table_name(s, i)), fromUtf8OrEmpty(sqlite3_column_origin_name(s, i))});
        }
        // Inserting from the last column to the first lets the earliest of several equal
        // upper-case names overwrite the rest in the index.
        for (int i = count - 1; i >= 0; --i)
            shape->index.insert(shape->columns[size_t(i)].name.toUpper(), i);
        QStringList stored;
        for (int i = 0; i < count; ++i) {
            const Column& c = shape->columns[size_t(i)];
            shape->quoted << (c.table.isEmpty() ? QString() : quotedName(c.origin));
            if (!c.table.isEmpty()) {
                stored << shape->quoted.last();
                shape->storedPlaces << i;
            }
        }
        shape->stored = stored.join(QLatin1Char(','));
        // columns_ must be filled before findKey, which reads it; findKey is given no reason
        // string, so a metadata error yields "no key" instead of throwing.
        columns_ = shape->columns;
        shape->hasKey = findKey(&shape->table, &shape->key, nullptr);
        note = shape;
    }
    shape_ = shape;
    return shape->columns;
}

void Dataset::planPaging(const std::optional<OrderClause>& clause)
{
    clause_.reset();
    order_.clear();
    pageKey_ = -1;
    // With no key, table_ and keyColumn_ stay unset, and requireChangeable later resolves them or
    // reports why it cannot.
    if (!shape_ || !shape_->hasKey)
        return;
    const QString& table = shape_->table;
    const int key = shape_->key;
    // The same table and key address the rows when the result is changed.
    table_ = table;
    keyColumn_ = key;
    if (!clause)
        return;
    QVector<OrderTerm> order;
    for (qsizetype i = 0; i < clause->columns.size(); ++i) {
        const int column = columnIndex(clause->columns[i]);
        // Any order term that names no result column disables paging, because its value after the
        // last row could not be read.
        if (column < 0)
            return;
        order.append({clause->written[i], column, clause->descending[i]});
    }
    clause_ = clause;
    order_ = std::move(order);
    pageKey_ = key;
}

QString Dataset::pageStatement(const QString& condition, int count) const
{
    QStringList terms;
    for (const OrderTerm& t : order_)
        terms << t.name + (t.descending ? QStringLiteral(" desc") : QString());
    // The tie-breaker is the key column under its table name; for an INTEGER PRIMARY KEY of an
    // ordinary rowid table SQLite makes this the same column as the rowid used by firstPage.
    terms << quotedName(columns_[size_t(pageKey_)].origin);
    return withCondition(*clause_, condition) + QStringLiteral("order by ") + terms.join(QStringLiteral(", ")) +
           QStringLiteral(" limit %1").arg(count);
}

int Dataset::fetchBatch(int count, PreparedStatement* prepared)
{
    if (!more_)
        return 0;
    // Read before fetching, because endFetching does not reset pageKey_, only more_.
    const bool paged = pageKey_ >= 0;
    QVector<QVariant> after;
    std::optional<Connection::Cached> own;
    // With no statement given, this is a later batch of a paged result and builds its own
    // statement.
    if (!prepared) {
        // The rows after the last one fetched, in the statement's order.
        QStringList names;
        QVector<bool> descending, isNull;
        auto add = [&](const QString& name, int column, bool desc) {
            names << name;
            descending << desc;
            after << lastFetched_[column];
            // NULL values are flagged for rowsAfter and are never bound; only valid values receive
            // a placeholder binding.
            isNull << !after.last().isValid();
        };
        for (const OrderTerm& t : std::as_const(order_))
            add(t.name, t.column, t.descending);
        add(quotedName(columns_[size_t(pageKey_)].origin), pageKey_, false);
        own.emplace(connection_.prepare(pageStatement(rowsAfter(names, descending, isNull), count)));
        prepared = own->get();
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (after[i].isValid())
                prepared->bind(int(i + 1), after[i]);
        }
    }
    PreparedStatement& stmt = *prepared;
    int came = 0;
    while (stmt.step()) {
        Row row(columnCount());
        for (int i = 0; i < columnCount(); ++i)
            row[i] = stmt.column(i);
        ++came;
        // The position is recorded before the changed-key skip, so a skipped row still advances
        // where the next batch starts.
        if (paged)
            lastFetched_ = row;
        // A row already stored or removed by this result is not held again; it still counts in
        // `came`, because `came` counts rows read from the file.
        if (keyColumn_ >= 0 && changedKeys_.contains(row[keyColumn_].toLongLong()))
            continue;
        rows_.push_back(std::move(row));
    }
    // A result that cannot be read on in batches was read whole.
    if (!paged || came < count)
        endFetching();
    return came;
}

void Dataset::endFetching()
{
    more_ = false;
    lastFetched_.clear();
    changedKeys_.clear();
}

int Dataset::fetchMore(int count)
{
    const int first = fetchedCount();
    try {
        // Skipped changed rows can leave a batch short of held rows, so the loop keeps fetching
        // until count new rows are held or the result ends.
        while (more_ && fetchedCount() - first < count)
            fetchBatch(count - (fetchedCount() - first));
    } catch (...) {
        // Rows appended before the failure stay held and are still announced, so a grid sees them
        // before the error propagates.
        endFetching();
        if (fetchedCount() > first)
            emit rowsFetched(first, fetchedCount() - 1);
        throw;
    }
    if (fetchedCount() > first)
        emit rowsFetched(first, fetchedCount() - 1);
    return fetchedCount() - first;
}

bool Dataset::fetchTo(int row)
{
    // Fetches only the shortfall; e.g. holding 24 rows, fetchTo(30) asks fetchMore for 7.
    if (row >= fetchedCount() && more_)
        fetchMore(row + 1 - fetchedCount());
    return row < fetchedCount();
}

int Dataset::recordCount()
{
    // Large steps read the rest with few statements, and each step still emits rowsFetched.
    while (more_)
        fetchMore(4096);
    return fetchedCount();
}

void Dataset::noteChanged(const QVariant& key)
{
    // Once fetching has ended no later batch can meet the row again, so the key is not needed.
    if (more_)
        changedKeys_.insert(key.toLongLong());
}

// ---- Dataset: cursor and values

void Dataset::setCursor(int row, bool bof, bool eof)
{
    const bool moved = row != current_;
    current_ = row;
    bof_ = bof;
    eof_ = eof;
    // Only a change of index emits; a change of bof or eof alone is silent.
    if (moved)
        emit currentRowChanged();
}

void Dataset::setRecNo(int row)
{
    // An empty result ignores the call and keeps any pending row.
    if (rows_.empty())
        return;
    dropPending();
    fetchTo(row);
    // The clamp places a row past the end on the last held row; e.g. 10 rows held with no more to
    // fetch, setRecNo(50) makes row 9 current, and -3 makes row 0 current.
    setCursor(std::clamp(row, 0, fetchedCount() - 1), false, false);
}

void Dataset::first()
{
    dropPending();
    setCursor(rows_.empty() ? -1 : 0, true, rows_.empty());
}

void Dataset::last()
{
    dropPending();
    recordCount();
    // bof is set here only when the result is empty.
    setCursor(fetchedCount() - 1, rows_.empty(), true);
}

void Dataset::next()
{
    dropPending();
    if (fetchTo(current_ + 1))
        setCursor(current_ + 1, false, false);
    else
        eof_ = true;
}

void Dataset::prior()
{
    dropPending();
    if (current_ > 0)
        setCursor(current_ - 1, false, false);
    else
        bof_ = true;
}

int Dataset::columnIndex(const QString& name) const
{
    if (state_ != State::Closed && shape_) {
        const auto found = shape_->index.constFind(name.toUpper());
        return found == shape_->index.constEnd() ? -1 : *found;
    }
    // Without a cached index the names are scanned; after close() columns_ is empty, so every name
    // returns -1.
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString Dataset::text(int row, int column) const
{
    // row and column are not range-checked; row must be below fetchedCount().
    return toText(rows_[size_t(row)][column], columns_[size_t(column)].type);
}

Field Dataset::fieldByName(const QString& name)
{
    const int column = columnIndex(name);
    if (column < 0)
        fail(QStringLiteral("no such column: ") + name);
    return Field(*this, column);
}

const QVariant& Dataset::currentValue(int column) const
{
    static const QVariant null;
    if (state_ == State::Edit || state_ == State::Insert)
        return pending_[column];
    if (current_ < 0)
        return null;
    return rows_[size_t(current_)][column];
}

// ---- Dataset: changing rows

bool Dataset::findKey(QString* tableOut, int* keyOut, QString* why) const
{
    QString table;
    int key = -1;
    // Expression columns are skipped; every other column must name the same table, compared
    // without case.
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        if (c.table.isEmpty())
            continue;
        if (!table.isEmpty() && c.table.compare(table, Qt::CaseInsensitive) != 0) {
            if (why)
                *why = QStringLiteral("a result of more than one table cannot be changed: ") + sql_;
            return false;
        }
        table = c.table;
        const char* declared = nullptr;
        int primaryKey = 0;
        if (sqlite3_table_column_metadata(connection_.handle(), nullptr, c.table.toUtf8().constData(),
                                          c.origin.toUtf8().constData(), &declared, nullptr, nullptr, &primaryKey,
                                          nullptr) != SQLITE_OK) {
            // A metadata error throws only for a caller that wants a reason; shapeOf passes none
            // and just learns there is no key.
            if (why)
                throwLastError(connection_.handle());
            return false;
        }
        // Only a primary-key column whose declared type is exactly INTEGER (any case) is taken; a
        // later qualifying column replaces an earlier one.
        if (primaryKey && declared &&
            QString::fromUtf8(declared).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            key = int(i);
    }
    if (table.isEmpty() || key < 0) {
        if (why)
            *why =
                QStringLiteral("the result holds no integer primary key of one table and cannot be changed: ") + sql_;
        return false;
    }
    *tableOut = table;
    *keyOut = key;
    return true;
}

void Dataset::requireChangeable()
{
    if (state_ == State::Closed)
        fail(QStringLiteral("cannot change a closed result"));
    // A non-empty table_ means the key was already resolved, at open or by an earlier change.
    if (!table_.isEmpty())
        return;
    QString why;
    if (!findKey(&table_, &keyColumn_, &why))
        fail(why);
}

void Dataset::dropPending()
{
    // A Closed result stays Closed; only a pending state returns to Browse.
    if (state_ == State::Edit || state_ == State::Insert)
        state_ = State::Browse;
    pending_.clear();
    assigned_.clear();
    failedAssignment_.clear();
}

void Dataset::edit()
{
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    requireChangeable();
    // With no current row there is nothing to edit, so a new row starts instead.
    if (current_ < 0) {
        append();
        return;
    }
    pending_ = rows_[size_t(current_)];
    assigned_ = QVector<bool>(columnCount(), false);
    state_ = State::Edit;
}

void Dataset::append()
{
    requireChangeable();
    dropPending();
    pending_ = Row(columnCount());
    assigned_ = QVector<bool>(columnCount(), false);
    state_ = State::Insert;
}

void Dataset::cancel()
{
    dropPending();
}

void Dataset::assign(int column, const std::function<QVariant(ColumnType)>& convert)
{
    if (state_ != State::Edit && state_ != State::Insert)
        fail(QStringLiteral("not in edit or append mode: ") + columnName(column));
    const Column& c = columns_[size_t(column)];
    // Expression columns have no table and therefore no column to store into.
    if (c.table.isEmpty())
        fail(QStringLiteral("column cannot be changed: ") + c.name);
    try {
        pending_[column] = convert(c.type);
    } catch (const std::exception& e) {
        // The failure is recorded, so post() refuses the row until the pending row is dropped.
        failedAssignment_ = c.name + QStringLiteral(": ") + QString::fromUtf8(e.what());
        throw;
    }
    // Only assigned columns are written by post(); a value left unassigned keeps the table's value
    // or default.
    assigned_[column] = true;
}

QString Dataset::storedColumns(QVector<int>* columns) const
{
    *columns = shape_->storedPlaces;
    return shape_->stored;
}

bool Dataset::readRow(PreparedStatement& stmt, const QVector<int>& columns, Row* row)
{
    // Every place in columns is filled from the result column with the same position, in order.
    if (!stmt.step())
        return false;
    for (int j = 0; j < columns.size(); ++j)
        (*row)[columns[j]] = stmt.column(j);
    // Remaining steps are drained so the statement runs to completion.
    while (stmt.step()) {}
    return true;
}

Dataset::Row Dataset::readBack(const QVariant& key)
{
    QVector<int> columns;
    const QString names = storedColumns(&columns);
    auto stmt =
        connection_.prepare(QStringLiteral("select %1 from %2 where %3 = ?")
                                .arg(names, quotedName(table_), quotedName(columns_[size_t(keyColumn_)].origin)));
    stmt->bind(1, key);
    // A key with no row in the table leaves the pending values as they were.
    Row row = pending_;
    readRow(*stmt, columns, &row);
    return row;
}

void Dataset::post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        fail(QStringLiteral("no pending row to store"));
    if (!failedAssignment_.isEmpty())
        fail(QStringLiteral("row not stored after a failed assignment (") + failedAssignment_ + QLatin1Char(')'));

    QStringList names;
    QVector<QVariant> values;
    for (int i = 0; i < columnCount(); ++i) {
        if (assigned_[i]) {
            // Every assigned column has a quoted name, because assign() refuses expression
            // columns.
            names << shape_->quoted[i];
            values << pending_[i];
        }
    }
    // Runs before any write, so a refused check leaves the row pending.
    connection_.checkFileUnchanged();
    // The row as stored (defaults included) comes back from the statement itself.
    QVector<int> returned;
    const QString returning = QStringLiteral(" returning ") + storedColumns(&returned);
    Row stored = pending_;
    QVariant key;
    if (state_ == State::Insert) {
        // E.g. assigned {false,true,true} over id,a,b gives: insert into "t" ("a","b") values
        // (?,?) returning "id","a","b".
        if (shape_->insertStatement.isEmpty() || shape_->insertAssigned != assigned_) {
            QString sql = QStringLiteral("insert into ") + quotedName(table_);
            if (names.isEmpty()) {
                sql += QStringLiteral(" default values");
            } else {
                QStringList marks;
                for (qsizetype i = 0; i < names.size(); ++i)
                    marks << QStringLiteral("?");
                sql +=
                    QStringLiteral(" (%1) values (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
            }
            shape_->insertStatement = sql + returning;
            shape_->insertAssigned = assigned_;
        }
        auto stmt = connection_.prepare(shape_->insertStatement);
        for (qsizetype i = 0; i < values.size(); ++i)
            stmt->bind(int(i + 1), values[i]);
        readRow(*stmt, returned, &stored);
        key = stored[keyColumn_];
    } else {
        const QVariant oldKey = rows_[size_t(current_)][keyColumn_];
        // A changed key is what the row is known by afterwards, while the UPDATE still finds the
        // row by oldKey.
        key = assigned_[keyColumn_] ? pending_[keyColumn_] : oldKey;
        if (names.isEmpty()) {
            // With nothing assigned no UPDATE runs; the row is read back so the held copy matches
            // the table.
            stored = readBack(key);
        } else {
            // Joining with " = ?, " and the trailing " = ?" turns a,b into: set "a" = ?, "b" = ?
            // where "id" = ?.
            auto stmt = connection_.prepare(QStringLiteral("update %1 set %2 = ? where %3 = ?")
                                                .arg(quotedName(table_), names.join(QStringLiteral(" = ?, ")),
                                                     quotedName(columns_[size_t(keyColumn_)].origin)) +
                                            returning);
            for (qsizetype i = 0; i < values.size(); ++i)
                stmt->bind(int(i + 1), values[i]);
            // The old key is bound last, after the assigned values, matching the placeholder order
            // of the UPDATE.
            stmt->bind(int(values.size() + 1), oldKey);
            if (!readRow(*stmt, returned, &stored))
                fail(QStringLiteral("the row to be changed no longer exists in ") + table_);
        }
    }

    // Any failure above throws before this point, so nothing is noted and the row stays pending.
    noteChanged(key);
    if (state_ == State::Insert) {
        // A new row goes to the end of the held rows, whatever its place in the statement's order.
        rows_.push_back(std::move(stored));
        dropPending();
        setCursor(fetchedCount() - 1, false, false);
    } else {
        rows_[size_t(current_)] = std::move(stored);
        dropPending();
    }
    emit resultChanged();
}

void Dataset::remove()
{
    if (state_ == State::Insert) {
        // An unposted new row has nothing in the table to delete.
        dropPending();
        return;
    }
    requireChangeable();
    if (current_ < 0)
        fail(QStringLiteral("no current row to delete"));
    dropPending();
    connection_.checkFileUnchanged();
    PreparedStatement stmt(connection_.handle(),
                           QStringLiteral("delete from %1 where %2 = ?")
                               .arg(quotedName(table_), quotedName(columns_[size_t(keyColumn_)].origin)));
    stmt.bind(1, rows_[size_t(current_)][keyColumn_]);
    // The number of deleted rows is not checked; the held row is removed either way.
    stmt.step();
    noteChanged(rows_[size_t(current_)][keyColumn_]);
    rows_.erase(rows_.begin() + current_);
    // Fetching one more row fills the removed row's index when the result has more rows.
    fetchTo(current_);  // the row after the removed one takes its place
    const int row = std::min(current_, fetchedCount() - 1);
    current_ = -2;  // makes setCursor report the change also when the index stays
    setCursor(row, rows_.empty(), rows_.empty());
    emit resultChanged();
}

}  // namespace klw::db
