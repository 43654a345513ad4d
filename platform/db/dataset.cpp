/*
 * Implements the data set's states, its record buffers and its editing on top of a cursor that
 * derived classes supply through the Fetch and Internal functions. Records lie in three runs in
 * table order: behind_, window_ and ahead_. The window holds what the controls show, active_ is
 * the current record in it, and the other two are caches beside it. Moves shift records between
 * the runs and fetch when one runs dry, while a post, a delete or a refresh rebuilds them through
 * Resync. An edit works on editBuffer_ and reaches the table only in Post. Controls learn of
 * changes through DataEvent.
 */
#include "db/dataset.h"

#include "db/database.h"
#include "db/datalink.h"
#include "db/datasource.h"
#include "db/engine.h"

#include <algorithm>

namespace vey {

namespace {
// Opening, a jump and a search read just the window. Stepping past it reads
// ahead in batches that grow while the steps go on in one direction, so a
// long scan costs one query per few hundred records; the caches beside the
// window stay below kCacheLimit records.
constexpr int kReadAhead = 0;
// With these values steps in one direction fetch 16, 32, 64, 128, 256 and then 512 records at a
// time, so the first six queries bring 1008.
constexpr int kFirstBatch = 16;
constexpr int kBatchGrowth = 2;
constexpr int kMaxBatch = 512;
constexpr int kCacheLimit = 1024;
}  // namespace

EDatabaseError::EDatabaseError(QString message) : Exception(std::move(message)) {}

TDataSet::TDataSet(QObject* owner)
    : QObject(owner), TComponent(ComponentOf(owner)), firstBatch_(kFirstBatch), batchGrowth_(kBatchGrowth), maxBatch_(kMaxBatch) {
    const std::pair<const char*, TDataSetNotifyEvent*> events[] = {
        {"BeforeOpen", &BeforeOpen},     {"AfterOpen", &AfterOpen},       {"BeforeClose", &BeforeClose},
        {"AfterClose", &AfterClose},     {"BeforeInsert", &BeforeInsert}, {"AfterInsert", &AfterInsert},
        {"BeforeEdit", &BeforeEdit},     {"AfterEdit", &AfterEdit},       {"BeforePost", &BeforePost},
        {"AfterPost", &AfterPost},       {"BeforeCancel", &BeforeCancel}, {"AfterCancel", &AfterCancel},
        {"BeforeDelete", &BeforeDelete}, {"AfterDelete", &AfterDelete},   {"BeforeScroll", &BeforeScroll},
        {"AfterScroll", &AfterScroll},   {"OnNewRecord", &OnNewRecord},
    };
    for (const auto& [name, event] : events) RegisterEvent(QString::fromLatin1(name), event);
}

TDataSet::~TDataSet() {
    // A derived data set has closed itself (its cursor is gone by now); what
    // is left is to let go of the sources and fields that point here.
    if (state_ != dsInactive) {
        state_ = dsInactive;
        ClearBuffers();
        if (openedOn_) openedOn_->unregisterDataSet(this);
    }
    // removeSource and fieldRemoved change the member lists, so both loops run over copies.
    const auto sources = sources_;
    for (TDataSource* s : sources) s->SetDataSet(nullptr);
    const auto fields = fields_;
    fields_.clear();
    for (TField* f : fields) {
        f->dataSet_ = nullptr;
        // Dynamic fields were created by BindFields without an owner, so they are deleted here.
        // Persistent fields only lose their pointer to this data set.
        if (f->dynamic_) delete f;
    }
}

void TDataSet::ClearEvents() {
    for (TDataSetNotifyEvent* e : {&BeforeOpen, &AfterOpen, &BeforeClose, &AfterClose, &BeforeInsert, &AfterInsert,
                                   &BeforeEdit, &AfterEdit, &BeforePost, &AfterPost, &BeforeCancel, &AfterCancel,
                                   &BeforeDelete, &AfterDelete, &BeforeScroll, &AfterScroll, &OnNewRecord})
        e->Clear();
}

void TDataSet::SetDatabaseName(const QString& name) {
    if (Active() && name != databaseName_)
        throw EDatabaseError(QStringLiteral("Cannot change the database of an open data set"));
    databaseName_ = name;
}

TDatabase* TDataSet::Database() const { return TDatabase::Find(databaseName_); }

TDatabase* TDataSet::RequireDatabase() const {
    TDatabase* db = Database();
    if (!db) throw EDBEngineError(QStringLiteral("Unknown database: '%1'").arg(databaseName_), dbeUnknownAlias);
    return db;
}

void TDataSet::SetActive(bool active) {
    // While the form loads, the request is only noted, because the database name and the fields
    // may not be set yet. Loaded carries it out.
    if (Loading()) {
        openPending_ = active;
        return;
    }
    if (active == Active()) return;
    if (active)
        doOpen();
    else
        doClose();
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    // The form's fields must be in fields_ before the open: BindFields creates a field per column
    // when it finds no persistent one.
    adoptChildFields();
    if (openPending_) {
        openPending_ = false;
        SetActive(true);
    }
}

void TDataSet::Notification(TComponent* component, TOperation operation) { TComponent::Notification(component, operation); }

void TDataSet::adoptChildFields() {
    for (QObject* child : children())
        if (auto* f = qobject_cast<TField*>(child); f && !f->dataSet_) fieldAdded(f);
}

void TDataSet::fieldAdded(TField* field) {
    if (fields_.contains(field)) return;
    fields_.append(field);
    field->dataSet_ = this;
}

void TDataSet::fieldRemoved(TField* field) {
    if (fields_.removeAll(field) > 0 && Active()) DataEvent(deLayoutChange);
    field->dataSet_ = nullptr;
}

void TDataSet::doOpen() {
    // Runs before the database is looked up and while the set is still inactive, so a handler may
    // still set DatabaseName.
    BeforeOpen(this);
    adoptChildFields();
    TDatabase* db = RequireDatabase();
    try {
        InternalOpen();
        ReadFirst();
    } catch (...) {
        // A failed open is undone completely. An error from this clean-up is dropped so that the
        // caller gets the first one, and since the state never left dsInactive, no control has
        // been told of an open.
        try {
            InternalClose();
        } catch (...) {
        }
        ClearBuffers();
        unbindFields();
        throw;
    }
    // The database is remembered by pointer for the later unregistering. A lookup by name at close
    // could find another one, since a newer database of the same name takes precedence in Find.
    openedOn_ = db;
    db->registerDataSet(this);
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    AfterOpen(this);
}

void TDataSet::doClose() {
    BeforeClose(this);
    // A close drops an edit or insert without posting it.
    endEdit();
    // An engine error while closing is dropped so that the steps below still run and the set ends
    // up inactive and unregistered. An exception from BeforeClose, by contrast, leaves the set
    // open.
    try {
        InternalClose();
    } catch (...) {
    }
    ClearBuffers();
    unbindFields();
    if (openedOn_) openedOn_->unregisterDataSet(this);
    openedOn_ = nullptr;
    SetState(dsInactive);
    AfterClose(this);
}

// Ties the fields to the columns of the opened cursor. One persistent field is enough to switch
// off the automatic ones: then just the declared fields exist, and each must name a column of the
// result or the open fails.
void TDataSet::BindFields(const QList<ColumnDef>& columns) {
    columnCount_ = static_cast<int>(columns.size());
    auto columnOf = [&](const QString& name) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    const bool persistent = std::any_of(fields_.cbegin(), fields_.cend(), [](TField* f) { return !f->dynamic_; });
    if (persistent) {
        for (TField* f : std::as_const(fields_)) {
            const int c = columnOf(f->FieldName());
            if (c < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(f->FieldName()));
            // fieldNo_ is the index into a record's values, not the place in fields_, so
            // persistent fields may stand in any order and leave columns out.
            f->fieldNo_ = c;
            f->keyField_ = columns[c].key;
            // The column can only add the requirement; a field declared as required stays so even
            // when its column accepts null.
            if (columns[c].required) f->required_ = true;
            // A declared size is the form's to choose (a grid sizes its column
            // by it, and a query's column may not know its width at all).
            if (columns[c].type == ftString && columns[c].size > 0 && (!f->sizeDeclared_ || f->size_ == 0))
                f->size_ = columns[c].size;
        }
        return;
    }
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnDef& c = columns[i];
        TField* f = nullptr;
        switch (c.type) {
        case ftInteger: f = new TIntegerField(nullptr); break;
        case ftFloat: f = new TFloatField(nullptr); break;
        case ftBoolean: f = new TBooleanField(nullptr); break;
        case ftDateTime: f = new TDateTimeField(nullptr); break;
        default: f = new TStringField(nullptr); break;
        }
        f->fieldName_ = c.name;
        f->size_ = c.type == ftString ? c.size : 0;
        f->required_ = c.required;
        f->keyField_ = c.key;
        f->fieldNo_ = i;
        f->dynamic_ = true;
        f->dataSet_ = this;
        fields_.append(f);
    }
}

