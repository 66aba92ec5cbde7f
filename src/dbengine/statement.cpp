/*
 * Prepares a single statement, owns it through a unique_ptr whose deleter finalizes it, and
 * converts values between QVariant and SQLite in both directions. Callers bind, step until step
 * returns false, and reset to run the statement again. Failures of prepare, bind and step are
 * thrown as Error with the connection's own message and extended code.
 */
#include "dbengine/statement.h"

#include <sqlite3.h>

#include "dbengine/error.h"

namespace klw::db {

void PreparedStatement::Finalize::operator()(sqlite3_stmt* s) const
{
    sqlite3_finalize(s);
}

PreparedStatement::PreparedStatement(sqlite3* db, const QString& sql) : db_(db)
{
    if (!db)
        throw Error(QStringLiteral("database is not open"), Error::Kind::NotOpen);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, &tail) != SQLITE_OK)
        throwLastError(db);
    // The statement is owned before the null check, so every later throw still finalizes it. raw
    // is null when the text holds only blanks or comments.
    stmt_.reset(raw);
    if (!raw)
        throw Error(QStringLiteral("no statement to run"), SQLITE_MISUSE);
    // tail points just past the first statement. "select 1; " passes, while "select 1; select 2"
    // throws at the 's'. A trailing "-- comment" also throws, because '-' is not allowed here.
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            throw Error(QStringLiteral("only one statement can be run at a time"), SQLITE_MISUSE);
    }
}

void PreparedStatement::bind(int position, const QVariant& value)
{
    sqlite3_stmt* s = stmt_.get();
    int rc;
    // An invalid QVariant has UnknownType and binds NULL. A null but typed QVariant, such as a
    // null QString, takes its type's branch instead and binds empty text.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(s, position);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    // UInt and Bool widen to 64 bits without loss. ULongLong is not listed, so it goes to the text
    // branch.
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(s, position, value.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(s, position, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, because bytes ends with this
        // block.
        rc = sqlite3_bind_blob64(s, position, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    // Every other type, QString and QDateTime included, is bound as the UTF-8 of its
    // QVariant::toString() text.
    default: {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text64(s, position, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throwLastError(db_);
}

bool PreparedStatement::step()
{
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwLastError(db_);
}

void PreparedStatement::reset()
{
    // sqlite3_reset only repeats the error of the last step, which step has already thrown.
    // sqlite3_clear_bindings is needed because a reset alone keeps the bound values.
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

QVariant PreparedStatement::column(int i) const
{
    sqlite3_stmt* s = stmt_.get();
    // The storage class of the value in this row chooses the QVariant type, not the declared type
    // of the column.
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
        // sqlite3_column_bytes is called after sqlite3_column_text, so it counts the UTF-8 just
        // produced, and embedded NUL characters are kept.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(s, i)));
    }
    case SQLITE_BLOB: {
        // A zero-length blob gives a null pointer, and QByteArray(nullptr, 0) is simply empty.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(s, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(s, i)));
    }
    default:
        return QVariant();
    }
}

}  // namespace klw::db
