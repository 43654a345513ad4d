/*
 * Follows a data source on behalf of a control and keeps the part of the data set's record window
 * that the control shows. Events come in through dataEvent, which brings the flags or the range up
 * to date first and then calls the virtual notice, so a handler reads current values. firstRecord_
 * is the link's top row counted in the data set's window, and the record functions translate
 * between the two.
 */
#include "db/datalink.h"

#include "db/dataset.h"
#include "db/datasource.h"

#include <algorithm>

namespace vey {

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
    // The flags are cleared without notices, since a virtual call from here would no longer reach
    // the derived class.
    active_ = editing_ = false;
    if (dataSource_) {
        TDataSource* s = dataSource_;
        dataSource_ = nullptr;
        s->removeLink(this);
    }
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_) return;
    if (dataSource_) {
        TDataSource* old = dataSource_;
        dataSource_ = nullptr;
        old->removeLink(this);
        // With no source the state counts as dsInactive, so moving between two open sources gives
        // ActiveChanged twice: once going inactive, once active again.
        updateState();
    }
    dataSource_ = source;
    if (dataSource_) {
        dataSource_->addLink(this);
        updateState();
    }
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    updateState();
}

void TDataLink::SetBufferCount(int count) {
    count = std::max(count, 1);
    if (count == bufferCount_) return;
    bufferCount_ = count;
    // The data set widens its window first, so that updateRange works with the new contents.
    if (TDataSet* ds = DataSet()) ds->UpdateBufferCount();
    updateRange();
}

void TDataLink::updateState() {
    const TDataSetState state = dataSource_ ? dataSource_->State() : dsInactive;
    const bool active = state != dsInactive;
    // When a data set closes during an edit, ActiveChanged comes while Editing() still returns
    // true; EditingChanged follows.
    if (active != active_) {
        active_ = active;
        firstRecord_ = 0;
        updateRange();
        ActiveChanged();
    }
    const bool editing = !readOnly_ && (state == dsEdit || state == dsInsert || state == dsSetKey);
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::updateRange() {
    TDataSet* ds = DataSet();
    if (!active_ || !ds) {
        firstRecord_ = 0;
        return;
    }
    const int count = ds->BufferRecordCount();
    const int current = std::max(ds->ActiveBufferIndex(), 0);
    if (current < firstRecord_) firstRecord_ = current;
    // Scrolls just far enough to keep the current record in view: with 5 rows shown from 0 and the
    // current record at 7, the top row becomes 3 and rows 3 to 7 show.
    if (current >= firstRecord_ + bufferCount_) firstRecord_ = current - bufferCount_ + 1;
    firstRecord_ = std::clamp(firstRecord_, 0, std::max(count - 1, 0));
}

int TDataLink::ActiveRecord() const {
    TDataSet* ds = DataSet();
    if (!active_ || !ds || ds->BufferRecordCount() == 0) return 0;
    return ds->ActiveBufferIndex() - firstRecord_;
}

void TDataLink::SetActiveRecord(int index) {
    if (TDataSet* ds = DataSet(); active_ && ds) ds->SetActiveBufferIndex(firstRecord_ + index);
}

int TDataLink::RecordCount() const {
    TDataSet* ds = DataSet();
    if (!active_ || !ds) return 0;
    // Near the end of the window fewer rows are left: 10 records, top row 8 and a count of 5 give
    // 2.
    return std::clamp(ds->BufferRecordCount() - firstRecord_, 0, bufferCount_);
}

bool TDataLink::Edit() {
    if (!readOnly_ && dataSource_) dataSource_->Edit();
    // editing_ changes only through updateState, so a source that refuses the edit leaves the
    // result false.
    return editing_;
}

void TDataLink::UpdateRecord() {
    // UpdateData may cause another update request before it returns; the flag ends that recursion,
    // and is reset on an exception too.
    if (updating_) return;
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::DataSetScrolled(int) { DataSetChanged(); }

void TDataLink::LayoutChanged() { DataSetChanged(); }

void TDataLink::dataEvent(int event, long long info) {
    switch (static_cast<TDataSet::TDataEvent>(event)) {
    case TDataSet::deUpdateState: updateState(); break;
    case TDataSet::deFieldChange: RecordChanged(reinterpret_cast<TField*>(info)); break;
    case TDataSet::deRecordChange: RecordChanged(nullptr); break;
    case TDataSet::deDataSetChange:
        updateRange();
        DataSetChanged();
        break;
    case TDataSet::deDataSetScroll: {
        // The rows the link's view moved by: where its first row stands now,
        // counted in the window as it was before the data set moved it.
        const int before = firstRecord_;
        // Example: the window drops one record at its front (info 1) while the link's top row is
        // 7. The same record is now at 6; if updateRange moves the top back to 7, the distance
        // reported is 7 + 1 - 7 = 1.
        firstRecord_ = before - static_cast<int>(info);
        updateRange();
        DataSetScrolled(firstRecord_ + static_cast<int>(info) - before);
        break;
    }
    case TDataSet::deLayoutChange:
        updateRange();
        LayoutChanged();
        break;
    case TDataSet::deUpdateRecord: UpdateRecord(); break;
    case TDataSet::deCheckBrowseMode: CheckBrowseMode(); break;
    case TDataSet::deFocusControl: FocusControl(reinterpret_cast<TField*>(info)); break;
    }
}

}  // namespace vey