void TDataSet::unbindFields() {
    // Backwards, so that removing an entry does not shift those still to be visited.
    for (qsizetype i = fields_.size() - 1; i >= 0; --i) {
        TField* f = fields_[i];
        if (f->dynamic_) {
            fields_.removeAt(i);
            f->dataSet_ = nullptr;
            delete f;
        } else {
            // Without a column the field reads as a null value and SetFieldValue refuses to write
            // it, until the next open binds it again.
            f->fieldNo_ = -1;
        }
    }
    columnCount_ = 0;
}

TField* TDataSet::FindField(const QString& name) const {
    for (TField* f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

void TDataSet::CheckActive() const {
    if (state_ == dsInactive) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed data set"));
}

bool TDataSet::CanModify() const { return true; }

void TDataSet::CheckCanModify() const {
    if (!CanModify()) throw EDatabaseError(QStringLiteral("Cannot modify a read-only data set"));
}

void TDataSet::SetState(TDataSetState state) {
    if (state == state_) return;
    state_ = state;
    // Cleared on every change of state, so modified_ tells of changes made since the present state
    // was entered. CheckBrowseMode relies on this to choose between Post and Cancel.
    modified_ = false;
    DataEvent(deUpdateState);
}

void TDataSet::DataEvent(TDataEvent event, qintptr info) {
    if (disableCount_ > 0) {
        // A close still reaches the controls, so none shows a record of a
        // closed data set.
        if (!(event == deUpdateState && state_ == dsInactive)) {
            changedWhileDisabled_ = true;
            return;
        }
    }
    if (sources_.isEmpty()) return;
    // A handler may detach sources while the event goes round. The copy keeps the loop valid, and
    // the test against sources_ skips a source that has left in the meantime.
    const auto sources = sources_;
    for (TDataSource* s : sources)
        if (sources_.contains(s)) s->dataEvent(event, info);
}

void TDataSet::DisableControls() {
    if (disableCount_++ == 0) {
        stateAtDisable_ = state_;
        changedWhileDisabled_ = false;
    }
}

void TDataSet::EnableControls() {
    // Calls nest: the last matching one sends the events, and a call without a DisableControls
    // before it does nothing.
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    // However much happened in between, the controls get at most one state event and one content
    // event. After ten moves in browse state that is a single deDataSetChange.
    if (stateAtDisable_ != state_) DataEvent(deUpdateState);
    if (stateAtDisable_ != dsInactive && state_ != dsInactive) DataEvent(deDataSetChange);
}

void TDataSet::addSource(TDataSource* source) {
    if (!sources_.contains(source)) sources_.append(source);
    UpdateBufferCount();
}

void TDataSet::removeSource(TDataSource* source) {
    sources_.removeAll(source);
    UpdateBufferCount();
}

void TDataSet::UpdateBufferCount() {
    int count = 1;
    // The window must satisfy the most demanding link: links showing 1, 5 and 20 records make it
    // 20. Without links it stays at 1.
    for (TDataSource* s : std::as_const(sources_))
        for (TDataLink* l : std::as_const(s->links_)) count = std::max(count, l->bufferCount_);
    if (count == bufferCount_) return;
    bufferCount_ = count;
    // During an edit or insert the window is left alone, because editIndex_ points into it. Post
    // refills it through Resync, and Cancel does so when it has become too short.
    if (state_ == dsBrowse && !window_.empty()) {
        const TRecord current = window_[static_cast<size_t>(active_)];
        Resync(current);
        DataEvent(deDataSetChange);
    }
}

// ---------------------------------------------------------------- buffers

void TDataSet::SetReadAhead(int firstBatch, int growth, int maxBatch) {
    // The upper bound comes first because the first batch is limited by it: (50, 0, 20) becomes a
    // first batch of 20, growth 1 and at most 20. Keeping a batch within kCacheLimit also keeps a
    // freshly filled cache within it, as a step fetches only into an empty one.
    maxBatch_ = std::clamp(maxBatch, 1, kCacheLimit);
    firstBatch_ = std::clamp(firstBatch, 1, maxBatch_);
    batchGrowth_ = std::max(growth, 1);
}

int TDataSet::nextBatch(int direction) {
    // A change of direction starts again with the small batch. batchDirection_ is 0 after
    // ClearBuffers and Resync and matches neither direction, so the first step after them starts
    // small too.
    batch_ = direction == batchDirection_ ? std::min(batch_ * batchGrowth_, maxBatch_) : firstBatch_;
    batchDirection_ = direction;
    return batch_;
}

void TDataSet::ClearBuffers() {
    batchDirection_ = 0;
    window_.clear();
    ahead_.clear();
    behind_.clear();
    aheadComplete_ = behindComplete_ = false;
    active_ = -1;
    // Both flags set together mark the empty set; whoever fills the window sets them anew.
    bof_ = eof_ = true;
    editIndex_ = -1;
}

const TDataSet::TRecord* TDataSet::CurrentRecord() const {
    if (active_ < 0 || active_ >= static_cast<int>(window_.size())) return nullptr;
    return &window_[static_cast<size_t>(active_)];
}

void TDataSet::SetActiveBufferIndex(int index) {
    if (index >= 0 && index < static_cast<int>(window_.size())) active_ = index;
}

// Splits records in table order into window and read-ahead, appending the surplus to ahead_. With
// bufferCount_ 3 and five records, the first three fill the window and two go ahead. Records are
// moved out, so the caller's list is spent afterwards.
void TDataSet::takeWindow(Records& ascending, int activeIndex) {
    const int w = std::min(bufferCount_, static_cast<int>(ascending.size()));
    window_.assign(std::make_move_iterator(ascending.begin()), std::make_move_iterator(ascending.begin() + w));
    for (auto it = ascending.begin() + w; it != ascending.end(); ++it) ahead_.push_back(std::move(*it));
    active_ = window_.empty() ? -1 : std::clamp(activeIndex, 0, static_cast<int>(window_.size()) - 1);
}

void TDataSet::ReadFirst() {
    ClearBuffers();
    const int want = bufferCount_ + kReadAhead;
    Records r = FetchFirst(want);
    // Fewer records than asked for proves that the end was reached. An exact fit proves nothing:
    // with 10 wanted and 10 in the table, the end is noticed only when a later fetch comes back
    // short.
    aheadComplete_ = static_cast<int>(r.size()) < want;
    behindComplete_ = true;
    takeWindow(r, 0);
    bof_ = true;
    // Standing on the only record is not yet the end; eof_ is set here just for an empty table.
    eof_ = window_.empty();
}

void TDataSet::First() {
    // Settles a pending edit first, by posting or cancelling it. If the post raises, the move does
    // not take place and the edit stays open.
    CheckBrowseMode();
    BeforeScroll(this);
    ReadFirst();
    DataEvent(deDataSetChange);
    AfterScroll(this);
}

void TDataSet::Last() {
    CheckBrowseMode();
    BeforeScroll(this);
    ClearBuffers();
    const int want = bufferCount_ + kReadAhead;
    Records r = FetchLast(want);  // nearest the end first
    behindComplete_ = static_cast<int>(r.size()) < want;
    aheadComplete_ = true;
    const int w = std::min(bufferCount_, static_cast<int>(r.size()));
    // The fetch delivers the end of the table first, so the window is filled in reverse: 9, 8, 7
    // become 7, 8, 9 with the 9 current.
    for (int i = w - 1; i >= 0; --i) window_.push_back(std::move(r[static_cast<size_t>(i)]));
    for (size_t i = static_cast<size_t>(w); i < r.size(); ++i) behind_.push_front(std::move(r[i]));
    active_ = static_cast<int>(window_.size()) - 1;
    eof_ = true;
    bof_ = window_.empty();
    DataEvent(deDataSetChange);
    AfterScroll(this);
}

// Moves step by step and returns the signed number of records really moved. The current record
// first travels inside the window; at its edge, records pass from the cache on that side through
// the window into the cache on the other side.
int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    BeforeScroll(this);
    bof_ = eof_ = false;
    int moved = 0;
    int shift = 0;  // records the window dropped at its front (negative: at its back)
    if (distance > 0) {
        while (moved < distance) {
            if (active_ + 1 < static_cast<int>(window_.size())) {
                ++active_;
                ++moved;
                continue;
            }
            // A new query runs only when the cache is used up and the end has not been seen. It
            // continues after the window's last record, which is why ahead_ must be empty at this
            // point.
            if (ahead_.empty() && !aheadComplete_ && !window_.empty()) {
                const int batch = nextBatch(1);
                Records r = FetchAfter(window_.back(), batch);
                aheadComplete_ = static_cast<int>(r.size()) < batch;
                for (auto& rec : r) ahead_.push_back(std::move(rec));
            }
            if (ahead_.empty()) break;
            window_.push_back(std::move(ahead_.front()));
            ahead_.pop_front();
            // With three rows, the last one current and a move by 2, the window takes in two
            // records, drops two at the front and shift ends at 2. A window not yet full just
            // grows, and shift stays 0.
            if (static_cast<int>(window_.size()) > bufferCount_) {
                behind_.push_back(std::move(window_.front()));
                window_.pop_front();
                ++shift;
                if (static_cast<int>(behind_.size()) > kCacheLimit) {
                    behind_.pop_front();
                    // The record dropped from the cache still exists in the table, so that side
                    // must be fetched again once behind_ is empty.
                    behindComplete_ = false;
                }
            }
            active_ = static_cast<int>(window_.size()) - 1;
            ++moved;
        }
        // Reaching the last record does not set eof_; failing to get past it does. A loop that
        // steps until Eof therefore still handles the last record.
        if (moved < distance) eof_ = true;
    } else {
        while (moved < -distance) {
            if (active_ > 0) {
                --active_;
                ++moved;
                continue;
            }
            if (behind_.empty() && !behindComplete_ && !window_.empty()) {
                const int batch = nextBatch(-1);
                Records r = FetchBefore(window_.front(), batch);  // nearest first
                behindComplete_ = static_cast<int>(r.size()) < batch;
                for (auto& rec : r) behind_.push_front(std::move(rec));
            }
            if (behind_.empty()) break;
            window_.push_front(std::move(behind_.back()));
            behind_.pop_back();
            if (static_cast<int>(window_.size()) > bufferCount_) {
                ahead_.push_front(std::move(window_.back()));
                window_.pop_back();
                --shift;
                if (static_cast<int>(ahead_.size()) > kCacheLimit) {
                    ahead_.pop_back();
                    aheadComplete_ = false;
                }
            }
            active_ = 0;
            ++moved;
        }
        if (moved < -distance) bof_ = true;
    }
    // Links need the shift of the window rather than the distance, to find their rows again in the
    // moved window.
    DataEvent(deDataSetScroll, shift);
    AfterScroll(this);
    return distance > 0 ? moved : -moved;
}

// Rebuilds window and caches from the table around the given record, keeping it in the same row if
// possible. With bufferCount_ 5 and active_ 2, it reads 2 records before and 3 from the record
// onwards. If the record itself is gone, the next one takes its row. It sends no event; callers do
// that when they are ready.
void TDataSet::Resync(const TRecord& from) {
    const int keepAt = std::clamp(active_, 0, bufferCount_ - 1);
    batchDirection_ = 0;
    ahead_.clear();
    behind_.clear();
    aheadComplete_ = behindComplete_ = false;
    Records before = keepAt > 0 ? FetchBefore(from, keepAt) : Records();
    const int wantAfter = bufferCount_ - static_cast<int>(before.size()) + kReadAhead;
    Records after = FetchFrom(from, wantAfter);
    aheadComplete_ = static_cast<int>(after.size()) < wantAfter;
    // With keepAt 0 nothing was asked about the records above, so behindComplete_ stays false and
    // a later step up runs a query.
    if (keepAt > 0) behindComplete_ = static_cast<int>(before.size()) < keepAt;

    if (after.empty()) {
        // Nothing at or after the record: stand on the last one.
        ClearBuffers();
        const int want = bufferCount_ + kReadAhead;
        Records r = FetchLast(want);
        behindComplete_ = static_cast<int>(r.size()) < want;
        aheadComplete_ = true;
        const int w = std::min(bufferCount_, static_cast<int>(r.size()));
        for (int i = w - 1; i >= 0; --i) window_.push_back(std::move(r[static_cast<size_t>(i)]));
        for (size_t i = static_cast<size_t>(w); i < r.size(); ++i) behind_.push_front(std::move(r[i]));
        active_ = static_cast<int>(window_.size()) - 1;
        // The last record is current, but no step has failed yet, so neither flag is set unless
        // the table is empty.
        bof_ = window_.empty();
        eof_ = window_.empty();
        return;
    }
    Records ascending;
    ascending.reserve(before.size() + after.size());
    // FetchBefore returns the nearest record first, so its result is turned round to get table
    // order.
    for (auto it = before.rbegin(); it != before.rend(); ++it) ascending.push_back(std::move(*it));
    for (auto& r : after) ascending.push_back(std::move(r));
    window_.clear();
    takeWindow(ascending, static_cast<int>(before.size()));
    // Near the end a grid still wants its rows filled from above.
    if (static_cast<int>(window_.size()) < bufferCount_ && !behindComplete_ && keepAt == static_cast<int>(before.size())) {
        // Example: 5 rows wanted, 2 read before the record and 1 from it onwards make 3, so 2 more
        // are fetched above the window. Each one pushed in front moves the current record down a
        // row, hence the ++active_.
        Records more = FetchBefore(window_.front(), bufferCount_ - static_cast<int>(window_.size()));
        if (static_cast<int>(more.size()) < bufferCount_ - static_cast<int>(window_.size())) behindComplete_ = true;
        for (auto& r : more) {
            window_.push_front(std::move(r));
            ++active_;
        }
    }
    bof_ = false;
    eof_ = false;
}

// ---------------------------------------------------------------- editing

void TDataSet::endEdit() {
    editIndex_ = -1;
    changed_.clear();
    editBuffer_ = TRecord();
    oldRecord_ = TRecord();
}

// Brings the set back to browse state before a move or another operation. An edit that changed
// something is posted, an untouched one is cancelled, and key entry is ended. It raises on a
// closed set.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode);
    switch (state_) {
    case dsEdit:
    case dsInsert:
        // Text still pending in a control has to reach the fields first, as it may be what makes
        // modified_ true.
        UpdateRecord();
        if (modified_)
            Post();
        else
            Cancel();
        break;
    case dsSetKey: EndKeyEditing(); break;
    default: break;
    }
}

