/*
 * Converts values between the stored form of a data set's columns and the typed reads and writes
 * of TField. A TField holds only a data set pointer and a column index. Every read goes to the
 * data set's GetValue, and every write goes through StoreValue, which converts the value by the
 * column's declared kind and then hands it to the subclass's SetValue. Reads and stores share the
 * conversion helpers in the anonymous namespace, so both accept the same text spellings of
 * integers, booleans and date-times. Columns are found by name with a case-insensitive scan of the
 * layout the subclass sets when it opens.
 */
#include "platform/sql/SqlDataSet.h"

#include "platform/rtl/DateFormat.h"

#include "platform/rtl/Numeric.h"
#include "platform/sql/SqlConnection.h"

#include <QBuffer>

#include <cmath>

namespace {

// How date-times are stored: local time as text, which sorts in time order.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

bool IsBlank(QChar c)
{
    // Only these four characters count as trailing blanks, so other whitespace such as a
    // non-breaking space is kept.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QString DropTrailingBlanks(QString text)
{
    // The loop walks back from the end instead of trimming, so leading blanks stay: "  ab \t"
    // becomes "  ab".
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text.at(end - 1)))
        --end;
    text.truncate(end);
    return text;
}

bool IsTextValue(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool IsByteValue(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray;
}

// Every failed conversion ends here, so callers always get one EDatabaseError that carries the
// value's text and the target type name.
[[noreturn]] void RaiseConversion(const QVariant &value, const char *what)
{
    throw EDatabaseError(
        QStringLiteral("'%1' nie jest poprawną wartością typu %2").arg(value.toString(), QString::fromLatin1(what)));
}

std::int64_t ToInt64(const QVariant &value)
{
    // NULL reads as 0, which keeps the header's rule for integers.
    if (value.isNull())
        return 0;
    if (IsTextValue(value) || IsByteValue(value)) {
        bool ok = false;
        // Text is trimmed before parsing, so " 42 " gives 42, while "4.2" or blank text fails and
        // raises.
        const std::int64_t result = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            RaiseConversion(value, "Integer");
        return result;
    }
    if (value.typeId() == QMetaType::Double) {
        // Only a whole number inside the 64-bit range converts; the range is checked before the cast.
        const double d = value.toDouble();
        // 2^63 is exactly representable as a double while INT64_MAX is not, so testing d >= limit
        // keeps the cast defined. For example, 3.0 gives 3, while 3.5 and 1e19 raise.
        constexpr double limit = 9223372036854775808.0; // 2^63
        if (!std::isfinite(d) || d < -limit || d >= limit || d != std::trunc(d))
            RaiseConversion(value, "Integer");
        return static_cast<std::int64_t>(d);
    }
    // Any other type relies on QVariant's own conversion, and one it cannot convert raises.
    bool ok = false;
    const std::int64_t result = value.toLongLong(&ok);
    if (!ok)
        RaiseConversion(value, "Integer");
    return result;
}

bool ToBool(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (IsTextValue(value) || IsByteValue(value)) {
        // Text is trimmed and lowered first, so " TRUE " reads as true. Anything outside the two
        // lists, such as "yes", raises.
        const QString text = value.toString().trimmed().toLower();
        if (text == u"1" || text == u"true" || text == u"t" || text == u"y")
            return true;
        if (text.isEmpty() || text == u"0" || text == u"false" || text == u"f" || text == u"n")
            return false;
        RaiseConversion(value, "Boolean");
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // A number reads as true when it is nonzero. A fractional double such as 0.5 raises inside
    // ToInt64 instead of reading as true.
    return ToInt64(value) != 0;
}

QDateTime ToDateTime(const QVariant &value, TLocalTimes &localTimes)
{
    // NULL and blank text both give an invalid QDateTime, the "never" value.
    if (value.isNull())
        return QDateTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QDateTime();
    // The stored form, read without a call into the system's time zone per value.
    QDateTime result = localTimes.FromStored(text);
    if (!result.isValid())
        result = QDateTime::fromString(text, kDateTimeFormat);
    if (!result.isValid()) {
        // Last try: the text is read as ISO 8601 after each space becomes T, so a date and time
        // separated by a space, with or without milliseconds, is accepted.
        text.replace(QLatin1Char(' '), QLatin1Char('T'));
        result = QDateTime::fromString(text, Qt::ISODateWithMs);
    }
    if (!result.isValid())
        RaiseConversion(value, "DateTime");
    return result;
}

// A write stream into a blob field: its bytes go into the field when it is closed.
class BlobWriteStream : public QBuffer
{
public:
    // The stream keeps the data set pointer and the column name instead of a TField, so the field
    // is found again by name when the bytes are stored.
    BlobWriteStream(TDataSet *dataSet, QString column) : m_dataSet(dataSet), m_column(std::move(column)) {}
    ~BlobWriteStream() override
    {
        try {
            // The class-qualified call runs this class's close even during destruction. Any
            // exception is swallowed, because one escaping a destructor would end the program.
            BlobWriteStream::close();
        } catch (...) { // a destructor reports nothing; the field keeps what it had
        }
    }

    void close() override
    {
        // m_stored makes the write-back happen once: an explicit close followed by destruction
        // stores the bytes only the first time.
        if (!m_stored) {
            m_stored = true;
            // SetAsBytes turns empty bytes into NULL, so closing with nothing written leaves the
            // field NULL. The subclass's SetValue may raise here when the row is not being edited.
            m_dataSet->FieldByName(m_column).SetAsBytes(buffer());
        }
        QBuffer::close();
    }

private:
    TDataSet *m_dataSet;
    QString m_column;
    bool m_stored = false;
};

} // namespace

// ---- TField ----

QString TField::FieldName() const
{
    return m_dataSet->FieldName(m_index);
}

int TField::Size() const
{
    // Delegates to the data set, which derives the width from the column's declared type text.
    return m_dataSet->DeclaredWidth(m_index);
}

bool TField::IsNull() const
{
    return m_dataSet->GetValue(m_index).isNull();
}

QVariant TField::Value() const
{
    return m_dataSet->GetValue(m_index);
}

QString TField::AsString() const
{
    // Reads the raw value once, then picks the decoding by its type.
    const QVariant value = m_dataSet->GetValue(m_index);
    if (value.isNull())
        return QString();
    // Bytes are decoded as UTF-8, and trailing blanks are dropped on read as well, so values
    // written by other means read the same way.
    if (IsByteValue(value))
        return DropTrailingBlanks(QString::fromUtf8(value.toByteArray()));
    return DropTrailingBlanks(value.toString());
}

std::int32_t TField::AsInteger() const
{
    // Follows ToInt64's rules before narrowing, so NULL reads as 0 and non-integer text raises.
    return CheckedNarrow(ToInt64(m_dataSet->GetValue(m_index)));
}

std::int64_t TField::AsLargeInt() const
{
    return ToInt64(m_dataSet->GetValue(m_index));
}

bool TField::AsBoolean() const
{
    return ToBool(m_dataSet->GetValue(m_index));
}

QDateTime TField::AsDateTime() const
{
    // Uses the data set's TLocalTimes, the same one StoreValue uses for date-time columns.
    return ToDateTime(m_dataSet->GetValue(m_index), m_dataSet->m_localTimes);
}

QByteArray TField::AsBytes() const
{
    const QVariant value = m_dataSet->GetValue(m_index);
    if (value.isNull())
        return QByteArray();
    // Text comes back as its UTF-8 bytes, the reverse of the decoding in AsString.
    if (IsTextValue(value))
        return value.toString().toUtf8();
    return value.toByteArray();
}

void TField::SetAsString(const QString &value)
{
    m_dataSet->StoreValue(m_index, value);
}

void TField::SetAsInteger(std::int32_t value)
{
    // Integers are widened to qlonglong, so every integer setter reaches StoreValue with the same
    // type.
    m_dataSet->StoreValue(m_index, QVariant::fromValue<qlonglong>(value));
}

void TField::SetAsLargeInt(std::int64_t value)
{
    m_dataSet->StoreValue(m_index, QVariant::fromValue<qlonglong>(value));
}

void TField::SetAsBoolean(bool value)
{
    // The boolean goes in as 1 or 0, which ToBool reads back when StoreValue converts it for a
    // logical column.
    m_dataSet->StoreValue(m_index, QVariant::fromValue<qlonglong>(value ? 1 : 0));
}

void TField::SetAsDateTime(const QDateTime &value)
{
    // An invalid date-time becomes NULL here, and StoreValue leaves NULL alone for date-time
    // columns.
    m_dataSet->StoreValue(m_index, value.isValid() ? QVariant(value) : QVariant());
}

void TField::SetAsBytes(const QByteArray &value)
{
    // Empty bytes become NULL, so a blob column holds no empty values.
    m_dataSet->StoreValue(m_index, value.isEmpty() ? QVariant() : QVariant(value));
}

void TField::Clear()
{
    // For a logical column, StoreValue turns this NULL into 0 because ToBool reads NULL as false.
    m_dataSet->StoreValue(m_index, QVariant());
}

// ---- TDataSet ----

TDataSet::TDataSet(TSqlConnection *connection, QString name) : m_name(std::move(name)), m_connection(connection)
{
    // A null connection is allowed: the data set skips registration, and RequireConnection raises
    // when it is later needed.
    if (m_connection)
        m_connection->Register(this);
}

TDataSet::~TDataSet()
{
    // The pointer is null once DetachConnection has run, so a data set that outlived its
    // connection does not call back into it.
    if (m_connection)
        m_connection->Unregister(this);
}

bool TDataSet::Locate(const QString &column, const QVariant &value, TLocateOptions options)
{
    // Wraps the one column and value into single-item lists for the subclass's Locate.
    return Locate(QStringList{column}, QVariantList{value}, options);
}

int TDataSet::FieldCount() const
{
    return static_cast<int>(m_columns.size());
}

QString TDataSet::FieldName(int index) const
{
    // QStringList::value returns an empty string for an index out of range, so no bounds check is
    // needed.
    return m_columns.value(index);
}

bool TDataSet::HasField(const QString &name) const
{
    return ColumnIndex(name) >= 0;
}

std::optional<TField> TDataSet::FindField(const QString &name)
{
    const int index = ColumnIndex(name);
    if (index < 0)
        return std::nullopt;
    return TField(this, index);
}

TField TDataSet::FieldByName(const QString &name)
{
    const int index = ColumnIndex(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("%1: nie znaleziono pola '%2'").arg(m_name, name));
    return TField(this, index);
}

std::unique_ptr<QIODevice> TDataSet::CreateBlobStream(const QString &column, TBlobStreamMode mode)
{
    // FieldByName runs first, so an unknown column raises before any stream exists.
    TField field = FieldByName(column);
    if (mode == TBlobStreamMode::Read) {
        auto stream = std::make_unique<QBuffer>();
        // Read mode gives the stream its own buffer of the field's bytes, so later changes to the
        // field do not show in it.
        stream->setData(field.AsBytes());
        stream->open(QIODevice::ReadOnly);
        return stream;
    }
    field.Clear(); // raises unless the row is being edited
    // The write stream keeps the data set pointer, so the data set must outlive it and still be
    // editing when it closes.
    auto stream = std::make_unique<BlobWriteStream>(this, column);
    stream->open(QIODevice::WriteOnly);
    return stream;
}

void TDataSet::DetachConnection()
{
    // The data set closes before the pointer is dropped, so a detached data set is left inactive,
    // and a later Open raises in RequireConnection.
    Close();
    m_connection = nullptr;
}

void TDataSet::SetColumns(QStringList names, QStringList declaredTypes)
{
    // Names and types are matched by index, and a missing type reads as empty through
    // DeclaredType.
    m_columns = std::move(names);
    m_types = std::move(declaredTypes);
}

void TDataSet::ClearColumns()
{
    m_columns.clear();
    m_types.clear();
}

int TDataSet::ColumnIndex(const QString &name) const
{
    // The scan is linear and ignores letter case, and when two columns share a name the first one
    // wins.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::vector<int> TDataSet::LocateColumns(const QStringList &columns, const QVariantList &values) const
{
    // Every name is checked before any row is compared, so a bad column raises even when no row
    // would match.
    if (columns.size() != values.size() || columns.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: niezgodna liczba pól i wartości").arg(m_name));
    std::vector<int> indexes;
    for (const QString &column : columns) {
        const int index = ColumnIndex(column);
        if (index < 0)
            throw EDatabaseError(QStringLiteral("%1: nie znaleziono pola '%2'").arg(m_name, column));
        indexes.push_back(index);
    }
    return indexes;
}

QString TDataSet::DeclaredType(int index) const
{
    return m_types.value(index);
}

int TDataSet::DeclaredWidth(int index) const
{
    // The :: selects the free function of that name, which parses the declared type text, instead
    // of this member.
    return ::DeclaredWidth(DeclaredType(index));
}

void TDataSet::StoreValue(int index, const QVariant &value)
{
    // Starts from the value unchanged, so a kind without a conversion keeps it as given.
    QVariant stored = value;
    switch (ColumnKindOf(DeclaredType(index))) {
    case TColumnKind::Logical:
        // Logical columns never hold NULL: NULL, 0, "f" and blank text all store 0, and "t" or 1
        // stores 1.
        stored = QVariant::fromValue<qlonglong>(ToBool(value) ? 1 : 0);
        break;
    case TColumnKind::Integer:
        // NULL stays NULL for integers, " 12 " stores 12 and 2.5 raises.
        if (!value.isNull())
            stored = QVariant::fromValue<qlonglong>(ToInt64(value));
        break;
    case TColumnKind::DateTime:
        if (!value.isNull()) {
            const QDateTime dateTime = ToDateTime(value, m_localTimes);
            // Any accepted spelling, QDateTime or text, is rewritten to kDateTimeFormat, and an
            // invalid result stores NULL.
            stored = dateTime.isValid() ? QVariant(dateTime.toString(kDateTimeFormat)) : QVariant();
        }
        break;
    case TColumnKind::Text:
        if (!value.isNull())
            stored = DropTrailingBlanks(IsByteValue(value) ? QString::fromUtf8(value.toByteArray()) : value.toString());
        break;
    case TColumnKind::Blob:
        if (!value.isNull())
            stored = IsTextValue(value) ? value.toString().toUtf8() : value.toByteArray();
        // This is checked after conversion, so empty bytes and empty text both end as NULL.
        if (stored.toByteArray().isEmpty())
            stored = QVariant();
        break;
    case TColumnKind::Other:
        // Other columns keep their value's type, except that date-times become formatted text and
        // text loses trailing blanks.
        if (value.typeId() == QMetaType::QDateTime)
            stored = value.toDateTime().toString(kDateTimeFormat);
        else if (IsTextValue(value))
            stored = DropTrailingBlanks(value.toString());
        break;
    }
    // The subclass decides whether the store is allowed, and TSqlQuery and TForwardQuery always
    // raise here.
    SetValue(index, stored);
}

TSqlConnection &TDataSet::RequireConnection() const
{
    // Every statement a subclass runs goes through here, so a missing connection raises with the
    // data set's name.
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("%1: brak połączenia z bazą danych").arg(m_name));
    return *m_connection;
}
