/*
 * Relays a data set's notices to the attached links first, then to the source's own event
 * handlers. The source keeps its own copy of the state, which reads dsInactive while it is
 * disabled or has no data set. Attaching, detaching and enabling all go through updateState, and
 * record notices pass only while that copy is active.
 */
#include "db/datasource.h"

#include "db/datalink.h"

namespace vey {

TDataSource::TDataSource(QObject* owner) : QObject(owner), TComponent(ComponentOf(owner)) {
    RegisterEvent(QStringLiteral("OnStateChange"), &OnStateChange);
    RegisterEvent(QStringLiteral("OnDataChange"), &OnDataChange);
    RegisterEvent(QStringLiteral("OnUpdateData"), &OnUpdateData);
}

TDataSource::~TDataSource() {
    // A source being destroyed calls no handler of a form being destroyed.
    OnStateChange.Clear();
    OnDataChange.Clear();
    OnUpdateData.Clear();
    // Links are still attached here, so they receive the change to dsInactive before they are
    // detached below.
    SetDataSet(nullptr);
    const auto links = links_;
    for (TDataLink* l : links) l->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->removeSource(this);
    dataSet_ = dataSet;
    if (dataSet_) {
        dataSet_->addSource(this);
        FreeNotification(dataSet_);
    }
    updateState();
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    updateState();
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && dataSet_ && component == static_cast<TComponent*>(dataSet_)) SetDataSet(nullptr);
}

void TDataSource::Edit() {
    // Acts only from dsBrowse, so an edit or insert already under way is left alone.
    if (autoEdit_ && state_ == dsBrowse && dataSet_) dataSet_->Edit();
}

void TDataSource::updateState() {
    const TDataSetState next = enabled_ && dataSet_ ? dataSet_->State() : dsInactive;
    if (next == state_) return;
    state_ = next;
    notifyLinks(TDataSet::deUpdateState, 0);
    OnStateChange(this);
}

void TDataSource::notifyLinks(TDataSet::TDataEvent event, qintptr info) {
    // Iterates over a copy because a link's reaction may change links_; the contains check skips
    // links removed during the loop.
    const auto links = links_;
    for (TDataLink* l : links)
        if (links_.contains(l)) l->dataEvent(event, info);
}

void TDataSource::dataEvent(TDataSet::TDataEvent event, qintptr info) {
    // Handled before the inactive test, since this notice is what brings the source out of
    // dsInactive.
    if (event == TDataSet::deUpdateState) {
        updateState();
        return;
    }
    if (state_ == dsInactive) return;
    notifyLinks(event, info);
    switch (event) {
    // Here info carries the changed field's pointer; the record-wide notices below pass nullptr
    // instead.
    case TDataSet::deFieldChange: OnDataChange(this, reinterpret_cast<TField*>(info)); break;
    case TDataSet::deRecordChange:
    case TDataSet::deDataSetChange:
    case TDataSet::deDataSetScroll:
    case TDataSet::deLayoutChange: OnDataChange(this, nullptr); break;
    case TDataSet::deUpdateRecord: OnUpdateData(this); break;
    default: break;
    }
}

void TDataSource::addLink(TDataLink* link) {
    if (!links_.contains(link)) links_.append(link);
    if (dataSet_) dataSet_->UpdateBufferCount();
}

void TDataSource::removeLink(TDataLink* link) {
    links_.removeAll(link);
    if (dataSet_) dataSet_->UpdateBufferCount();
}

}  // namespace vey