void TDataSet::UpdateRecord() {
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey)
        throw EDatabaseError(QStringLiteral("Data set not in edit or insert mode"));
    DataEvent(deUpdateRecord);
}

void TDataSet::Insert() {
    CheckActive();
    CheckCanModify();
    CheckBrowseMode();
    BeforeInsert(this);
    TRecord rec;
    rec.values.resize(columnCount_);
    // A cancel gives back exactly this window and these flags.
    bofBeforeInsert_ = bof_;
    eofBeforeInsert_ = eof_;
    if (window_.empty()) {
        window_.push_back(rec);
        active_ = 0;
    } else {
        // The new record takes the place of the current one, which moves down a row. With A, B, C
        // in a window of three and B current, the window becomes A, new, B and C waits at the
        // front of ahead_.
        window_.insert(window_.begin() + active_, rec);
        if (static_cast<int>(window_.size()) > bufferCount_) {
            // The record pushed out of the window (the current one, when the
            // window holds one record) waits at the front of the read-ahead.
            ahead_.push_front(std::move(window_.back()));
            window_.pop_back();
            if (static_cast<int>(ahead_.size()) > kCacheLimit) {
                ahead_.pop_back();
                aheadComplete_ = false;
            }
        }
    }
    // editIndex_ remembers the row being edited, because a grid moves active_ about while it
    // paints other rows.
    editIndex_ = active_;
    editBuffer_ = rec;
    oldRecord_ = rec;
    changed_.assign(static_cast<size_t>(columnCount_), false);
    bof_ = eof_ = false;
    SetState(dsInsert);
    try {
        OnNewRecord(this);
    } catch (...) {
        // A handler that raises leaves no half-made record: the insert is taken back and the
        // exception goes on to the caller.
        Cancel();
        throw;
    }
    DataEvent(deDataSetChange);
    AfterInsert(this);
}

