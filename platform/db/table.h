// TTable: a keyset cursor over one table, in the order of one index.
//
// TableName and IndexName carry the owner prefix ("ACME.GL_SOURCE_CODE",
// "ACME.GLPK_SOURCE_CODE"); the owner is the company. Both parts must be
// plain identifiers. The key fields are the index's columns (the primary
// key when IndexName is empty). The table holds only a small window of
// records around the current one; every move is one indexed query, so open,
// First, Last, a step, a key search and a range cost the same on ten rows
// and on ten million.
//
// Key search: SetKey (state dsSetKey), set key fields through the fields,
// GotoNearest goes to the first record whose key is not less (GotoKey: the
// equal one, returns false and stays when none). FindNearest/FindKey take
// the values directly. A partial key (the leading fields) is allowed.
// Key ranges: SetRangeStart, set the fields, SetRangeEnd, set the fields,
// ApplyRange; both ends belong to the range. They may be set while the
// table is closed and are applied when it opens; CancelRange drops them.
// SetRange(start, end) does the same with value lists.
//
// Updates (UpdateMode): upWhereChanged finds the row by its key and the old
// values of the changed fields, upWhereAll by the old values of all fields,
// upWhereKeyOnly by the key alone. When no row matches, the post fails with
// EDBEngineError (dbeRecordChanged or dbeRecordDeleted); nothing is written.
// A duplicate key raises EDBEngineError dbeKeyViolation. Each post and
// delete is one transaction. Edit re-reads the current record first.
#pragma once

#include "db/dataset.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariantList>

#include <memory>

namespace vey {

namespace dbi {
struct TableInfo;
class RowReader;
}  // namespace dbi

class TTable : public TDataSet {
    Q_OBJECT
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(QString IndexName READ IndexName WRITE SetIndexName)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(vey::TDataSet::TUpdateMode UpdateMode READ UpdateMode WRITE SetUpdateMode)

public:
    explicit TTable(QObject* owner = nullptr);
    ~TTable() override;

    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& name);
    const QString& IndexName() const { return indexName_; }
    void SetIndexName(const QString& name);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    TUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(TUpdateMode mode) { updateMode_ = mode; }
    bool CanModify() const override;

    int KeyFieldCount() const;

    void SetKey();
    void EditKey() { SetKey(); }
    void GotoNearest();
    bool GotoKey();
    void FindNearest(const QVariantList& keyValues);
    bool FindKey(const QVariantList& keyValues);

    void SetRangeStart();
    void SetRangeEnd();
    void ApplyRange();
    void CancelRange();
    void SetRange(const QVariantList& startValues, const QVariantList& endValues);

    void Refresh() override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    Records FetchFirst(int count) override;
    Records FetchLast(int count) override;
    Records FetchAfter(const TRecord& from, int count) override;
    Records FetchBefore(const TRecord& from, int count) override;
    Records FetchFrom(const TRecord& from, int count) override;
    bool InternalRefetch(TRecord& record) override;
    void InternalPost(bool inserting, const TRecord& oldRecord, TRecord& newRecord,
                      const std::vector<bool>& changed) override;
    void InternalDelete(const TRecord& record) override;
    QVariant KeyValue(const TField* field) const override;
    void SetKeyValue(TField* field, const QVariant& value) override;
    bool KeyEditing() const override { return keyTarget_ != KeyTarget::None; }

private:
    enum class KeyTarget { None, Search, RangeStart, RangeEnd };
    using KeyBuffer = QHash<QString, QVariant>;  // upper-case field name -> value
    void beginKey(KeyTarget target);
    QVariantList keyValues(const KeyBuffer& buffer) const;
    void seek(const QVariantList& values, bool exact, bool* found);
    void prepareStatements();
    Records fetch(dbi::RowReader& reader, const QVariantList& params);
    QVariantList recordKey(const TRecord& record) const;
    QString keyCompare(int keys, const char* op) const;
    void reopenForRange();
    void buildRange();
    void splitNames(QString* owner, QString* table, QString* index) const;
    QString orderBy(bool descending) const;
    QString whereWith(const QString& extra) const;
    QVariantList withRange(const QVariantList& params) const;
    bool sameKey(const TRecord& record, const QVariantList& values) const;
    void EndKeyEditing() override;

    QString tableName_;
    QString indexName_;
    bool readOnly_ = false;
    TUpdateMode updateMode_ = upWhereAll;

    std::unique_ptr<dbi::TableInfo> info_;
    QString columnsSql_;
    QString rangeSql_;
    QVariantList rangeParams_;
    std::shared_ptr<dbi::RowReader> qFirst_, qLast_, qAfter_, qBefore_, qFrom_, qByKey_;

    KeyTarget keyTarget_ = KeyTarget::None;
    TDataSetState stateBeforeKey_ = dsInactive;
    KeyBuffer searchKey_, rangeStartKey_, rangeEndKey_;
    // The range as set (by field name) and as applied (positional).
    bool rangeSet_ = false;
    QVariantList rangeStart_, rangeEnd_;
    KeyBuffer pendingStart_, pendingEnd_;
    bool pendingRangeByName_ = false;
};

}  // namespace vey
