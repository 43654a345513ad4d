// Data-aware controls other than the grid: the memo.
//
// TDBMemo shows one field of a data source as multi-line text and edits it
// under the rules of the data-aware fields: the user's first change puts the
// data set into edit state (a memo whose data set cannot edit refuses the
// key), the text goes into the field on post, on leaving the memo, or on
// UpdateRecord; Escape drops the typed text. WantTabs makes Tab type a tab
// character instead of moving the focus. ReadOnly() is the combined state
// (own flag, or nothing that can be changed).
#pragma once

#include "forms/focustracker.h"
#include "db/datasource.h"
#include "dbctrls/fieldlink.h"
#include "forms/stdctrls.h"
#include "rtl/classes.h"

#include <QColor>
#include <QPlainTextEdit>

namespace vey {

class TDBMemo : public QPlainTextEdit, public TComponent {
    Q_OBJECT
    Q_PROPERTY(vey::TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(vey::TMemo::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool WantTabs READ WantTabs WRITE SetWantTabs)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    TDBMemo(TComponent* owner, QWidget* parent);
    ~TDBMemo() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }

    bool ReadOnly() const;
    void SetReadOnly(bool on);
    TMemo::TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TMemo::TScrollStyle style);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    bool WantTabs() const { return tabChangesFocus() == false; }
    void SetWantTabs(bool on) { setTabChangesFocus(!on); }
    bool TabStop() const;
    void SetTabStop(bool on);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    // 0: no limit (the field's size still cuts what is stored).
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }

    QString Text() const { return toPlainText(); }
    void UpdateRecord();

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // OnEnter/OnExit only for moves between the window's controls.
    vey::TFocusTracker focus_;

private:
    bool beginEdit();
    void dataChange();
    void updateData();
    void updateReadOnly();

    TFieldDataLink link_;
    bool ownReadOnly_ = false;
    bool quiet_ = false;
    TMemo::TScrollStyle scrollBars_ = TMemo::ssNone;
    bool wordWrap_ = true;
    int maxLength_ = 0;
    QColor color_{255, 255, 255};
};

}  // namespace vey