void TDataSet::Edit() {
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    // There is no record to edit in an empty set, so typing into a control starts a new one.
    if (window_.empty()) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    BeforeEdit(this);
    TRecord& current = window_[static_cast<size_t>(active_)];
    TRecord fresh = current;
    // The record is read again so that the edit starts from the table's present contents and not
    // from a buffered copy. False means that it no longer exists; the window is then rebuilt
    // before the error is raised.
    if (!InternalRefetch(fresh)) {
        const TRecord gone = current;
        Resync(gone);
        DataEvent(deDataSetChange);
        throw EDBEngineError(QStringLiteral("The record was deleted by another user."), dbeRecordDeleted);
    }
    const bool changedMeanwhile = fresh.values != current.values;
    current = fresh;
    oldRecord_ = current;
    editBuffer_ = current;
    editIndex_ = active_;
    changed_.assign(static_cast<size_t>(columnCount_), false);
    SetState(dsEdit);
    // When the refetch brought other values, the controls are told to renew their contents and not
    // just the current record.
    DataEvent(changedMeanwhile ? deDataSetChange : deRecordChange);
    AfterEdit(this);
}

void TDataSet::Post() {
    CheckActive();
    if (state_ == dsSetKey) {
        EndKeyEditing();
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(QStringLiteral("Data set not in edit or insert mode"));
    UpdateRecord();
    BeforePost(this);
    // Tests the edit buffer after BeforePost, so that handler can still fill in a required field.
    // Fields not bound to a column are passed over.
    for (TField* f : std::as_const(fields_))
        if (f->Required() && f->fieldNo_ >= 0 && editBuffer_.values[f->fieldNo_].isNull())
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel()));
    const bool inserting = state_ == dsInsert;
    TRecord stored = editBuffer_;
    // Nothing in the buffers has changed so far: if this raises, the set stays in its edit or
    // insert state with the values entered, and the user can correct them or cancel. The record is
    // handed over as a copy that the derived class may alter, and that copy is what the window
    // receives.
    InternalPost(inserting, oldRecord_, stored, changed_);
    window_[static_cast<size_t>(editIndex_)] = stored;
    active_ = editIndex_;
    endEdit();
    SetState(dsBrowse);
    // A changed key can move the record elsewhere in the order, so its surroundings are read
    // again.
    Resync(stored);
    DataEvent(deDataSetChange);
    AfterPost(this);
}

