/*
 * Shows a table as a data set ordered by its key, reading it in windows of records and writing one
 * record at a time. InternalOpen describes the table, binds the fields and prepares the SELECTs
 * that the Fetch methods run from the key of a given record. The range is part of the text of the
 * window statements, so a change of range on an open table rebuilds them and reads from the first
 * record again. Key values come either by field name, through the set-key state and its buffers,
 * or by position, and seek turns them into a cursor move. Posting and deleting find the row by its
 * old key and, depending on updateMode_, by its old values, to notice changes made by others.
 */
#include "db/table.h"

#include "db/connection.h"
#include "db/database.h"
#include "db/engine.h"

#include <QSqlRecord>

namespace vey {

TTable::TTable(QObject* owner) : TDataSet(owner) {}

// Closing has to happen here, because the overrides of this class are out of reach once the base
// destructor runs. An exception leaving a destructor would end the program, so one from Close is
// dropped.
TTable::~TTable() {
    ClearEvents();
    if (Active()) {
        try {
            Close();
        } catch (...) {
        }
    }
}

// Setting the same name again is allowed while open. The form of the name is checked only by
// splitNames, when the table is opened.
void TTable::SetTableName(const QString& name) {
    if (Active() && name != tableName_) throw EDatabaseError(QStringLiteral("Cannot change the table of an open data set"));
    tableName_ = name;
}

void TTable::SetIndexName(const QString& name) {
    if (Active() && name != indexName_) throw EDatabaseError(QStringLiteral("Cannot change the index of an open table"));
    indexName_ = name;
}

void TTable::SetReadOnly(bool readOnly) {
    if (Active() && readOnly != readOnly_) throw EDatabaseError(QStringLiteral("Cannot change ReadOnly of an open table"));
    readOnly_ = readOnly;
}

// info_ exists only while the table is open; a closed table answers from readOnly_ alone.
bool TTable::CanModify() const { return !readOnly_ && (!info_ || !info_->readOnly); }

int TTable::KeyFieldCount() const { return info_ ? static_cast<int>(info_->keyColumns.size()) : 0; }

void TTable::splitNames(QString* owner, QString* table, QString* index) const {
    // "S.ORDERS" gives the owner S and the table ORDERS; a name without a dot leaves the owner
    // empty.
    const QStringList t = tableName_.trimmed().split(QLatin1Char('.'));
    if (t.size() > 2 || tableName_.trimmed().isEmpty())
        throw EDBEngineError(QStringLiteral("Invalid table name: '%1'").arg(tableName_), dbeBadName);
    *owner = t.size() == 2 ? t[0].trimmed() : QString();
    *table = t.last().trimmed();
    const QStringList i = indexName_.trimmed().split(QLatin1Char('.'));
    *index = indexName_.trimmed().isEmpty() ? QString() : i.last().trimmed();
    // An owner written before the index name must be the one written before the table name, apart
    // from case. With a plain table name the index must be plain too.
    if (i.size() > 2 || (i.size() == 2 && i[0].trimmed().compare(*owner, Qt::CaseInsensitive) != 0))
        throw EDBEngineError(QStringLiteral("Index %1 does not belong to table %2").arg(indexName_, tableName_), dbeBadName);
}

void TTable::InternalOpen() {
    QString owner, table, index;
    splitNames(&owner, &table, &index);
    dbi::Connection& conn = RequireDatabase()->Connection();
    // Comes first: the field list, the range and the statements are all built from info_.
    info_ = std::make_unique<dbi::TableInfo>(conn.Describe(owner, table, index));
    QList<ColumnDef> defs;
    QStringList cols;
    // The SELECT list and the field definitions follow the order of info_->columns, so value i of
    // a record is column i. recordKey, sameKey and InternalPost index by that.
    for (int i = 0; i < info_->columns.size(); ++i) {
        const dbi::ColumnInfo& c = info_->columns[i];
        defs.append({c.name, c.type, c.size, c.notNull, info_->keyColumns.contains(i)});
        cols << c.sqlName;
    }
    columnsSql_ = cols.join(QStringLiteral(", "));
    BindFields(defs);
    // A range given by field names while the table was closed can be put in key order only now
    // that the key columns are known. The resulting values stay in rangeStart_ and rangeEnd_ for
    // later openings.
    if (pendingRangeByName_) {
        rangeStart_ = keyValues(pendingStart_);
        rangeEnd_ = keyValues(pendingEnd_);
        pendingRangeByName_ = false;
    }
    // Must run before prepareStatements, which copies rangeSql_ into the statement texts.
    buildRange();
    prepareStatements();
    // Each read from the server is a round trip that costs as much as a few
    // hundred records in it: a scan reads big from its first step on. The
    // embedded engine reads a record for about nothing, so a single step
    // reads little.
    if (conn.Kind() == TDriverKind::Postgres)
        SetReadAhead(128, 8, 1024);
    else
        SetReadAhead(16, 2, 512);
}

// The range itself is kept, so opening the table again applies it again.
void TTable::InternalClose() {
    qFirst_.reset();
    qLast_.reset();
    qAfter_.reset();
    qBefore_.reset();
    qFrom_.reset();
    qByKey_.reset();
    info_.reset();
    if (keyTarget_ == KeyTarget::Search) keyTarget_ = KeyTarget::None;
    if (keyTarget_ != KeyTarget::None) keyTarget_ = KeyTarget::None;
}

// Compares the first keys columns of the key as one row value: for two columns A and B, "(A, B) >=
// (?, ?)", where (1, 9) comes before (2, 0). keys must be from 1 to the number of key columns.
QString TTable::keyCompare(int keys, const char* op) const {
    QStringList names, marks;
    for (int i = 0; i < keys; ++i) {
        names << info_->columns[info_->keyColumns[i]].sqlName;
        marks << QStringLiteral("?");
    }
    if (keys == 1) return names[0] + QLatin1Char(' ') + QLatin1String(op) + QStringLiteral(" ?");
    return QStringLiteral("(%1) %2 (%3)").arg(names.join(QStringLiteral(", ")), QLatin1String(op), marks.join(QStringLiteral(", ")));
}

// The direction is repeated for each key column, since DESC applies only to the column it follows;
// with it the order is the exact reverse of the ascending one.
QString TTable::orderBy(bool descending) const {
    QStringList parts;
    for (int k : info_->keyColumns) parts << info_->columns[k].sqlName + (descending ? QStringLiteral(" DESC") : QString());
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

// The range comes first, so its marks stand before those of extra. withRange puts the parameters
// in the same order, and the two must stay in step.
QString TTable::whereWith(const QString& extra) const {
    QStringList parts;
    if (!rangeSql_.isEmpty()) parts << rangeSql_;
    if (!extra.isEmpty()) parts << extra;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// For a range of 1 to 5 on the key A, reading 16 records after 3 binds 1, 5, 3, 16 to "A >= ? AND
// A <= ? AND A > ? ... LIMIT ?".
QVariantList TTable::withRange(const QVariantList& params) const { return rangeParams_ + params; }

// Turns the range values into SQL text and parameters. Values beyond the number of key columns are
// ignored, and an empty list leaves that end open. The ends may differ in length: with the key (A,
// B), an end of just 5 gives "A <= ?" and takes in the records with A = 5 whatever their B.
void TTable::buildRange() {
    rangeSql_.clear();
    rangeParams_.clear();
    // Text and parameters are cleared before this test, so a cancelled range leaves nothing
    // behind.
    if (!rangeSet_) return;
    const int keys = static_cast<int>(info_->keyColumns.size());
    const int ns = std::min(static_cast<int>(rangeStart_.size()), keys);
    const int ne = std::min(static_cast<int>(rangeEnd_.size()), keys);
    QStringList parts;
    if (ns > 0) {
        parts << keyCompare(ns, ">=");
        rangeParams_ += rangeStart_.mid(0, ns);
    }
    if (ne > 0) {
        parts << keyCompare(ne, "<=");
        rangeParams_ += rangeEnd_.mid(0, ne);
    }
    rangeSql_ = parts.join(QStringLiteral(" AND "));
}

void TTable::prepareStatements() {
    dbi::Connection& conn = RequireDatabase()->Connection();
    const int keys = static_cast<int>(info_->keyColumns.size());
    const QString select = QStringLiteral("SELECT ") + columnsSql_ + QStringLiteral(" FROM ") + info_->ref;
    QStringList byKey;
    for (int k : info_->keyColumns) byKey << info_->columns[k].sqlName + QStringLiteral(" = ?");
    auto make = [&](const QString& sql) { return conn.PreparedRows(sql); };
    qFirst_ = make(select + whereWith(QString()) + orderBy(false) + QStringLiteral(" LIMIT ?"));
    // Sorted backwards so that LIMIT keeps the records nearest the end; the rows arrive last
    // record first. qBefore_ likewise starts with the record just before the given one.
    qLast_ = make(select + whereWith(QString()) + orderBy(true) + QStringLiteral(" LIMIT ?"));
    // The strict comparison leaves out the given record itself. It would also pass over others
    // with an equal key, so the key columns together must identify one record.
    qAfter_ = make(select + whereWith(keyCompare(keys, ">")) + orderBy(false) + QStringLiteral(" LIMIT ?"));
    qBefore_ = make(select + whereWith(keyCompare(keys, "<")) + orderBy(true) + QStringLiteral(" LIMIT ?"));
    qFrom_ = make(select + whereWith(keyCompare(keys, ">=")) + orderBy(false) + QStringLiteral(" LIMIT ?"));
    // Does not include the range, so a record is found by its key even when that key lies outside
    // it.
    qByKey_ = make(select + QStringLiteral(" WHERE ") + byKey.join(QStringLiteral(" AND ")));
}

TDataSet::Records TTable::fetch(dbi::RowReader& reader, const QVariantList& params) {
    std::vector<dbi::RowValues> rows = reader.Read(params, ColumnCount(), QStringLiteral("Cannot read table ") + tableName_);
    Records out(rows.size());
    // Moving the values keeps a packed record packed; nothing is converted here.
    for (size_t i = 0; i < rows.size(); ++i) out[i].values = std::move(rows[i]);
    return out;
}

// The values come in key order, not column order: with keyColumns 2, 0 the list holds value 2,
// then value 0. The marks made by keyCompare and the qByKey_ text follow the same order.
QVariantList TTable::recordKey(const TRecord& record) const {
    QVariantList key;
    for (int k : info_->keyColumns) key << record.values.value(k);
    return key;
}

TDataSet::Records TTable::FetchFirst(int count) { return fetch(*qFirst_, withRange({count})); }
TDataSet::Records TTable::FetchLast(int count) { return fetch(*qLast_, withRange({count})); }
TDataSet::Records TTable::FetchAfter(const TRecord& from, int count) { return fetch(*qAfter_, withRange(recordKey(from) << count)); }
TDataSet::Records TTable::FetchBefore(const TRecord& from, int count) { return fetch(*qBefore_, withRange(recordKey(from) << count)); }
TDataSet::Records TTable::FetchFrom(const TRecord& from, int count) { return fetch(*qFrom_, withRange(recordKey(from) << count)); }

// Returns false, with the record untouched, when no row has its key. InternalPost and
// InternalDelete use this to tell a changed row from a deleted one.
bool TTable::InternalRefetch(TRecord& record) {
    Records r = fetch(*qByKey_, recordKey(record));
    if (r.empty()) return false;
    record.values = std::move(r.front().values);
    return true;
}

namespace {
// Two nulls are the same and a null differs from any other value. If either side is text, both are
// compared as text, so a caller's "7" matches a stored integer 7.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const bool an = a.typeId() == QMetaType::QString, bn = b.typeId() == QMetaType::QString;
    if (an || bn) return a.toString() == b.toString();
    return a == b || a.toDouble() == b.toDouble();
}
}  // namespace

// Compares only as many key columns as there are values, so a partial key matches on its leading
// columns.
bool TTable::sameKey(const TRecord& record, const QVariantList& values) const {
    for (int i = 0; i < values.size() && i < info_->keyColumns.size(); ++i)
        if (!sameValue(record.values.value(info_->keyColumns[i]), values[i])) return false;
    return true;
}

void TTable::InternalPost(bool inserting, const TRecord& oldRecord, TRecord& newRecord, const std::vector<bool>& changed) {
    dbi::Connection& conn = RequireDatabase()->Connection();
    const int n = ColumnCount();
    QString sql;
    QVariantList params;
    if (inserting) {
        QStringList cols, marks;
        for (int i = 0; i < n; ++i) {
            // An untouched null column is left out so that the engine can apply its default. One
            // that was explicitly set to null is sent as null.
            if (!changed[static_cast<size_t>(i)] && newRecord.values[i].isNull()) continue;
            cols << info_->columns[i].sqlName;
            marks << QStringLiteral("?");
            params << newRecord.values[i];
        }
        sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(info_->ref)
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(info_->ref, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        QStringList sets, where;
        QVariantList whereParams;
        QList<int> changedCols;
        // A field edited back to its old value does not count as a change. When no real change
        // remains, nothing is sent and no conflict is looked for.
        for (int i = 0; i < n; ++i)
            if (changed[static_cast<size_t>(i)] && !sameValue(newRecord.values[i], oldRecord.values[i])) changedCols << i;
        if (changedCols.isEmpty()) {
            newRecord = oldRecord;
            return;
        }
        for (int i : changedCols) {
            sets << info_->columns[i].sqlName + QStringLiteral(" = ?");
            params << newRecord.values[i];
        }
        // The old key is used, because the row is still stored under it when the key itself was
        // edited.
        for (int k : info_->keyColumns) {
            where << info_->columns[k].sqlName + QStringLiteral(" = ?");
            whereParams << oldRecord.values[k];
        }
        // Old values in the WHERE make the update miss a row that someone else has changed. If two
        // users edit different columns of one record, both saves succeed with upWhereChanged,
        // while with upWhereAll the second one fails. In other modes the key alone decides. The
        // comparison must be null-safe, since in SQL "= NULL" is never true.
        for (int i = 0; i < n; ++i) {
            if (info_->keyColumns.contains(i)) continue;
            const bool check = updateMode_ == upWhereAll || (updateMode_ == upWhereChanged && changedCols.contains(i));
            if (!check) continue;
            where << conn.NullSafeEquals(info_->columns[i].sqlName);
            whereParams << oldRecord.values[i];
        }
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(info_->ref, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
        // The SET marks stand before the WHERE marks, so the new values go first.
        params += whereParams;
    }
    // Inside a transaction of the caller, the commit or rollback is left to the caller.
    const bool own = !conn.InTransaction();
    if (own) conn.Begin();
    try {
        QSqlQuery q = conn.Run(sql, params, inserting ? QStringLiteral("Cannot insert the record")
                                                      : QStringLiteral("Cannot save the record"));
        // No row matched the old key and values. Looking again by the key alone tells whether the
        // row was changed or is gone. The exception passes through the handler below, which rolls
        // back a transaction begun here.
        if (!inserting && q.numRowsAffected() == 0) {
            q.finish();
            TRecord probe = oldRecord;
            if (InternalRefetch(probe))
                throw EDBEngineError(QStringLiteral("The record was changed by another user; your changes were not saved. "
                                                    "Refresh to see the record as it is now."),
                                     dbeRecordChanged);
            throw EDBEngineError(QStringLiteral("The record was deleted by another user; your changes were not saved."),
                                 dbeRecordDeleted);
        }
        q.finish();
        if (own) conn.Commit();
    } catch (...) {
        if (own) conn.Rollback();
        throw;
    }
    // Read the row back as the engine stored it.
    if (!inserting)
        for (int k : info_->keyColumns)
            if (!changed[static_cast<size_t>(k)]) newRecord.values[k] = oldRecord.values[k];
    // Picks up what the engine changed while storing, such as defaults. If no row is found under
    // this key, newRecord keeps the values that were sent.
    TRecord stored = newRecord;
    if (InternalRefetch(stored)) newRecord = stored;
}

void TTable::InternalDelete(const TRecord& record) {
    dbi::Connection& conn = RequireDatabase()->Connection();
    QStringList where;
    QVariantList params;
    for (int k : info_->keyColumns) {
        where << info_->columns[k].sqlName + QStringLiteral(" = ?");
        params << record.values[k];
    }
    // A delete has no changed columns, so upWhereChanged goes by the key alone here, unlike in
    // InternalPost.
    if (updateMode_ == upWhereAll)
        for (int i = 0; i < ColumnCount(); ++i) {
            if (info_->keyColumns.contains(i)) continue;
            where << conn.NullSafeEquals(info_->columns[i].sqlName);
            params << record.values[i];
        }
    // One statement outside an explicit transaction is a transaction of its
    // own, all or nothing; BEGIN and COMMIT around it would only add two
    // round trips to the server. When it finds no row it changed nothing.
    QSqlQuery& q = *conn.Prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(info_->ref, where.join(QStringLiteral(" AND "))));
    // Values are bound by position, in the order in which the conditions were added: the key
    // first, then the other columns.
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    conn.Exec(q, QStringLiteral("Cannot delete the record"));
    const int deleted = q.numRowsAffected();
    q.finish();
    // As in InternalPost, a second look by key tells a changed row from a deleted one. A count of
    // -1, which Qt gives when the number is unknown, is not taken as a conflict.
    if (deleted == 0) {
        TRecord probe = record;
        if (InternalRefetch(probe))
            throw EDBEngineError(QStringLiteral("The record was changed by another user; it was not deleted."), dbeRecordChanged);
        throw EDBEngineError(QStringLiteral("The record was deleted by another user."), dbeRecordDeleted);
    }
}

void TTable::Refresh() { TDataSet::Refresh(); }

// ---------------------------------------------------------------- keys and ranges

void TTable::beginKey(KeyTarget target) {
    // On an open table the former state is remembered so that EndKeyEditing can return to it. On a
    // closed one only range keys can be filled in; a search needs an open table.
    if (Active()) {
        CheckBrowseMode();
        stateBeforeKey_ = State();
        keyTarget_ = target;
        SetState(dsSetKey);
    } else {
        if (target == KeyTarget::Search) CheckActive();
        keyTarget_ = target;
    }
}

// Does nothing when no key is being filled in, so callers need not check first. It never goes back
// to dsSetKey or dsInactive; browsing takes their place.
void TTable::EndKeyEditing() {
    if (keyTarget_ == KeyTarget::None) return;
    keyTarget_ = KeyTarget::None;
    if (Active() && State() == dsSetKey) SetState(stateBeforeKey_ == dsSetKey || stateBeforeKey_ == dsInactive ? dsBrowse : stateBeforeKey_);
}

// Reads from the buffer that the current target selects. The result is an invalid QVariant when
// that buffer has no value for the field or no key is being filled in.
QVariant TTable::KeyValue(const TField* field) const {
    const QString name = field->FieldName().toUpper();
    switch (keyTarget_) {
    case KeyTarget::Search: return searchKey_.value(name);
    case KeyTarget::RangeStart: return rangeStartKey_.value(name);
    case KeyTarget::RangeEnd: return rangeEndKey_.value(name);
    case KeyTarget::None: break;
    }
    return QVariant();
}

void TTable::SetKeyValue(TField* field, const QVariant& value) {
    const QString name = field->FieldName().toUpper();
    switch (keyTarget_) {
    case KeyTarget::Search: searchKey_.insert(name, value); break;
    case KeyTarget::RangeStart: rangeStartKey_.insert(name, value); break;
    case KeyTarget::RangeEnd: rangeEndKey_.insert(name, value); break;
    case KeyTarget::None: break;
    }
}

// Stops at the first key column without a value, because a row comparison needs an unbroken run of
// leading columns. With the key (A, B, C) and only A and C filled in, the result is the value of A
// alone.
QVariantList TTable::keyValues(const KeyBuffer& buffer) const {
    QVariantList out;
    for (int k : info_->keyColumns) {
        const QString name = info_->columns[k].name;
        if (!buffer.contains(name)) break;
        QVariant v = buffer.value(name);
        // A string field stores the empty text as null; as a key it is the
        // empty text, below every other.
        if (v.isNull() && info_->columns[k].type == ftString) v = QStringLiteral("");
        out << v;
    }
    return out;
}

// Each search starts from an empty buffer; values of the previous one are not carried over.
void TTable::SetKey() {
    CheckActive();
    searchKey_.clear();
    beginKey(KeyTarget::Search);
}

void TTable::GotoNearest() {
    if (keyTarget_ != KeyTarget::Search) throw EDatabaseError(QStringLiteral("Table is not in set-key state"));
    const QVariantList values = keyValues(searchKey_);
    // The set-key state has to end before seek, which calls CheckBrowseMode.
    EndKeyEditing();
    seek(values, false, nullptr);
}

// Returns false when no record has the key, and the cursor then stays where it was.
bool TTable::GotoKey() {
    if (keyTarget_ != KeyTarget::Search) throw EDatabaseError(QStringLiteral("Table is not in set-key state"));
    const QVariantList values = keyValues(searchKey_);
    EndKeyEditing();
    bool found = false;
    seek(values, true, &found);
    return found;
}

// The values are given by position, in key order, and may cover only the leading key columns. Key
// editing in progress is dropped.
void TTable::FindNearest(const QVariantList& keyValues) {
    CheckActive();
    EndKeyEditing();
    seek(keyValues, false, nullptr);
}

bool TTable::FindKey(const QVariantList& keyValues) {
    CheckActive();
    EndKeyEditing();
    bool found = false;
    seek(keyValues, true, &found);
    return found;
}

// Moves to the first record whose key is not less than values. With exact set it moves only if
// that record's key matches, and reports the outcome in found, which may be null.
void TTable::seek(const QVariantList& values, bool exact, bool* found) {
    CheckBrowseMode();
    const int keys = static_cast<int>(info_->keyColumns.size());
    const int m = std::min(static_cast<int>(values.size()), keys);
    // Without any key value the nearest record is the first one, and an exact search finds
    // nothing.
    if (m == 0) {
        if (found) *found = false;
        if (!exact) First();
        return;
    }
    const QVariantList key = values.mid(0, m);
    // A full key needs no look-up: a record with just its key columns filled in is enough for
    // recordKey to start a read from. found is not set on this path; callers that are not exact
    // pass null.
    if (m == keys && !exact) {
        // The nearest record is where the window is rebuilt from.
        TRecord at;
        at.values.resize(ColumnCount());
        for (int i = 0; i < m; ++i) at.values[info_->keyColumns[i]] = key[i];
        BeforeScroll(this);
        Resync(at);
        DataEvent(deDataSetChange);
        AfterScroll(this);
        return;
    }
    Records hit;
    if (m == keys) {
        hit = fetch(*qFrom_, withRange(QVariantList(key) << 1));
    } else {
        // Each length of partial key has its own comparison, so the text is built here. The limit
        // is part of the text, and only the range and the key values are bound.
        dbi::RowReader& q = *RequireDatabase()->Connection().PreparedRows(
            QStringLiteral("SELECT ") + columnsSql_ + QStringLiteral(" FROM ") + info_->ref + whereWith(keyCompare(m, ">=")) +
            orderBy(false) + QStringLiteral(" LIMIT 1"));
        hit = fetch(q, withRange(key));
    }
    // The hit is only known to be not less than the key. With records (1, 1) and (3, 1), a search
    // for 2 hits (3, 1): an exact search fails, while a nearest one goes there. A search for 4
    // hits nothing and, if not exact, ends on the last record.
    const bool match = !hit.empty() && sameKey(hit.front(), key);
    if (found) *found = match;
    if (exact && !match) return;
    if (hit.empty()) {
        // Every key is less: the nearest record is the last one.
        Last();
        return;
    }
    // BeforeScroll runs while the old record is still current, so an exception from it leaves the
    // cursor in place. AfterScroll comes once the new window is in and announced.
    BeforeScroll(this);
    Resync(hit.front());
    DataEvent(deDataSetChange);
    AfterScroll(this);
}

void TTable::SetRangeStart() {
    rangeStartKey_.clear();
    // When a key is already being filled in, only the target changes. Going through beginKey again
    // could overwrite the remembered state with dsSetKey.
    if (keyTarget_ != KeyTarget::None && Active() && State() == dsSetKey) keyTarget_ = KeyTarget::RangeStart;
    else beginKey(KeyTarget::RangeStart);
}

// Only empties the end buffer and directs field values to it; records are not limited until
// ApplyRange.
void TTable::SetRangeEnd() {
    rangeEndKey_.clear();
    if (keyTarget_ != KeyTarget::None) keyTarget_ = KeyTarget::RangeEnd;
    else beginKey(KeyTarget::RangeEnd);
}

void TTable::ApplyRange() {
    EndKeyEditing();
    rangeSet_ = true;
    // The key columns are unknown while the table is closed, so the buffers are copied by name and
    // InternalOpen resolves them.
    if (!Active()) {
        pendingStart_ = rangeStartKey_;
        pendingEnd_ = rangeEndKey_;
        pendingRangeByName_ = true;
        return;
    }
    rangeStart_ = keyValues(rangeStartKey_);
    rangeEnd_ = keyValues(rangeEndKey_);
    pendingRangeByName_ = false;
    reopenForRange();
}

// Values by position need no key columns to be understood, so they can be stored as they are even
// while closed. The pending flag is cleared, or InternalOpen would replace them with an earlier
// range given by name.
void TTable::SetRange(const QVariantList& startValues, const QVariantList& endValues) {
    EndKeyEditing();
    rangeSet_ = true;
    pendingRangeByName_ = false;
    rangeStart_ = startValues;
    rangeEnd_ = endValues;
    if (Active()) reopenForRange();
}

// On a closed table this just forgets the range, and the next opening shows all records.
void TTable::CancelRange() {
    EndKeyEditing();
    rangeSet_ = false;
    pendingRangeByName_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    if (Active()) reopenForRange();
}

// The fields stay bound, as the columns do not change; only the range text and the statements made
// from it are renewed. buildRange must come before prepareStatements, and both before ReadFirst,
// which would otherwise read with the old range. The cursor ends on the first record of the new
// range.
void TTable::reopenForRange() {
    CheckBrowseMode();
    buildRange();
    prepareStatements();
    BeforeScroll(this);
    ReadFirst();
    DataEvent(deDataSetChange);
    AfterScroll(this);
}

}  // namespace vey
