#pragma once

#include "platform/rtl/DateFormat.h"

// What tables and queries have in common: a name, a state, a current row and
// its fields, reached by column name (letter case ignored).
//
// How values are kept:
// - booleans are stored as 1 and 0, never NULL; NULL reads as false;
// - a date-time "never" (an invalid QDateTime) is stored as NULL and NULL reads as never;
// - text is stored without trailing blanks (space, tab, CR, LF) and read without them;
// - a NULL integer reads as 0, NULL text as the empty string, a NULL blob as no bytes.

#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TDataSet;
class TSqlConnection;

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// Options of Locate.
enum TLocateOption : unsigned { loNone = 0, loCaseInsensitive = 1u << 0 };
using TLocateOptions = unsigned;

// How a blob stream is opened.
enum class TBlobStreamMode { Read, Write };

// One field of the current row of a data set. A light handle: keep it no longer than the data set.
class TField
{
public:
    TField(TDataSet *dataSet, int index) : m_dataSet(dataSet), m_index(index) {}

    QString FieldName() const;
    // Declared width of a text column (CHAR(n)), 0 for others.
    int Size() const;

    bool IsNull() const;
    QVariant Value() const; // the stored value as it is

    QString AsString() const;
    std::int32_t AsInteger() const; // a value that is no integer raises EDatabaseError
    std::int64_t AsLargeInt() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const; // invalid for NULL ("never")
    QByteArray AsBytes() const;

    // Setting needs the data set in edit or insert mode (EDatabaseError otherwise).
    void SetAsString(const QString &value);
    void SetAsInteger(std::int32_t value);
    void SetAsLargeInt(std::int64_t value);
    void SetAsBoolean(bool value);
    void SetAsDateTime(const QDateTime &value); // invalid: NULL
    void SetAsBytes(const QByteArray &value);   // empty: NULL
    void Clear();                               // NULL (0 for a boolean column)

private:
    TDataSet *m_dataSet;
    int m_index;
};

class TDataSet
{
public:
    // The data set registers itself with the connection and unregisters when destroyed.
    TDataSet(TSqlConnection *connection, QString name);
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    // The component name ("data_2013", "query7").
    const QString &Name() const { return m_name; }
    TSqlConnection *Connection() const { return m_connection; }

    virtual void Open() = 0;
    virtual void Close() = 0;
    bool Active() const { return m_state != TDataSetState::Inactive; }
    TDataSetState State() const { return m_state; }

    // Navigation over the rows.
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual bool IsEmpty() const = 0;

    // Moves to the first row whose columns equal the values; false (and no move) when there is none.
    // Without options the match is exact; loCaseInsensitive ignores letter case, Polish letters included.
    virtual bool Locate(const QStringList &columns, const QVariantList &values, TLocateOptions options = loNone) = 0;
    bool Locate(const QString &column, const QVariant &value, TLocateOptions options = loNone);

    // Fields of the current row. FieldByName raises EDatabaseError for an unknown column.
    int FieldCount() const;
    QString FieldName(int index) const;
    bool HasField(const QString &name) const;
    std::optional<TField> FindField(const QString &name);
    TField FieldByName(const QString &name);

    // A stream over a blob field of the current row. Read: the field's bytes. Write: empties the
    // field at once; what is written goes into the field when the stream is closed or destroyed
    // (the data set must be in edit or insert mode and outlive the stream).
    std::unique_ptr<QIODevice> CreateBlobStream(const QString &column, TBlobStreamMode mode);

    // Called by the connection when it goes away before the data set.
    void DetachConnection();

protected:
    friend class TField;

    // Column layout of the open data set, set by the subclass when it opens.
    void SetColumns(QStringList names, QStringList declaredTypes);
    void ClearColumns();
    const QStringList &ColumnNames() const { return m_columns; }
    int ColumnIndex(const QString &name) const; // -1 when unknown
    // The column indexes of a Locate call; EDatabaseError when the lists differ in length, are
    // empty or name an unknown column.
    std::vector<int> LocateColumns(const QStringList &columns, const QVariantList &values) const;
    QString DeclaredType(int index) const;
    int DeclaredWidth(int index) const;

    // The value of a column of the current row (or of the row being edited).
    virtual QVariant GetValue(int index) const = 0;
    // Changes a column of the row being edited; the subclass raises when it cannot.
    virtual void SetValue(int index, const QVariant &value) = 0;
    // Converts a value to the column's stored form (see above), then SetValue.
    void StoreValue(int index, const QVariant &value);

    TSqlConnection &RequireConnection() const;
    void SetState(TDataSetState state) { m_state = state; }

    QString m_name;
    TSqlConnection *m_connection;
    TDataSetState m_state = TDataSetState::Inactive;

private:
    QStringList m_columns;
    QStringList m_types;
    TLocalTimes m_localTimes; // the date-times its fields read
};
