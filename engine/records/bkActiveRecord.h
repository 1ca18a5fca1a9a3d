#pragma once

// The base of the records that each mirror one row of one table, and the
// shared instances the program keeps of them.
//
// A record holds the columns of one row as plain fields. Load fills them from the
// row with a key, Save writes them back (an update when Id is not 0, otherwise a
// new row whose key the database assigns and Save reads back), Delete removes the
// row. Subclasses supply the table and the mapping between fields and columns.
//
// Contract for callers:
// - new row: SetId(0), SetDefaults, fill the fields, Save; GetId() is then the new key;
// - change: Load (or SelectId), change fields, Save;
// - deletion: SetId (or Load), Delete; the fields, Id included, stay as they were;
// - Save turns every error into a plain Exception with the error's message (a duplicate
//   name shows as "UNIQUE" in the upper-cased message) after cancelling the pending change;
// - Load, Delete and lookups of a missing row raise EValueNotFoundException.
//
// A subclass:
//   class TPula : public TActiveRecord {
//   public:
//       static TPula &Instance() { return SharedInstance<TPula>(TSharedRank::Pula); }
//       TSqlTable &GetTable() override { return OpenTable(&CreatePulaTable); }
//       QString GetTableName() const override { return QStringLiteral("data_201"); }
//       void LoadFields(TDataSet &dataSet) override;  // Id = dataSet.FieldByName("id").AsLargeInt(); ...
//       void StoreFields(TDataSet &dataSet) override; // never needs to write "id"
//   };

#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkDB.h"

#include <QString>

#include <memory>
#include <typeindex>

class TActiveRecord
{
public:
    TActiveRecord() = default;
    virtual ~TActiveRecord(); // closes and frees the record's table
    TActiveRecord(const TActiveRecord &) = delete;
    TActiveRecord &operator=(const TActiveRecord &) = delete;

    // Copies the fields into the current row of the data set (a write of "id" is ignored:
    // the key is the database's).
    virtual void StoreFields(TDataSet &dataSet) = 0;
    // Copies the current row of the data set into the fields, Id included (column "id").
    virtual void LoadFields(TDataSet &dataSet) = 0;
    // The record's own table, made and opened on first use (see OpenTable).
    virtual TSqlTable &GetTable() = 0;
    // "data_201", "data_202", "data_203" or "data_209".
    virtual QString GetTableName() const = 0;

    qint64 GetId() const { return Id; }
    void SetId(qint64 value) { Id = value; }

    // Loads the row whose key is id; EValueNotFoundException when there is none (fields unchanged).
    void Load(qint64 id);
    // Loads AId unless it is the row already loaded.
    void SelectId(qint64 AId);
    // Updates the row Id, or appends a new row when Id is 0 and takes its key into Id.
    void Save();
    // Deletes the row Id. A refusal of the database whose text holds "@@@" is reported as the
    // text after the first "@@@" without its last character (the full stop).
    void Delete();

protected:
    using TableFactory = std::unique_ptr<TSqlTable> (*)();
    // For GetTable: on first call makes the table through the factory, opens it and keeps it.
    TSqlTable &OpenTable(TableFactory factory);

    qint64 Id = 0;
    std::unique_ptr<TSqlTable> Table;
};

// The message of a database refusal as the record reports it: the text after the first
// "@@@" without its last character, or the whole text when it holds no "@@@".
QString CutRefusalText(const QString &message);

// Order in which the shared instances are destroyed at shutdown (lower first): pools,
// providers (with the header font sizes), profiles, settings schemes.
enum class TSharedRank { Pula = 10, Swiadcz = 20, Profil = 30, Ustawienia = 40 };

namespace detail {
struct SharedHolderBase
{
    virtual ~SharedHolderBase() = default;
};
template <class T> struct SharedHolder : SharedHolderBase
{
    std::unique_ptr<T> object = std::make_unique<T>();
};
// Looks up the shared object of a type; null when not made yet.
SharedHolderBase *FindShared(std::type_index type);
// Hands a new shared object to the shutdown registry.
SharedHolderBase &AddShared(std::type_index type, TSharedRank rank, std::unique_ptr<SharedHolderBase> holder);
} // namespace detail

// The one shared object of class T, made (empty, by its default constructor) on first call and
// destroyed by ShutdownDatabase() in the order of its rank. Callers never free it.
template <class T> T &SharedInstance(TSharedRank rank)
{
    if (auto *found = detail::FindShared(std::type_index(typeid(T))))
        return *static_cast<detail::SharedHolder<T> *>(found)->object;
    auto &added = detail::AddShared(std::type_index(typeid(T)), rank, std::make_unique<detail::SharedHolder<T>>());
    return *static_cast<detail::SharedHolder<T> &>(added).object;
}

// Destroys every shared object, lowest rank first (within a rank the last made first).
// Part of ShutdownDatabase(); callable on its own.
void ShutdownSharedInstances();
