/*
 * Keeps a registry of shared objects keyed by their type, each with a rank, and carries out the
 * row operations of TActiveRecord on the table its subclass supplies. SharedInstance in the header
 * looks an object up with FindShared and registers a new one with AddShared. DestroyAll empties
 * the registry by rank, either when called or when the static registry itself is destroyed.
 */
#include "engine/records/bkActiveRecord.h"

#include <algorithm>
#include <vector>

namespace {

struct SharedEntry
{
    std::type_index type;
    TSharedRank rank;
    std::unique_ptr<detail::SharedHolderBase> holder;
};

// The shared objects, in the order they were made.
class SharedRegistry
{
public:
    ~SharedRegistry() { DestroyAll(); }

    std::vector<SharedEntry> entries;

    void DestroyAll()
    {
        while (!entries.empty()) {
            // Lowest rank first; within a rank the last made first.
            auto victim = entries.begin();
            // Picks the entry of lowest rank, and `<=` lets a later entry of equal rank win: with
            // Pula a, Profil b, Pula c made in that order, the loop destroys c, then a, then b.
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (static_cast<int>(it->rank) <= static_cast<int>(victim->rank))
                    victim = it;
            std::unique_ptr<detail::SharedHolderBase> holder = std::move(victim->holder);
            // The entry leaves the list before its object dies, so a lookup from that destructor
            // no longer finds it; an object registered meanwhile is destroyed on a later pass of
            // the while loop.
            entries.erase(victim);
            holder.reset(); // its destructor may still look up other shared objects
        }
    }
};

SharedRegistry &Registry()
{
    static SharedRegistry registry;
    return registry;
}

} // namespace

detail::SharedHolderBase *detail::FindShared(std::type_index type)
{
    for (SharedEntry &entry : Registry().entries)
        if (entry.type == type)
            return entry.holder.get();
    return nullptr;
}

detail::SharedHolderBase &detail::AddShared(std::type_index type, TSharedRank rank,
                                            std::unique_ptr<SharedHolderBase> holder)
{
    // The reference is taken before the move empties holder. A second entry of one type is not
    // refused; FindShared returns the first.
    SharedHolderBase &added = *holder;
    Registry().entries.push_back(SharedEntry{type, rank, std::move(holder)});
    return added;
}

void ShutdownSharedInstances()
{
    Registry().DestroyAll();
}

QString CutRefusalText(const QString &message)
{
    const qsizetype marker = message.indexOf(QLatin1String("@@@"));
    if (marker < 0)
        return message;
    QString text = message.mid(marker + 3);
    // "x@@@Abc." gives "Abc".
    text.chop(1);
    return text;
}

TActiveRecord::~TActiveRecord()
{
    if (Table)
        Table->Close();
}

TSqlTable &TActiveRecord::OpenTable(TableFactory factory)
{
    if (!Table) {
        std::unique_ptr<TSqlTable> table = factory();
        table->Open();
        // Kept only once Open succeeds, so a failed Open leaves Table null and the next call makes
        // a new table.
        Table = std::move(table);
    }
    return *Table;
}

void TActiveRecord::Load(qint64 id)
{
    TSqlTable &table = GetTable();
    if (!table.Locate(QStringLiteral("id"), id))
        throw EValueNotFoundException(GetTableName() + QStringLiteral(".id"), id);
    LoadFields(table);
}

void TActiveRecord::SelectId(qint64 AId)
{
    // An unchanged Id keeps the fields as they are, unsaved changes included.
    if (AId != Id)
        Load(AId);
}

void TActiveRecord::Save()
{
    try {
        TSqlTable &table = GetTable();
        if (Id != 0) {
            if (!table.Locate(QStringLiteral("id"), Id))
                throw EValueNotFoundException(GetTableName() + QStringLiteral(".id"), Id);
            table.Edit();
        } else {
            table.Append();
        }
        StoreFields(table);
        table.Post();
    } catch (const Exception &error) {
        // Drops the pending Edit or Append before the error goes on as a plain Exception.
        if (Table)
            Table->Cancel();
        throw Exception(error.Message());
    }
    if (Id == 0)
        Id = Table->FieldByName(QStringLiteral("id")).AsLargeInt();
}

void TActiveRecord::Delete()
{
    TSqlTable &table = GetTable();
    if (!table.Locate(QStringLiteral("id"), Id))
        throw EValueNotFoundException(GetTableName() + QStringLiteral(".id"), Id);
    try {
        table.Delete();
    } catch (const EDatabaseError &error) {
        throw EDatabaseError(CutRefusalText(error.Message()));
    }
}