void TDataSet::Cancel() {
    CheckActive();
    if (state_ == dsSetKey) {
        EndKeyEditing();
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) return;
    BeforeCancel(this);
    const bool inserting = state_ == dsInsert;
    if (inserting && editIndex_ >= 0 && editIndex_ < static_cast<int>(window_.size())) {
        // The record that was current moved down one place for the new one;
        // taking the new one out puts it back where it stood, and the record
        // pushed out of the window comes back from the read-ahead.
        window_.erase(window_.begin() + editIndex_);
        // Undoes the shift made by Insert: from A, new, B with C ahead, taking out the new record
        // leaves A, B, and C returns. B is current again at index 1. In a window of one, the
        // pushed-out record itself comes back this way.
        while (static_cast<int>(window_.size()) < bufferCount_ && !ahead_.empty()) {
            window_.push_back(std::move(ahead_.front()));
            ahead_.pop_front();
        }
        active_ = std::min(editIndex_, static_cast<int>(window_.size()) - 1);
    }
    endEdit();
    SetState(dsBrowse);
    // Empty here means that the insert began on an empty set, so the table is read again from the
    // start.
    if (window_.empty()) {
        ReadFirst();
    } else if (inserting) {
        bof_ = bofBeforeInsert_;
        eof_ = eofBeforeInsert_;
        // Only when a grid joined during the insert does the window lack rows
        // that the table has.
        if (static_cast<int>(window_.size()) < bufferCount_ && !(aheadComplete_ && behindComplete_)) {
            const TRecord current = window_[static_cast<size_t>(active_)];
            Resync(current);
        }
    } else if (static_cast<int>(window_.size()) < bufferCount_) {
        const TRecord current = window_[static_cast<size_t>(active_)];
        Resync(current);
    }
    DataEvent(deDataSetChange);
    AfterCancel(this);
}

