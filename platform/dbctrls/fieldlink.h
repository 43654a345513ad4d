// TFieldDataLink: how a data-aware control follows one field of a data
// source.
//
// The control names the field (FieldName); the link finds it in the bound
// data set whenever the source becomes active or its layout changes. The
// link tells the control, through its callbacks, when to show the field's
// value again (OnDataChange: a move, a changed record or field, a new data
// set; also on inactivation, with Field() null), when the editing state
// changed (OnEditingChange), and when to write its pending text into the
// field (OnUpdateData: before a post, when the control calls
// UpdateRecord, on the way out of the control).
//
// The control calls Edit() before the user's first change: it puts the data
// set into edit state (when the source allows it) and returns whether the
// field can now be changed; Modified() after each change; Reset() to drop
// its pending text and show the field again. CanModify() says whether the
// field can be changed at all (a field, not read only, of a data set that
// can modify, on a link that is not ReadOnly).
#pragma once

#include "db/datalink.h"
#include "db/field.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace vey {


class TFieldDataLink : public TDataLink {
public:
    TFieldDataLink();
    ~TFieldDataLink() override;

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field, or null (no source, inactive, no such field).
    TField* Field() const { return field_; }

    bool CanModify() const;
    bool Edit();
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    void Reset();

    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;
    void FocusControl(TField* field) override;

private:
    void updateField();
    void dataChanged();

    QString fieldName_;
    QPointer<TField> field_;
    bool modified_ = false;
};

}  // namespace vey
