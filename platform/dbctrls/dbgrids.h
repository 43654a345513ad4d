// TDBGrid: the records of a data source as rows, the visible fields of its
// data set as columns.
//
// The grid never reads more than it shows: its data link's BufferCount is
// the number of rows that fit, so the data set buffers only those records
// around the current one, and the grid reads each shown row through the
// link's record buffer when the data changes (not on every paint). The
// current record is always one of the shown rows; the grid follows every
// move of the data set, and a click or a key in the grid moves the data set
// (Up/Down one record, PageUp/PageDown a page, Ctrl+Home/Ctrl+End first and
// last, the wheel three records). Its vertical scroll bar is an
// approximation, as the grid does not know how many records there are: it
// stands at the top on the first record, at the bottom on the last and in
// the middle otherwise; its arrows and page areas move as the keys do, and
// dragging it to an end goes to the first or last record.
//
// Columns: one per visible field, in field order, DisplayLabel as title,
// DisplayWidth characters of the grid's font wide (plus a margin). A change
// of a field's visibility rebuilds them.
//
// Editing (dgEditing, not ReadOnly, and a data set that can modify): F2,
// Enter or typing a character opens the cell's editor, which puts the data
// set into edit state; Enter or leaving the cell writes the text into the
// field (the record posts when the data set moves, as usual), Escape drops
// it (and cancels the edit of an unchanged record). Insert starts a new
// record, Ctrl+Delete deletes the current one (after a confirmation with
// dgConfirmDelete).
//
// Options (a set in a layout: Options = [dgTitles, dgIndicator, ...]):
// dgEditing, dgAlwaysShowEditor (ignored), dgTitles, dgIndicator (the
// column at the left that marks the current row), dgColumnResize (ignored),
// dgColLines, dgRowLines, dgTabs (Tab moves between cells), dgRowSelect
// (the whole current row is highlighted, no cell editing),
// dgAlwaysShowSelection (the highlight shows without the focus too),
// dgConfirmDelete, dgCancelOnExit (an unchanged inserted record is
// cancelled when the focus leaves the grid). The start is [dgEditing,
// dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
// dgConfirmDelete, dgCancelOnExit].
#pragma once

#include "db/datalink.h"
#include "db/datasource.h"
#include "forms/buttons.h"
#include "forms/formreader.h"
#include "rtl/classes.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QLineEdit;

namespace vey {

class TDBGrid;

class TGridDataLink : public TDataLink {
public:
    explicit TGridDataLink(TDBGrid* grid) : grid_(grid) {}

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;
    void FocusControl(TField* field) override;

private:
    TDBGrid* grid_;
};

class TDBGrid : public QAbstractScrollArea, public TComponent, public TPropertyReader {
    Q_OBJECT
public:
    enum TDBGridOption {
        dgEditing = 1u << 0,
        dgAlwaysShowEditor = 1u << 1,
        dgTitles = 1u << 2,
        dgIndicator = 1u << 3,
        dgColumnResize = 1u << 4,
        dgColLines = 1u << 5,
        dgRowLines = 1u << 6,
        dgTabs = 1u << 7,
        dgRowSelect = 1u << 8,
        dgAlwaysShowSelection = 1u << 9,
        dgConfirmDelete = 1u << 10,
        dgCancelOnExit = 1u << 11,
    };
    Q_ENUM(TDBGridOption)
    using TDBGridOptions = unsigned;
private:
    Q_PROPERTY(vey::TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor FixedColor READ FixedColor WRITE SetFixedColor)
public:
    TDBGrid(TComponent* owner, QWidget* parent);
    ~TDBGrid() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    bool TabStop() const;
    void SetTabStop(bool on);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    QColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(const QColor& color);
    QFont TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& font);
    QColor TitleFontColor() const { return titleFontColor_; }
    void SetTitleFontColor(const QColor& color);

    // The columns: the data set's visible fields.
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TField* Columns(int index) const;
    int ColumnWidth(int index) const;
    // The column of the cell cursor, and its field.
    int SelectedIndex() const { return selectedColumn_; }
    void SetSelectedIndex(int index);
    TField* SelectedField() const { return Columns(selectedColumn_); }

    // The rows that fit, and the rows shown now (at most that many).
    int VisibleRowCount() const { return visibleRows_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The shown row of the current record (0 = top), -1 when none.
    int CurrentRow() const { return currentRow_; }
    // The text shown in a cell, as last read from the data set.
    QString CellText(int row, int column) const;
    // How many times the grid read a row through the link since the last
    // ResetRowReads (each shown row once per change of the data).
    long long RowReads() const { return rowReads_; }
    void ResetRowReads() { rowReads_ = 0; }
    // The approximate position of the scroll bar: 0 top, 1 middle, 2 bottom.
    int ScrollPosition() const;

    bool EditorMode() const;
    void SetEditorMode(bool on);
    TGridDataLink& DataLink() { return link_; }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnColEnter;
    TMouseEvent OnMouseDown;

    bool ReadProperty(const QString& name, const QVariant& value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TGridDataLink;
    void linkActive();
    void dataChanged();
    void layoutChanged();
    void recordChanged(TField* field);
    void editingChanged();
    void updateData();
    void focusField(TField* field);

    void buildColumns();
    void readRows();
    void updateScrollBar();
    void updateVisibleRows();
    int rowHeight() const;
    int titleHeight() const;
    int indicatorWidth() const;
    QRect cellRect(int row, int column) const;
    int rowAt(int y) const;
    int columnAt(int x) const;
    bool canEdit() const;
    void moveBy(int distance);
    void scrollAction(int action);
    void showEditor(const QString& typed, bool replace);
    void hideEditor(bool write);
    void placeEditor();

    TGridDataLink link_;
    TDBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                              dgTabs | dgConfirmDelete | dgCancelOnExit;
    bool readOnly_ = false;
    QColor color_{255, 255, 255};
    QColor fixedColor_{192, 192, 192};
    QFont titleFont_;
    QColor titleFontColor_{0, 0, 0};

    QVector<QPointer<TField>> columns_;
    QVector<int> columnWidths_;
    QVector<QStringList> rows_;
    int currentRow_ = -1;
    int selectedColumn_ = 0;
    int leftColumn_ = 0;
    int visibleRows_ = 1;
    long long rowReads_ = 0;
    bool scrolling_ = false;
    bool inLink_ = false;

    QLineEdit* editor_ = nullptr;
    bool editorModified_ = false;
    bool writing_ = false;
};

using TDBGridOption = TDBGrid::TDBGridOption;
using TDBGridOptions = TDBGrid::TDBGridOptions;

}  // namespace vey