void TDataSet::Delete() {
    CheckActive();
    // A record being inserted is not in the table yet, so deleting it means dropping the insert.
    // Key entry is given up in the same way.
    if (state_ == dsInsert || state_ == dsSetKey) {
        Cancel();
        return;
    }
    if (window_.empty()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty data set"));
    CheckCanModify();
    // Only notifies the controls. The function CheckBrowseMode would post a pending edit to a
    // record that is about to go.
    DataEvent(deCheckBrowseMode);
    BeforeDelete(this);
    BeforeScroll(this);
    // During an edit the record is identified by its values from before the edit, which are those
    // the table holds.
    const TRecord victim = state_ == dsEdit ? oldRecord_ : window_[static_cast<size_t>(active_)];
    InternalDelete(victim);
    endEdit();
    SetState(dsBrowse);
    // The deleted record still marks the place: Resync stands on the one that followed it, or on
    // the last record if none did.
    Resync(victim);
    DataEvent(deDataSetChange);
    AfterDelete(this);
    AfterScroll(this);
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    if (const TRecord* cur = CurrentRecord()) {
        // After the reload the same record is current if it still exists. An empty set is read
        // from the start, as records may have appeared.
        const TRecord at = *cur;
        Resync(at);
    } else {
        ReadFirst();
    }
    DataEvent(deDataSetChange);
}

// The base has nothing to read again and reports the buffered record as current. A derived class
// returns false when the record is gone, which makes Edit raise.
bool TDataSet::InternalRefetch(TRecord&) { return true; }

void TDataSet::InternalPost(bool, const TRecord&, TRecord&, const std::vector<bool>&) {
    throw EDatabaseError(QStringLiteral("Cannot modify a read-only data set"));
}

void TDataSet::InternalDelete(const TRecord&) { throw EDatabaseError(QStringLiteral("Cannot modify a read-only data set")); }

// ---------------------------------------------------------------- fields

QVariant TDataSet::KeyValue(const TField*) const { return QVariant(); }

void TDataSet::SetKeyValue(TField*, const QVariant&) {}

QVariant TDataSet::FieldValue(const TField* field) const {
    if (KeyEditing()) return KeyValue(field);
    const int col = field->fieldNo_;
    if (state_ == dsInactive || col < 0) return QVariant();
    // The edited values show only in the row being edited. When a grid points active_ at another
    // row to paint it, the window's record is read instead.
    if ((state_ == dsEdit || state_ == dsInsert) && active_ == editIndex_) return editBuffer_.values.value(col);
    const TRecord* rec = CurrentRecord();
    return rec ? rec->values.value(col) : QVariant();
}

void TDataSet::SetFieldValue(TField* field, const QVariant& value) {
    if (KeyEditing()) {
        SetKeyValue(field, value);
        if (Active()) DataEvent(deFieldChange, reinterpret_cast<qintptr>(field));
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(QStringLiteral("Data set not in edit or insert mode"));
    if (field->ReadOnly()) throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayLabel()));
    const int col = field->fieldNo_;
    if (col < 0) throw EDatabaseError(QStringLiteral("Field '%1' is not bound to a column").arg(field->FieldName()));
    // Runs before the buffer is touched: a handler that raises here keeps the old value, and the
    // column is not marked as changed.
    field->OnValidate(field);
    editBuffer_.values[col] = value;
    // The marks go to InternalPost along with the old and new record, telling it which columns
    // were assigned. Assigning the same value again counts as a change too.
    changed_[static_cast<size_t>(col)] = true;
    modified_ = true;
    field->OnChange(field);
    DataEvent(deFieldChange, reinterpret_cast<qintptr>(field));
}

}  // namespace vey
