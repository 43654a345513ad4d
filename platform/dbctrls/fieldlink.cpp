#include "dbctrls/fieldlink.h"

#include "db/dataset.h"
#include "db/datasource.h"

namespace vey {

TFieldDataLink::TFieldDataLink() = default;
TFieldDataLink::~TFieldDataLink() = default;

void TFieldDataLink::SetFieldName(const QString& name) {
    if (name == fieldName_) return;
    fieldName_ = name;
    updateField();
    dataChanged();
}

void TFieldDataLink::updateField() {
    TDataSet* ds = DataSet();
    field_ = (Active() && ds && !fieldName_.isEmpty()) ? ds->FindField(fieldName_) : nullptr;
}

bool TFieldDataLink::CanModify() const {
    TDataSet* ds = DataSet();
    return !ReadOnly() && field_ && !field_->ReadOnly() && ds && ds->CanModify();
}

bool TFieldDataLink::Edit() {
    if (CanModify()) TDataLink::Edit();
    return Editing() && CanModify();
}

void TFieldDataLink::Reset() { dataChanged(); }

void TFieldDataLink::dataChanged() {
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::ActiveChanged() {
    updateField();
    if (OnActiveChange) OnActiveChange();
    dataChanged();
}

void TFieldDataLink::LayoutChanged() {
    updateField();
    TDataLink::LayoutChanged();
}

void TFieldDataLink::DataSetChanged() {
    if (!field_) updateField();
    dataChanged();
}

void TFieldDataLink::RecordChanged(TField* field) {
    if (field == nullptr || field == field_) dataChanged();
}

void TFieldDataLink::EditingChanged() {
    if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::UpdateData() {
    if (modified_ && field_ && OnUpdateData) OnUpdateData();
    modified_ = false;
}

void TFieldDataLink::FocusControl(TField* field) { (void)field; }

}  // namespace vey
