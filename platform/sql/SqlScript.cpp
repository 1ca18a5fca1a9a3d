/*
 * Runs SQL scripts of an older dialect against SQLite. A script is split at semicolons outside
 * quotes and parentheses, and each statement is either an ALTER COLUMN, which is carried out by
 * rebuilding the table, or anything else, which is rewritten and run with the bound parameters.
 * The rebuild reads the table's CREATE text from sqlite_master, rewrites the one column's
 * definition, copies the rows into a new table, drops the old one and renames the copy. ColumnSpec
 * turns declared types and defaults into SQLite definitions, and WalkQuotes keeps quoted text out
 * of every rewrite.
 */
#include "platform/sql/SqlScript.h"

#include "platform/rtl/Exception.h"
#include "platform/sql/SqlConnection.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace {

const QRegularExpression::PatternOptions kCaseless =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

QString Quoted(const QString &identifier)
{
    QString text = identifier;
    // An identifier already in double quotes is returned as it is. Otherwise inner quotes are
    // doubled, so a"b becomes "a""b".
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Unquoted(const QString &identifier)
{
    // Removes one pair of double quotes, square brackets or backticks around a name.
    if (identifier.size() >= 2 && ((identifier.startsWith(QLatin1Char('"')) && identifier.endsWith(QLatin1Char('"'))) ||
                                   (identifier.startsWith(QLatin1Char('[')) && identifier.endsWith(QLatin1Char(']'))) ||
                                   (identifier.startsWith(QLatin1Char('`')) && identifier.endsWith(QLatin1Char('`')))))
        return identifier.mid(1, identifier.size() - 2);
    return identifier;
}

QString StringLiteral(const QString &text)
{
    QString escaped = text;
    // Single quotes are doubled, so it's becomes 'it''s'.
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Calls visit(segment, quoted) for the stretches of a statement inside and outside quotes.
template <class Visit> void WalkQuotes(const QString &sql, Visit visit)
{
    // start marks where the pending unquoted stretch begins, and i scans ahead of it.
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        // Single and double quotes both open a quoted stretch, and a doubled quote inside it stays
        // part of the quoted text.
        if (c == u'\'' || c == u'"') {
            // The unquoted part may be empty, for example when two quoted stretches touch, and
            // visitors receive it anyway.
            visit(sql.mid(start, i - start), false);
            qsizetype end = i + 1;
            while (end < sql.size()) {
                if (sql[end] == c) {
                    if (end + 1 < sql.size() && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // An unterminated quote runs to the end of the text, and std::min keeps end within the
            // string.
            end = std::min(end + 1, sql.size());
            visit(sql.mid(i, end - i), true);
            start = i = end;
        } else {
            ++i;
        }
    }
    // The tail is always visited, possibly empty.
    visit(sql.mid(start), false);
}

QString ReplaceBooleanLiterals(const QString &sql)
{
    // Matches whole words in any case, so TRUE becomes 1, while is_true_flag is left alone because
    // underscore counts as a word character.
    static const QRegularExpression trueWord(QStringLiteral("\\btrue\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression falseWord(QStringLiteral("\\bfalse\\b"), QRegularExpression::CaseInsensitiveOption);
    QString result;
    WalkQuotes(sql, [&](QString segment, bool quoted) {
        if (!quoted) {
            segment.replace(trueWord, QStringLiteral("1"));
            segment.replace(falseWord, QStringLiteral("0"));
        }
        // Quoted stretches are appended unchanged, so the string literal 'true' stays.
        result += segment;
    });
    return result;
}

enum class SpecKind { Logical, Integer, Text, Other };

// A column type of the older dialect with its optional DEFAULT, in SQLite's terms.
struct ColumnSpec
{
    QString type;       // e.g. "CHAR(100)"
    QString defaultSql; // typed literal, empty when none
    SpecKind kind = SpecKind::Other;

    // " DEFAULT d", where a boolean always has one (0 unless given); empty for no default.
    QString DefaultClause() const
    {
        if (kind == SpecKind::Logical)
            return QStringLiteral(" DEFAULT ") + (defaultSql.isEmpty() ? QStringLiteral("0") : defaultSql);
        return defaultSql.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + defaultSql;
    }

    // The definition's tail after the name: type, NOT NULL for booleans, default, collation for text.
    QString Definition() const
    {
        // For example, a text-kind CHAR(10) with no default gives "CHAR(10) COLLATE PL", and a
        // logical kind with DEFAULT TRUE gives its type followed by " NOT NULL DEFAULT 1".
        QString text = type;
        if (kind == SpecKind::Logical)
            text += QStringLiteral(" NOT NULL");
        text += DefaultClause();
        if (kind == SpecKind::Text)
            text += QStringLiteral(" COLLATE PL");
        return text;
    }
};

SpecKind KindOfType(const QString &type)
{
    switch (ColumnKindOf(type)) {
    case TColumnKind::Logical:
        return SpecKind::Logical;
    case TColumnKind::Integer:
        return SpecKind::Integer;
    case TColumnKind::Text:
        return SpecKind::Text;
    // Date-time, blob and other kinds all fall into Other here.
    default:
        return SpecKind::Other;
    }
}

ColumnSpec ParseColumnSpec(const QString &typeDef)
{
    // Lazy type part with an optional DEFAULT tail: "CHAR(10) DEFAULT 'x'" captures CHAR(10) and
    // 'x', and without DEFAULT the second group is empty.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(.*?)(?:\\s+DEFAULT\\s+(.+?))?\\s*$"), kCaseless);
    const QRegularExpressionMatch match = pattern.match(typeDef);
    ColumnSpec result;
    result.type = match.captured(1).trimmed();
    result.kind = KindOfType(result.type);
    QString value = match.captured(2).trimmed();
    if (value.isEmpty())
        return result;
    // A single-quoted default is unquoted and its doubled quotes undone before its kind decides
    // how to write it.
    const bool quoted = value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\''));
    if (quoted)
        value = value.mid(1, value.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    const QString lower = value.trimmed().toLower();
    bool number = false;
    // number records whether the default parses as a double, such as -5 or 1.5.
    lower.toDouble(&number);
    switch (result.kind) {
    case SpecKind::Logical:
        // Only these six spellings are accepted for a boolean, so DEFAULT 'yes' raises.
        if (lower == u"true" || lower == u"t" || lower == u"1")
            result.defaultSql = QStringLiteral("1");
        else if (lower == u"false" || lower == u"f" || lower == u"0")
            result.defaultSql = QStringLiteral("0");
        else
            throw EDatabaseError(QStringLiteral("niepoprawna wartość domyślna pola logicznego: %1").arg(value));
        break;
    case SpecKind::Integer:
        // A numeric integer default stays bare, and anything else is requoted as a string literal.
        result.defaultSql = number ? value.trimmed() : StringLiteral(value);
        break;
    case SpecKind::Text: {
        // Text is kept without trailing blanks, defaults included.
        qsizetype end = value.size();
        // Cuts trailing characters that isSpace reports, so 'ab  ' gives 'ab'.
        while (end > 0 && value[end - 1].isSpace())
            --end;
        result.defaultSql = StringLiteral(value.left(end));
        break;
    }
    case SpecKind::Other:
        // An unquoted word such as CURRENT_TIMESTAMP stays bare, a quoted number like '5' is
        // written bare as 5, and other quoted text is requoted.
        result.defaultSql = (number || !quoted) ? value : StringLiteral(value);
        break;
    }
    return result;
}

struct AlterColumn
{
    QString table;
    QString column;
    QString newName;
    ColumnSpec typeDef;
};

std::optional<AlterColumn> MatchAlterColumn(const QString &statement)
{
    // Captures the table, the old column, the new name and the type with any default: ALTER TABLE
    // t ALTER COLUMN a b INTEGER gives t, a, b and INTEGER.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\S+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\S+)\\s+(\\S+)\\s+(.+?)\\s*$"),
        kCaseless);
    const QRegularExpressionMatch match = pattern.match(statement);
    if (!match.hasMatch())
        return std::nullopt;
    return AlterColumn{Unquoted(match.captured(1)), Unquoted(match.captured(2)), Unquoted(match.captured(3)),
                       ParseColumnSpec(match.captured(4))};
}

// ---- table rebuild ----

// Splits a column definition or the body of a CREATE TABLE into tokens: words, quoted texts and
// parenthesised groups each stay whole.
QStringList Tokens(const QString &text)
{
    QStringList tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        // Quoted names and strings end at their matching closer, and a doubled quote stays inside
        // the token.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            while (end < text.size()) {
                if (text[end] == close) {
                    if (close != u']' && end + 1 < text.size() && text[end + 1] == close) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (c == u'(') {
            // Parentheses nest by depth, and those inside single quotes do not count, so CHECK (a
            // <> ')') keeps its group as one token.
            int depth = 1;
            bool inQuote = false;
            while (end < text.size() && depth > 0) {
                const QChar d = text[end];
                if (d == u'\'')
                    inQuote = !inQuote;
                else if (!inQuote && d == u'(')
                    ++depth;
                else if (!inQuote && d == u')')
                    --depth;
                ++end;
            }
        } else if (c.isLetterOrNumber() || c == u'_') {
            while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_'))
                ++end;
        }
        tokens << text.mid(i, end - i);
        i = end;
    }
    return tokens;
}

// Splits at the separator where it stands outside quotes and parentheses; blank pieces are left out.
QStringList SplitTopLevel(const QString &text, QChar separator)
{
    QStringList parts;
    int depth = 0;
    QString current;
    // Quoted stretches are added whole, so a separator inside quotes never splits.
    WalkQuotes(text, [&](const QString &segment, bool quoted) {
        if (quoted) {
            current += segment;
            return;
        }
        for (QChar c : segment) {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            // Example: splitting "a INT, b CHAR(1,2)" at the comma gives "a INT" and "b
            // CHAR(1,2)".
            if (c == separator && depth == 0) {
                // Blank pieces are dropped, so a trailing semicolon in a script yields no empty
                // statement.
                if (!current.trimmed().isEmpty())
                    parts << current.trimmed();
                current.clear();
            } else {
                current += c;
            }
        }
    });
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

bool IsConstraintWord(const QString &token)
{
    static const QStringList words{
        QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),   QStringLiteral("NOT"),     QStringLiteral("NULL"),
        QStringLiteral("UNIQUE"),     QStringLiteral("CHECK"),     QStringLiteral("DEFAULT"), QStringLiteral("COLLATE"),
        QStringLiteral("REFERENCES"), QStringLiteral("GENERATED"), QStringLiteral("AS")};
    // AlteredDefinition uses these words to find where the type part of a column definition ends.
    return words.contains(token.toUpper());
}

bool IsTableConstraint(const QString &definition)
{
    const QStringList tokens = Tokens(definition);
    // An empty definition is treated as a constraint, so it is never read as a column.
    if (tokens.isEmpty())
        return true;
    const QString first = tokens.first().toUpper();
    // Definitions that start with these words are table-level constraints. The rebuild keeps them
    // as they stand and leaves them out of the column lists.
    return first == u"CONSTRAINT" || first == u"PRIMARY" || first == u"UNIQUE" || first == u"CHECK" ||
           first == u"FOREIGN";
}

// The new definition of an altered column: the new name and type, the old constraints kept
// (its default only when no new one is given), the collation PL for text without one.
QString AlteredDefinition(const QString &oldDefinition, const AlterColumn &alter)
{
    const QStringList tokens = Tokens(oldDefinition);
    // Token 0 is the column name. The tokens up to the first constraint word form the old type and
    // are dropped.
    qsizetype i = 1;
    while (i < tokens.size() && !IsConstraintWord(tokens[i]))
        ++i; // the old type
    QStringList kept;
    bool hasCollation = false;
    bool hasNotNull = false;
    while (i < tokens.size()) {
        const QString word = tokens[i].toUpper();
        if (word == u"DEFAULT") {
            qsizetype next = i + 1;
            // A signed default such as DEFAULT -1 spans three tokens because Tokens splits the
            // sign off.
            if (next < tokens.size() && (tokens[next] == u"-" || tokens[next] == u"+"))
                ++next;
            // The old default is dropped when a new one is given or the column becomes logical,
            // since DefaultClause then writes one.
            if (!alter.typeDef.defaultSql.isEmpty() || alter.typeDef.kind == SpecKind::Logical) {
                i = next + 1;
                continue;
            }
            for (qsizetype k = i; k <= next && k < tokens.size(); ++k)
                kept << tokens[k];
            i = next + 1;
            continue;
        }
        if (word == u"COLLATE")
            hasCollation = true;
        // An existing NOT NULL is noted so a logical column does not get it twice.
        if (word == u"NOT" && i + 1 < tokens.size() && tokens[i + 1].toUpper() == u"NULL")
            hasNotNull = true;
        kept << tokens[i];
        ++i;
    }
    // Example: with a logical new type and no default, the old definition flag CHAR(1) NOT NULL
    // DEFAULT 'N' yields the quoted new name, the new type, NOT NULL, then DEFAULT 0.
    QString definition = Quoted(alter.newName) + QLatin1Char(' ') + alter.typeDef.type;
    if (alter.typeDef.kind == SpecKind::Logical && !hasNotNull)
        definition += QStringLiteral(" NOT NULL");
    if (!kept.isEmpty())
        definition += QLatin1Char(' ') + kept.join(QLatin1Char(' '));
    definition += alter.typeDef.DefaultClause();
    if (alter.typeDef.kind == SpecKind::Text && !hasCollation)
        definition += QStringLiteral(" COLLATE PL");
    return definition;
}

void ExecOrRaise(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw SqlError(query.lastError());
}

// Changes a column's declared type (and default) by building the table anew: rows, keys, indexes,
// triggers and the key counter are kept.
void RebuildForAlteredColumn(TSqlConnection &connection, const AlterColumn &alter)
{
    // The table name matches in any letter case, and the stored name read back is used from here
    // on.
    QSqlQuery query = connection.Run(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {alter.table});
    if (!query.next())
        throw EDatabaseError(QStringLiteral("no such table: %1").arg(alter.table));
    const QString table = query.value(0).toString();
    const QString createSql = query.value(1).toString();
    // finish releases the result before the same QSqlQuery object is reused.
    query.finish();

    QStringList others; // indexes and triggers of the table, made again afterwards
    // Indexes and triggers are saved in sqlite_master's rowid order. Entries with NULL sql, such
    // as indexes SQLite makes itself, are left out.
    query = connection.Run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND "
                                          "tbl_name = ? AND sql IS NOT NULL ORDER BY rowid"),
                           {table});
    while (query.next())
        others << query.value(0).toString();
    query.finish();

    // The body lies between the first ( and the last ), so parentheses inside column definitions
    // stay in it.
    const qsizetype open = createSql.indexOf(QLatin1Char('('));
    const qsizetype close = createSql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        throw EDatabaseError(QStringLiteral("nie można odczytać budowy tabeli %1").arg(table));
    QStringList definitions = SplitTopLevel(createSql.mid(open + 1, close - open - 1), u',');
    QStringList oldColumns;
    QStringList newColumns;
    bool found = false;
    for (QString &definition : definitions) {
        if (IsTableConstraint(definition))
            continue;
        // The first token is the column name, and old and new names are both written quoted.
        const QString name = Unquoted(Tokens(definition).first());
        // oldColumns and newColumns line up by position for the INSERT ... SELECT copy, and only
        // the altered column differs between them.
        oldColumns << Quoted(name);
        if (name.compare(alter.column, Qt::CaseInsensitive) == 0) {
            definition = AlteredDefinition(definition, alter);
            newColumns << Quoted(alter.newName);
            found = true;
        } else {
            newColumns << Quoted(name);
        }
    }
    if (!found)
        throw EDatabaseError(QStringLiteral("no such column: %1.%2").arg(table, alter.column));

    std::optional<qlonglong> sequence;
    // sqlite_sequence exists only once some table uses AUTOINCREMENT, and the counter is read here
    // so it can be written back after the rename.
    if (connection.TableExists(QStringLiteral("sqlite_sequence"))) {
        const QVariant seq =
            connection.SelectValue(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table});
        if (seq.isValid())
            sequence = seq.toLongLong();
    }

    const QString temporary = table + QStringLiteral("__rebuild");
    // Legacy rename behaviour is on only for the statements below, and it is switched off again on
    // both the normal and the failing path.
    ExecOrRaise(query, QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        ExecOrRaise(
            query,
            QStringLiteral("CREATE TABLE %1 (%2)").arg(Quoted(temporary), definitions.join(QStringLiteral(", "))));
        // The copy works by position, so the altered column's data lands under its new name.
        ExecOrRaise(query, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                               .arg(Quoted(temporary), newColumns.join(QStringLiteral(", ")),
                                    oldColumns.join(QStringLiteral(", ")), Quoted(table)));
        ExecOrRaise(query, QStringLiteral("DROP TABLE %1").arg(Quoted(table)));
        ExecOrRaise(query, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quoted(temporary), Quoted(table)));
        // The saved indexes and triggers are made again from their SQL once the copy has the
        // table's name.
        for (const QString &sql : others)
            ExecOrRaise(query, sql);
        if (sequence) {
            // The counter row is replaced so new keys continue after the old ones instead of
            // restarting.
            connection.Exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table});
            connection.Exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                            {table, *sequence});
        }
    } catch (...) {
        // The reset ignores its own error so the original exception is the one rethrown.
        query.exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    ExecOrRaise(query, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

// TranslateStatement for a statement that is no ALTER COLUMN.
QString TranslateOtherStatement(const QString &statement)
{
    // ADD COLUMN gets the same type and default handling as ALTER COLUMN, so a logical column with
    // DEFAULT TRUE is added as NOT NULL DEFAULT 1.
    static const QRegularExpression addColumn(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\S+)\\s+ADD\\s+(?:COLUMN\\s+)?(\\S+)\\s+(.+?)\\s*$"), kCaseless);
    const QRegularExpressionMatch match = addColumn.match(statement);
    if (match.hasMatch()) {
        const ColumnSpec typeDef = ParseColumnSpec(match.captured(3));
        return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
            .arg(Quoted(Unquoted(match.captured(1))), Quoted(Unquoted(match.captured(2))), typeDef.Definition());
    }
    // Any other statement only has true and false outside quotes replaced.
    return ReplaceBooleanLiterals(statement.trimmed());
}

} // namespace

QStringList SplitSqlScript(const QString &script)
{
    return SplitTopLevel(script, u';');
}

QStringList ParameterNames(const QString &sql)
{
    // The lookbehind skips :: casts and a colon right after a word character, so a::int yields no
    // name.
    static const QRegularExpression placeholder(QStringLiteral("(?<![:\\w]):([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList names;
    WalkQuotes(sql, [&](const QString &segment, bool quoted) {
        if (quoted)
            return;
        for (const QRegularExpressionMatch &match : placeholder.globalMatch(segment))
            if (!names.contains(match.captured(1)))
                names << match.captured(1);
    });
    return names;
}

QString TranslateStatement(const QString &statement)
{
    // An ALTER COLUMN yields an empty string, since RunSqlScript carries it out by rebuilding the
    // table.
    return MatchAlterColumn(statement) ? QString() : TranslateOtherStatement(statement);
}

void RunSqlScript(TSqlConnection &connection, const QString &script, const QVariantMap &params)
{
    // Statements run one by one with the same params. A failure raises and leaves the earlier
    // statements applied unless a transaction surrounds the call.
    for (const QString &statement : SplitSqlScript(script)) {
        if (const auto alter = MatchAlterColumn(statement))
            RebuildForAlteredColumn(connection, *alter);
        else
            connection.RunNamed(TranslateOtherStatement(statement), params);
    }
}

void RunSqlScriptInTransaction(TSqlConnection &connection, const QString &script, const QVariantMap &params)
{
    // Inside an open transaction the script joins it, so the caller's commit or rollback covers
    // the script as well.
    if (connection.InTransaction()) {
        RunSqlScript(connection, script, params);
        return;
    }
    connection.StartTransaction();
    try {
        RunSqlScript(connection, script, params);
        connection.Commit();
    } catch (...) {
        // Any exception rolls back every statement of the script before it is rethrown.
        connection.Rollback();
        throw;
    }
}
