/*
 * Shows one field of a data set as plain multi-line text and carries the user's edits back to it.
 * The data link drives the traffic: dataChange pulls the field's text into the widget, updateData
 * pushes it back. Keys, input methods and pasted text first pass beginEdit, which asks the link
 * for edit state; after that textChanged marks the link modified. quiet_ tells text set by the
 * code from text changed by the user.
 */
#include "dbctrls/dbctrls.h"

#include "db/dataset.h"
#include "forms/buttons.h"
#include "forms/forms.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

namespace vey {

TDBMemo::TDBMemo(TComponent* owner, QWidget* parent) : QPlainTextEdit(parent), TComponent(owner) {
    RegisterEvent(QStringLiteral("OnChange"), &OnChange);
    RegisterEvent(QStringLiteral("OnEnter"), &OnEnter);
    RegisterEvent(QStringLiteral("OnExit"), &OnExit);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    SetScrollBars(TMemo::ssNone);
    SetColor(color_);
    link_.OnDataChange = [this] { dataChange(); };
    link_.OnEditingChange = [this] { updateReadOnly(); };
    link_.OnActiveChange = [this] { updateReadOnly(); };
    link_.OnUpdateData = [this] { updateData(); };
    // textChanged also fires for the setPlainText in dataChange. Without the quiet_ test, merely
    // showing a record would mark the link modified. Exceptions from OnChange end here because
    // they must not pass through Qt's signal delivery.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (quiet_) return;
        link_.Modified();
        try {
            OnChange(this);
        } catch (...) {
            HandleControlException();
        }
    });
    updateReadOnly();
}

TDBMemo::~TDBMemo() {
    // link_ is a member and outlives this body. Its callbacks capture this, so they are cleared
    // before the rest of the memo is torn down.
    link_.OnDataChange = nullptr;
    link_.OnEditingChange = nullptr;
    link_.OnActiveChange = nullptr;
    link_.OnUpdateData = nullptr;
}

void TDBMemo::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    updateReadOnly();
    dataChange();
}

void TDBMemo::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    updateReadOnly();
}

bool TDBMemo::ReadOnly() const { return ownReadOnly_ || !link_.CanModify(); }

void TDBMemo::SetReadOnly(bool on) {
    // The flag is kept twice: beginEdit tests the own copy before it asks the link, and the link
    // gets one for its own decisions.
    ownReadOnly_ = on;
    link_.SetReadOnly(on);
    updateReadOnly();
}

void TDBMemo::updateReadOnly() {
    // Qt's read-only mode also hides the caret; a memo that may still go
    // into edit state stays writable and asks at the first key.
    setReadOnly(ownReadOnly_ || !link_.CanModify());
}

void TDBMemo::SetScrollBars(TMemo::TScrollStyle style) {
    scrollBars_ = style;
    const bool v = style == TMemo::ssVertical || style == TMemo::ssBoth;
    const bool h = style == TMemo::ssHorizontal || style == TMemo::ssBoth;
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TDBMemo::SetWordWrap(bool on) {
    wordWrap_ = on;
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool TDBMemo::TabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }
void TDBMemo::SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

void TDBMemo::SetColor(const QColor& color) {
    color_ = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

// Setting equal text again would lose the caret and the undo history, so the widget is touched
// only on a real difference. Without a field the memo becomes empty.
void TDBMemo::dataChange() {
    TField* f = link_.Field();
    const QString t = f ? f->Text() : QString();
    if (t != toPlainText()) {
        quiet_ = true;
        setPlainText(t);
        quiet_ = false;
    }
    updateReadOnly();
}

void TDBMemo::updateData() {
    if (TField* f = link_.Field()) f->SetText(toPlainText());
}

void TDBMemo::UpdateRecord() {
    if (link_.IsModified()) link_.UpdateRecord();
}

bool TDBMemo::beginEdit() {
    // The own flag is tested first, so a read-only memo does not ask the data set to enter edit
    // state.
    if (ownReadOnly_) return false;
    const bool ok = link_.Edit();
    updateReadOnly();
    return ok;
}

void TDBMemo::keyPressEvent(QKeyEvent* event) {
    try {
        // Escape is used up only when there is typed text to drop. Otherwise it is ignored, so
        // that the parent widget can act on it.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            if (link_.IsModified()) {
                link_.Reset();
                event->accept();
                return;
            }
            event->ignore();
            return;
        }
        const bool typing = !event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                            (event->text().at(0).isPrint() || event->key() == Qt::Key_Return ||
                             event->key() == Qt::Key_Enter || event->key() == Qt::Key_Backspace ||
                             event->key() == Qt::Key_Delete || (event->key() == Qt::Key_Tab && !tabChangesFocus()));
        // Caret moves and copying are not in this list and go straight to Qt, so they work without
        // putting the data set into edit state.
        const bool editing = typing || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                             event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
                             event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
                             event->matches(QKeySequence::DeleteEndOfWord) ||
                             event->matches(QKeySequence::DeleteStartOfWord);
        if (editing) {
            if (!beginEdit()) {
                event->accept();
                return;
            }
            // The selection is subtracted because the new character replaces it. With a limit of
            // 10 and 10 characters, 3 of them selected, 10 - 3 = 7 lets the key through; with no
            // selection 10 >= 10 swallows it.
            if (maxLength_ > 0 && typing && event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete &&
                toPlainText().size() - textCursor().selectedText().size() >= maxLength_) {
                event->accept();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(event);
    } catch (...) {
        HandleControlException();
    }
}

void TDBMemo::inputMethodEvent(QInputMethodEvent* event) {
    // Text still being composed is only a preview. Edit state is requested when the input method
    // commits characters.
    if (!event->commitString().isEmpty() && !beginEdit()) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TDBMemo::insertFromMimeData(const QMimeData* source) {
    // Dropped text arrives here without any key press, so edit state has to be requested here too.
    if (!beginEdit()) return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TDBMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (!focus_.Enter(event)) return;
    try {
        OnEnter(this);
    } catch (...) {
        HandleControlException();
    }
}

void TDBMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    try {
        // The text is written on each focus loss, also on one that focus_ does not count as an
        // exit. It comes before OnExit, so the handler finds the new value in the field.
        UpdateRecord();
        if (focus_.Exit(event)) OnExit(this);
    } catch (...) {
        HandleControlException();
    }
}

VEY_REGISTER_COMPONENT(TDBMemo);

}  // namespace vey
