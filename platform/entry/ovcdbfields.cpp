/*
 * Ties an entry field to a data link: record changes arrive through the link's callbacks, and user
 * edits leave through BeginUserEdit, UserEdited and UpdateRecord. The base class calls
 * BeginUserEdit before it changes the text and UserEdited after it, so link_ is asked for edit
 * state before it hears of a modification. updateReadOnly copies the combined result of ReadOnly()
 * into the line edit whenever the link, its field or the own flag changes.
 */
#include "entry/ovcdbfields.h"

#include "db/dataset.h"
#include "forms/forms.h"

#include <QKeyEvent>

namespace vey {

TOvcDbSimpleField::TOvcDbSimpleField(TComponent* owner, QWidget* parent) : TOvcSimpleField(owner, parent) {
    link_.OnDataChange = [this] { dataChange(); };
    link_.OnEditingChange = [this] { updateReadOnly(); };
    link_.OnActiveChange = [this] { updateReadOnly(); };
    link_.OnUpdateData = [this] { updateData(); };
    updateReadOnly();
}

TOvcDbSimpleField::~TOvcDbSimpleField() {
    // The callbacks capture this, and link_ is destroyed only after this body, so they are cleared
    // before the object comes apart.
    link_.OnDataChange = nullptr;
    link_.OnEditingChange = nullptr;
    link_.OnActiveChange = nullptr;
    link_.OnUpdateData = nullptr;
}

void TOvcDbSimpleField::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    updateReadOnly();
    dataChange();
}

void TOvcDbSimpleField::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    updateReadOnly();
}

bool TOvcDbSimpleField::ReadOnly() const { return ownReadOnly_ || !link_.CanModify(); }

void TOvcDbSimpleField::SetReadOnly(bool on) {
    ownReadOnly_ = on;
    link_.SetReadOnly(on);
    updateReadOnly();
}

void TOvcDbSimpleField::updateReadOnly() { setReadOnly(ReadOnly()); }

void TOvcDbSimpleField::dataChange() {
    TField* f = link_.Field();
    SetTextQuietly(f ? f->Text() : QString());
    updateReadOnly();
}

void TOvcDbSimpleField::updateData() {
    if (TField* f = link_.Field()) f->SetText(AsString());
}

void TOvcDbSimpleField::UpdateRecord() {
    if (link_.IsModified()) link_.UpdateRecord();
}

bool TOvcDbSimpleField::BeginUserEdit() {
    if (ownReadOnly_) return false;
    const bool ok = link_.Edit();
    updateReadOnly();
    return ok;
}

void TOvcDbSimpleField::UserEdited() { link_.Modified(); }

void TOvcDbSimpleField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && link_.IsModified()) {
        link_.Reset();
        selectAll();
        event->accept();
        return;
    }
    TOvcSimpleField::keyPressEvent(event);
}

void TOvcDbSimpleField::focusOutEvent(QFocusEvent* event) {
    try {
        // Written before the base runs OnExit, so its handler finds the field up to date. An
        // exception is reported here, and the base still sees the focus leave.
        UpdateRecord();
    } catch (...) {
        HandleControlException();
    }
    TOvcSimpleField::focusOutEvent(event);
}

bool TOvcDbSimpleField::ReadProperty(const QString& name, const QVariant& value) {
    // The field type of the pack's data-aware fields follows the field.
    if (name.compare(QLatin1String("FieldType"), Qt::CaseInsensitive) == 0) return true;
    return TOvcSimpleField::ReadProperty(name, value);
}

VEY_REGISTER_COMPONENT(TOvcDbSimpleField);

}  // namespace vey
