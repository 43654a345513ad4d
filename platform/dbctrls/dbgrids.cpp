/*
 * Paints a window of data set records as rows and columns and edits one cell at a time.
 * Notifications from the link rebuild columns_ and rows_, and painting takes the cell text from
 * that cache. Keys, mouse, wheel and scroll bar are turned into moves of the data set, whose
 * notifications then refresh the cache. One line edit is laid over the current cell; before the
 * record or column changes, hideEditor(true) has updateData write its text into the field.
 */
#include "dbctrls/dbgrids.h"

#include "db/dataset.h"
#include "db/field.h"
#include "forms/dialogs.h"
#include "forms/forms.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace vey {

// ---------------------------------------------------------------- TGridDataLink

void TGridDataLink::ActiveChanged() { grid_->linkActive(); }
void TGridDataLink::DataSetChanged() { grid_->dataChanged(); }
// The distance is not used: the whole window is read again instead of shifting the cached rows.
void TGridDataLink::DataSetScrolled(int) { grid_->dataChanged(); }
void TGridDataLink::LayoutChanged() { grid_->layoutChanged(); }
void TGridDataLink::RecordChanged(TField* field) { grid_->recordChanged(field); }
void TGridDataLink::EditingChanged() { grid_->editingChanged(); }
void TGridDataLink::UpdateData() { grid_->updateData(); }
void TGridDataLink::FocusControl(TField* field) { grid_->focusField(field); }

// ---------------------------------------------------------------- TDBGrid

namespace {

// Pixels kept free left and right of the text. buildColumns adds them to the width and paintEvent
// insets the text by the same amount, so both must use this constant.
constexpr int kCellMargin = 2;

}  // namespace

TDBGrid::TDBGrid(TComponent* owner, QWidget* parent) : QAbstractScrollArea(parent), TComponent(owner), link_(this) {
    RegisterEvent(QStringLiteral("OnEnter"), &OnEnter);
    RegisterEvent(QStringLiteral("OnExit"), &OnExit);
    RegisterEvent(QStringLiteral("OnClick"), &OnClick);
    RegisterEvent(QStringLiteral("OnDblClick"), &OnDblClick);
    RegisterEvent(QStringLiteral("OnColEnter"), &OnColEnter);
    RegisterEvent(QStringLiteral("OnMouseDown"), &OnMouseDown);
    setFocusPolicy(Qt::StrongFocus);
    titleFont_ = font();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The bar has three positions instead of a record count: 0 at the first record, 1 somewhere
    // between, 2 at the last. See updateScrollBar.
    verticalScrollBar()->setRange(0, 2);
    verticalScrollBar()->setPageStep(1);
    // actionTriggered reports what the user does with the bar. Values set by updateScrollBar do
    // not raise it, so showing the position cannot move the data set.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) { scrollAction(action); });
    // The horizontal value is a column index, not a pixel offset: the view scrolls by whole
    // columns.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        leftColumn_ = v;
        placeEditor();
        viewport()->update();
    });
    SetColor(color_);
    updateVisibleRows();
}

TDBGrid::~TDBGrid() {
    // The link's destructor leaves the source without calling back.
    link_.SetDataSource(nullptr);
}

void TDBGrid::SetDataSource(TDataSource* source) {
    // Text not yet written is dropped here, before the link lets go of the source it was typed
    // for.
    hideEditor(false);
    link_.SetDataSource(source);
    buildColumns();
    readRows();
}

void TDBGrid::SetOptions(TDBGridOptions options) {
    options_ = options;
    // Row selection and cell editing exclude each other, and canEdit refuses the editor under
    // dgRowSelect as well. The visible rows are counted again because dgTitles changes the space
    // left for them.
    if (options_ & dgRowSelect) hideEditor(false);
    updateVisibleRows();
    viewport()->update();
}

void TDBGrid::SetReadOnly(bool on) {
    readOnly_ = on;
    if (on) hideEditor(false);
}

bool TDBGrid::TabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }
void TDBGrid::SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

void TDBGrid::SetColor(const QColor& color) {
    color_ = color;
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Window, color);
    viewport()->setPalette(pal);
    viewport()->update();
}

void TDBGrid::SetFixedColor(const QColor& color) {
    fixedColor_ = color;
    viewport()->update();
}

void TDBGrid::SetTitleFont(const QFont& font) {
    titleFont_ = font;
    updateVisibleRows();
    viewport()->update();
}

void TDBGrid::SetTitleFontColor(const QColor& color) {
    titleFontColor_ = color;
    viewport()->update();
}

// Null for an index out of range and also for a field that has been destroyed, since the columns
// are held as QPointer.
TField* TDBGrid::Columns(int index) const {
    return index >= 0 && index < columns_.size() ? columns_.at(index).data() : nullptr;
}

int TDBGrid::ColumnWidth(int index) const { return index >= 0 && index < columnWidths_.size() ? columnWidths_.at(index) : 0; }

void TDBGrid::SetSelectedIndex(int index) {
    // Out-of-range values are ignored, so the arrow keys can pass selectedColumn_ - 1 or + 1
    // unchecked. With no columns nothing passes this test.
    if (index < 0 || index >= ColumnCount() || index == selectedColumn_) return;
    // The editor's text must be written while selectedColumn_ still names the column it was typed
    // in.
    hideEditor(true);
    selectedColumn_ = index;
    // Keep the cell in view.
    if (selectedColumn_ < leftColumn_) horizontalScrollBar()->setValue(selectedColumn_);
    else {
        // x is the right edge of the selected column; columns are taken off the left until it
        // fits. With an indicator of 11, columns of 100, a viewport of 250 and column 3 selected,
        // x goes 411, 311, 211 and left ends at 2. The loop stops at the selected column itself,
        // so one wider than the viewport is shown from its left edge.
        int x = indicatorWidth();
        for (int c = leftColumn_; c <= selectedColumn_; ++c) x += ColumnWidth(c);
        int left = leftColumn_;
        while (x > viewport()->width() && left < selectedColumn_) x -= ColumnWidth(left++);
        if (left != leftColumn_) horizontalScrollBar()->setValue(left);
    }
    viewport()->update();
    OnColEnter(this);
}

QString TDBGrid::CellText(int row, int column) const {
    if (row < 0 || row >= rows_.size()) return QString();
    return rows_.at(row).value(column);
}

int TDBGrid::ScrollPosition() const { return verticalScrollBar()->value(); }

// ---------------------------------------------------------------- reading

void TDBGrid::buildColumns() {
    // Hidden fields are left out, so a column index is not a field index of the data set. columns_
    // and columnWidths_ are filled in step and must keep the same length.
    columns_.clear();
    columnWidths_.clear();
    TDataSet* ds = link_.Active() ? link_.DataSet() : nullptr;
    if (ds) {
        const QFontMetrics fm(font());
        const QFontMetrics tm(titleFont_);
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField* f = ds->Fields(i);
            if (!f->Visible()) continue;
            columns_.append(f);
            // The wider of content and title wins. With a display width of 10, a zero 7 pixels
            // wide and a title of 40 pixels, 70 wins; the margins and 2 extra pixels make it 76.
            const int w = std::max(f->DisplayWidth() * fm.horizontalAdvance(QLatin1Char('0')),
                                   tm.horizontalAdvance(f->DisplayLabel()));
            columnWidths_.append(w + 2 * kCellMargin + 2);
        }
    }
    // The inner max keeps the upper bound at 0 when there are no columns; std::clamp must not get
    // an upper bound below its lower one.
    selectedColumn_ = std::clamp(selectedColumn_, 0, std::max(ColumnCount() - 1, 0));
    horizontalScrollBar()->setRange(0, std::max(ColumnCount() - 1, 0));
    int total = indicatorWidth();
    for (int w : std::as_const(columnWidths_)) total += w;
    horizontalScrollBar()->setVisible(total > viewport()->width());
    if (leftColumn_ >= std::max(ColumnCount(), 1)) leftColumn_ = 0;
}

void TDBGrid::readRows() {
    TDataSet* ds = link_.DataSet();
    if (!link_.Active() || !ds) {
        rows_.clear();
        currentRow_ = -1;
        updateScrollBar();
        viewport()->update();
        return;
    }
    // While a key is being set the fields read the key buffer: the rows
    // shown stay as they were.
    if (ds->State() == dsSetKey) return;
    const int n = link_.RecordCount();
    // The loop below moves the link's active record, so the current one is remembered here and put
    // back afterwards.
    const int current = link_.ActiveRecord();
    rows_.resize(n);
    if (!ds->IsEmpty()) {
        for (int r = 0; r < n; ++r) {
            // The fields read whichever record is active in the link, so each row has to be made
            // active before its text is taken.
            link_.SetActiveRecord(r);
            QStringList cells;
            cells.reserve(columns_.size());
            // A destroyed field still gives an empty cell; otherwise the cells after it would
            // slide under the wrong title.
            for (const QPointer<TField>& f : std::as_const(columns_)) cells << (f ? f->DisplayText() : QString());
            rows_[r] = cells;
            ++rowReads_;
        }
        link_.SetActiveRecord(current);
        currentRow_ = std::clamp(current, 0, std::max(n - 1, 0));
    } else {
        rows_.clear();
        // -1 means no current row: no row gets the indicator or the selection, and placeEditor
        // hides the editor.
        currentRow_ = -1;
    }
    updateScrollBar();
    placeEditor();
    viewport()->update();
}

void TDBGrid::updateScrollBar() {
    TDataSet* ds = link_.DataSet();
    int pos = 0;
    // Bof is asked first, so a data set that stands at both ends at once shows position 0.
    if (link_.Active() && ds && !ds->IsEmpty()) pos = ds->Bof() ? 0 : (ds->Eof() ? 2 : 1);
    QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(pos);
}

void TDBGrid::linkActive() {
    // Nothing is written here: the columns are about to be rebuilt and the field under the editor
    // may no longer be there.
    hideEditor(false);
    buildColumns();
    readRows();
}

void TDBGrid::dataChanged() {
    // Columns are built late when the link became active before any could be made.
    if (columns_.isEmpty() && link_.Active()) buildColumns();
    readRows();
    // An open editor follows the field only until the user types. After that the typed text wins
    // over incoming changes.
    if (editor_ && editor_->isVisible() && !editorModified_) {
        if (TField* f = SelectedField()) editor_->setText(f->Text());
    }
}

void TDBGrid::layoutChanged() {
    hideEditor(false);
    buildColumns();
    readRows();
}

void TDBGrid::recordChanged(TField* field) {
    (void)field;
    dataChanged();
}

void TDBGrid::editingChanged() {
    // Once the data set has left edit state there is nothing to write into, so the editor closes
    // and leftover text is dropped.
    if (!link_.Editing()) hideEditor(false);
    viewport()->update();
}

void TDBGrid::updateData() {
    // writing_ stops a second entry while SetText is running, should its notifications lead back
    // here.
    if (!editor_ || !editor_->isVisible() || !editorModified_ || writing_) return;
    TField* f = SelectedField();
    if (!f) return;
    writing_ = true;
    try {
        f->SetText(editor_->text());
    } catch (...) {
        // The flag is released before the error travels on. editorModified_ stays set, so the
        // refused text still counts as unwritten and can be corrected.
        writing_ = false;
        throw;
    }
    writing_ = false;
    editorModified_ = false;
}

void TDBGrid::focusField(TField* field) {
    // A field without a visible column gives -1, and the request is ignored without taking the
    // focus.
    const int i = static_cast<int>(columns_.indexOf(QPointer<TField>(field)));
    if (i < 0) return;
    setFocus(Qt::OtherFocusReason);
    SetSelectedIndex(i);
}

// ---------------------------------------------------------------- geometry

int TDBGrid::rowHeight() const { return fontMetrics().height() + 4; }

int TDBGrid::titleHeight() const { return (options_ & dgTitles) ? QFontMetrics(titleFont_).height() + 4 : 0; }

int TDBGrid::indicatorWidth() const { return (options_ & dgIndicator) ? 11 : 0; }

void TDBGrid::updateVisibleRows() {
    // Only whole rows count: a viewport of 195 with a title of 20 and rows of 18 gives 175 / 18 =
    // 9. At least one row is requested, so a grid too small to show any still has the current
    // record in the link's buffer.
    const int h = viewport()->height() - titleHeight();
    const int rows = std::max(1, h / std::max(rowHeight(), 1));
    visibleRows_ = rows;
    link_.SetBufferCount(rows);
}

QRect TDBGrid::cellRect(int row, int column) const {
    int x = indicatorWidth();
    // A column scrolled off to the left has no place and gives an empty rectangle. The row is not
    // checked here.
    if (column < leftColumn_) return {};
    for (int c = leftColumn_; c < column; ++c) x += ColumnWidth(c);
    return {x, titleHeight() + row * rowHeight(), ColumnWidth(column), rowHeight()};
}

int TDBGrid::rowAt(int y) const {
    if (y < titleHeight()) return -1;
    // With a title of 20 and rows of 18, y = 60 gives 40 / 18 = 2, the third row. The title and
    // the space below the last record give -1.
    const int r = (y - titleHeight()) / rowHeight();
    return r < RowCount() ? r : -1;
}

int TDBGrid::columnAt(int x) const {
    // The walk starts at leftColumn_, as the painting does. The indicator and the space right of
    // the last column give -1.
    int left = indicatorWidth();
    if (x < left) return -1;
    for (int c = leftColumn_; c < ColumnCount(); ++c) {
        if (x < left + ColumnWidth(c)) return c;
        left += ColumnWidth(c);
    }
    return -1;
}

void TDBGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The order matters: the link must know the new row count before readRows asks for records,
    // and buildColumns decides anew whether the horizontal bar is needed.
    updateVisibleRows();
    buildColumns();
    readRows();
}

void TDBGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Row height, column widths and the number of visible rows all derive from the font.
    if (event->type() == QEvent::FontChange) {
        updateVisibleRows();
        buildColumns();
        readRows();
    }
}

// ---------------------------------------------------------------- painting

void TDBGrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QRect all = viewport()->rect();
    p.fillRect(all, color_);
    const QColor lineColor(128, 128, 128);
    // While a cell is edited the line edit has the focus, not the grid, so its focus counts too;
    // otherwise the highlight would vanish during editing.
    const bool showSelection = hasFocus() || (options_ & dgAlwaysShowSelection) ||
                               (editor_ && editor_->hasFocus());
    const int th = titleHeight();
    const int iw = indicatorWidth();
    // right and bottom bound the area that holds data; the fixed colour and the lines stop there
    // instead of running to the viewport's edge.
    int right = iw;
    for (int c = leftColumn_; c < ColumnCount(); ++c) right += ColumnWidth(c);
    const int bottom = th + RowCount() * rowHeight();

    // Titles and indicator.
    if (th > 0) {
        p.fillRect(QRect(0, 0, std::max(right, iw), th), fixedColor_);
        p.setFont(titleFont_);
        p.setPen(titleFontColor_);
        for (int c = leftColumn_; c < ColumnCount(); ++c) {
            const QRect r = cellRect(0, c).translated(0, -th).adjusted(0, 0, 0, th - rowHeight());
            const QRect tr(r.x(), 0, r.width(), th);
            if (TField* f = Columns(c))
                p.drawText(tr.adjusted(kCellMargin, 0, -kCellMargin, 0), Qt::AlignVCenter | Qt::AlignLeft,
                           f->DisplayLabel());
            p.setPen(lineColor);
            p.drawLine(tr.right(), 0, tr.right(), th - 1);
            p.setPen(titleFontColor_);
        }
        p.setPen(lineColor);
        p.drawLine(0, th - 1, right, th - 1);
    }
    if (iw > 0) {
        p.fillRect(QRect(0, th, iw, bottom - th), fixedColor_);
        p.setPen(lineColor);
        p.drawLine(iw - 1, 0, iw - 1, bottom);
    }

    // Cells.
    p.setFont(font());
    TDataSet* ds = link_.DataSet();
    const TDataSetState state = ds ? ds->State() : dsInactive;
    for (int r = 0; r < RowCount(); ++r) {
        const int y = th + r * rowHeight();
        const bool current = r == currentRow_;
        // With row selection the whole row is filled before its cells are drawn. Without it only
        // the selected cell is filled, one pixel short at the right and bottom to leave room for
        // the lines.
        if (current && (options_ & dgRowSelect) && showSelection)
            p.fillRect(QRect(iw, y, right - iw, rowHeight()), palette().color(QPalette::Highlight));
        for (int c = leftColumn_; c < ColumnCount(); ++c) {
            const QRect cell = cellRect(r, c);
            const bool selectedCell = current && showSelection && ((options_ & dgRowSelect) || c == selectedColumn_);
            if (selectedCell && !(options_ & dgRowSelect))
                p.fillRect(cell.adjusted(0, 0, -1, -1), palette().color(QPalette::Highlight));
            p.setPen(selectedCell ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
            p.drawText(cell.adjusted(kCellMargin, 0, -kCellMargin, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       CellText(r, c));
            if (options_ & dgColLines) {
                p.setPen(lineColor);
                p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            }
        }
        if (options_ & dgRowLines) {
            p.setPen(lineColor);
            p.drawLine(iw, y + rowHeight() - 1, right, y + rowHeight() - 1);
        }
        if (current && iw > 0) {
            // The indicator: an arrow in browse, an I-beam while inserting,
            // a pen-like bar while editing.
            p.setPen(Qt::black);
            p.setBrush(Qt::black);
            const int cy = y + rowHeight() / 2;
            if (state == dsInsert) {
                p.drawLine(iw / 2, y + 3, iw / 2, y + rowHeight() - 4);
                p.drawLine(iw / 2 - 2, y + 3, iw / 2 + 2, y + 3);
                p.drawLine(iw / 2 - 2, y + rowHeight() - 4, iw / 2 + 2, y + rowHeight() - 4);
            } else if (state == dsEdit) {
                p.drawRect(QRect(2, cy - 1, iw - 5, 2));
            } else {
                QPainterPath arrow;
                arrow.moveTo(3, cy - 4);
                arrow.lineTo(7, cy);
                arrow.lineTo(3, cy + 4);
                arrow.closeSubpath();
                p.drawPath(arrow);
            }
            p.setBrush(Qt::NoBrush);
        }
    }
}

// ---------------------------------------------------------------- moving

void TDBGrid::moveBy(int distance) {
    TDataSet* ds = link_.DataSet();
    if (!link_.Active() || !ds || distance == 0) return;
    // Typed text belongs to the record being left, so it is written before MoveBy makes another
    // one current.
    hideEditor(true);
    ds->MoveBy(distance);
}

void TDBGrid::scrollAction(int action) {
    TDataSet* ds = link_.DataSet();
    if (!link_.Active() || !ds) return;
    try {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: moveBy(1); break;
        case QAbstractSlider::SliderSingleStepSub: moveBy(-1); break;
        case QAbstractSlider::SliderPageStepAdd: moveBy(visibleRows_); break;
        case QAbstractSlider::SliderPageStepSub: moveBy(-visibleRows_); break;
        case QAbstractSlider::SliderToMinimum: hideEditor(true), ds->First(); break;
        case QAbstractSlider::SliderToMaximum: hideEditor(true), ds->Last(); break;
        case QAbstractSlider::SliderMove: {
            // During actionTriggered the slider position is already new while value() is still the
            // old one. Dragging acts only at the two ends; the middle position names no record.
            const int v = verticalScrollBar()->sliderPosition();
            if (v <= 0) hideEditor(true), ds->First();
            else if (v >= 2) hideEditor(true), ds->Last();
            break;
        }
        default: break;
        }
    } catch (...) {
        HandleControlException();
    }
    // The bar shows where the data set stands, not where it was dragged.
    TDataSet* now = link_.DataSet();
    // Qt takes over the slider position once this slot returns, so correcting it here decides
    // where the bar ends up. Dragged to 1 while the first record is current, it goes back to 0.
    int pos = 0;
    if (link_.Active() && now && !now->IsEmpty()) pos = now->Bof() ? 0 : (now->Eof() ? 2 : 1);
    verticalScrollBar()->setSliderPosition(pos);
}

bool TDBGrid::canEdit() const {
    TDataSet* ds = link_.DataSet();
    TField* f = SelectedField();
    // Being in edit state is not required here: showEditor requests it when needed. An empty data
    // set does not fail this test either.
    return (options_ & dgEditing) && !(options_ & dgRowSelect) && !readOnly_ && link_.Active() && ds &&
           ds->CanModify() && f && !f->ReadOnly();
}

bool TDBGrid::EditorMode() const { return editor_ && editor_->isVisible(); }

void TDBGrid::SetEditorMode(bool on) {
    if (on) showEditor(QString(), false);
    else hideEditor(true);
}

void TDBGrid::showEditor(const QString& typed, bool replace) {
    // With the editor already open, only a call with replace has an effect: it puts in the typed
    // text and marks it as modified.
    if (!canEdit() || EditorMode()) {
        if (EditorMode() && replace) {
            editor_->setText(typed);
            editorModified_ = true;
        }
        return;
    }
    TDataSet* ds = link_.DataSet();
    // A record already in edit or insert state is used as it is. Otherwise the link must grant
    // edit state first, and a refusal leaves the grid without an editor.
    if (ds->IsEmpty() || !(ds->State() == dsEdit || ds->State() == dsInsert)) {
        if (!link_.Edit()) return;
    }
    TField* f = SelectedField();
    if (!f) return;
    if (!editor_) {
        // The editor is created once and reused. As a child of the viewport it shares the
        // coordinates of cellRect and is deleted together with it.
        editor_ = new QLineEdit(viewport());
        editor_->setFrame(false);
        editor_->installEventFilter(this);
        // textEdited fires for the user's input and not for setText, so loading the field's text
        // does not count as a change.
        connect(editor_, &QLineEdit::textEdited, this, [this] { editorModified_ = true; });
    }
    // The limit goes in before the text because QLineEdit cuts text to it. A field without a size
    // gets 32767, the line edit's own default.
    editor_->setMaxLength(f->Size() > 0 ? f->Size() : 32767);
    editor_->setText(replace ? typed : f->Text());
    // A typed character that opened the editor is already a change and must be written even if no
    // other key follows.
    editorModified_ = replace;
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    // Existing text is selected so that the next key replaces it. After a typed first character
    // nothing is selected, or the second key would overwrite the first.
    if (!replace) editor_->selectAll();
}

void TDBGrid::hideEditor(bool write) {
    if (!EditorMode()) return;
    // Without write the typed text is lost. When writing fails, the error is handled here and the
    // editor stays open with the text for the user to correct.
    if (write && editorModified_) {
        try {
            updateData();
        } catch (...) {
            HandleControlException();
            return;
        }
    }
    // Cleared before hide, so that a loss of focus caused by hiding finds nothing left to write.
    editorModified_ = false;
    // Read before hide, which takes the focus away. The grid takes the focus back only if the
    // editor had it, so a control the user has moved to keeps it.
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    readRows();
}

void TDBGrid::placeEditor() {
    if (!editor_ || !editor_->isVisible()) return;
    // No current row, or a column scrolled off to the left, leaves no cell to cover. The editor is
    // only hidden here, not written.
    if (currentRow_ < 0 || selectedColumn_ < leftColumn_) {
        editor_->hide();
        return;
    }
    editor_->setGeometry(cellRect(currentRow_, selectedColumn_).adjusted(1, 1, -1, -1));
}

// ---------------------------------------------------------------- input

bool TDBGrid::event(QEvent* event) {
    // Tab moves between the cells when the grid has dgTabs, before Qt's
    // focus chain sees it.
    if (event->type() == QEvent::KeyPress && (options_ & dgTabs)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    TDataSet* ds = link_.DataSet();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    try {
        // An open editor gets Enter and Escape before the switch below, where they would open an
        // editor or cancel the record. So the first Escape drops the cell's text and a second one
        // cancels the record.
        if (EditorMode() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                             event->key() == Qt::Key_Escape)) {
            if (event->key() == Qt::Key_Escape) editorModified_ = false;
            hideEditor(event->key() != Qt::Key_Escape);
            event->accept();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Up: moveBy(-1); break;
        case Qt::Key_Down: moveBy(1); break;
        case Qt::Key_PageUp: moveBy(-visibleRows_); break;
        case Qt::Key_PageDown: moveBy(visibleRows_); break;
        case Qt::Key_Home:
            if (ctrl) {
                if (link_.Active() && ds) hideEditor(true), ds->First();
            } else {
                SetSelectedIndex(0);
            }
            break;
        case Qt::Key_End:
            if (ctrl) {
                if (link_.Active() && ds) hideEditor(true), ds->Last();
            } else {
                SetSelectedIndex(ColumnCount() - 1);
            }
            break;
        case Qt::Key_Left: SetSelectedIndex(selectedColumn_ - 1); break;
        case Qt::Key_Right: SetSelectedIndex(selectedColumn_ + 1); break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Shift+Tab can arrive as Backtab or as Tab with the shift modifier; both mean
            // backwards.
            const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
            const int next = selectedColumn_ + (back ? -1 : 1);
            if (next >= 0 && next < ColumnCount()) {
                SetSelectedIndex(next);
            } else if ((options_ & dgRowSelect) || ColumnCount() <= 1) {
                // Nothing to move between: the Tab key leaves the grid.
                focusNextPrevChild(!back);
            } else {
                // Past the last cell the move wraps to the neighbouring record. With 5 columns,
                // Tab in column 4 goes to column 0 of the next record, and Backtab in column 0 to
                // column 4 of the previous one.
                hideEditor(true);
                if (link_.Active() && ds) {
                    // MoveBy returns how far it really went. 0 means there is no further record,
                    // and the focus then leaves the grid, so Tab does not get stuck at the ends.
                    const int moved = ds->MoveBy(back ? -1 : 1);
                    if (moved != 0) SetSelectedIndex(back ? ColumnCount() - 1 : 0);
                    else focusNextPrevChild(!back);
                }
            }
            break;
        }
        case Qt::Key_F2: showEditor(QString(), false); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // When the cell cannot be edited, Enter is left to the parent widget.
            if (!canEdit()) {
                event->ignore();
                return;
            }
            showEditor(QString(), false);
            break;
        case Qt::Key_Escape:
            // Escape is used only when there is an edit or insert to cancel; otherwise it passes
            // on to the parent widget.
            if (link_.Active() && ds && (ds->State() == dsEdit || ds->State() == dsInsert)) {
                ds->Cancel();
            } else {
                event->ignore();
                return;
            }
            break;
        case Qt::Key_Insert:
            // The second condition does not look at the selected field, so a record can be
            // inserted while a read-only column is selected.
            if (canEdit() || ((options_ & dgEditing) && !readOnly_ && ds && link_.Active() && ds->CanModify()))
                ds->Insert();
            break;
        case Qt::Key_Delete:
            // Only Ctrl+Delete deletes. The question appears only with dgConfirmDelete; without
            // that option the record goes at once.
            if (ctrl && ds && link_.Active() && !readOnly_ && ds->CanModify() && !ds->IsEmpty()) {
                if (!(options_ & dgConfirmDelete) ||
                    MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, mbOK | mbCancel) != mrCancel)
                    ds->Delete();
            }
            break;
        default: {
            const QString t = event->text();
            // Keys meant for the open editor go on to it.
            if (EditorMode() && !t.isEmpty()) {
                QCoreApplication::sendEvent(editor_, event);
                return;
            }
            // A printable key opens the editor with that character in place of the old text. Ctrl
            // and Alt combinations are ignored here and stay available as shortcuts.
            if (!t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                canEdit()) {
                showEditor(t, true);
                break;
            }
            event->ignore();
            return;
        }
        }
        event->accept();
    } catch (...) {
        HandleControlException();
    }
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event) {
    // The editor has the focus while a cell is edited, so the grid sees its keys here first.
    // Record moves and Tab go to keyPressEvent, which writes the text before it moves; Left,
    // Right, Home and End stay with the line edit.
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            hideEditor(true);
            return true;
        case Qt::Key_Escape:
            editorModified_ = false;
            hideEditor(false);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            keyPressEvent(key);
            return true;
        default: break;
        }
    }
    if (watched == editor_ && event->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(event);
        QWidget* next = QApplication::focusWidget();
        // A popup such as the editor's context menu does not end the edit, and focus returning to
        // the grid is no exit. In other cases OnExit is raised here, because the grid's own
        // focusOutEvent kept silent when the focus went into the editor.
        if (fe->reason() != Qt::PopupFocusReason && next != this) {
            hideEditor(true);
            try {
                OnExit(this);
            } catch (...) {
                HandleControlException();
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void TDBGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    TMouseButton button = mbLeft;
    if (event->button() == Qt::RightButton) button = mbRight;
    else if (event->button() == Qt::MiddleButton) button = mbMiddle;
    try {
        // OnMouseDown runs for any button and anywhere in the viewport. Selecting, moving and
        // OnClick need the left button on a row that holds a record.
        OnMouseDown(this, button, ShiftStateOf(event->modifiers(), event->buttons()), pos.x(), pos.y());
        if (event->button() != Qt::LeftButton) return;
        const int row = rowAt(pos.y());
        const int column = columnAt(pos.x());
        if (row < 0) return;
        // The column changes first, so OnColEnter runs while the old record is still current.
        // OnClick comes after the move and finds the clicked record: a click on row 5 with row 2
        // current moves by 3.
        if (column >= 0) SetSelectedIndex(column);
        if (row != currentRow_) moveBy(row - currentRow_);
        OnClick(this);
    } catch (...) {
        HandleControlException();
    }
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    try {
        OnDblClick(this);
    } catch (...) {
        HandleControlException();
    }
}

void TDBGrid::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one wheel notch, positive away from the user. Two notches away give 240 /
    // 120 = 2 steps and a move of -6 records.
    const int steps = event->angleDelta().y() / 120;
    try {
        if (steps != 0) moveBy(-steps * 3);
    } catch (...) {
        HandleControlException();
    }
    event->accept();
}

void TDBGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The selection is drawn only with the focus unless dgAlwaysShowSelection is set, so gaining
    // or losing it needs a repaint.
    viewport()->update();
    // The focus coming back from the grid's own editor is no entry.
    if (event->reason() == Qt::OtherFocusReason && editor_ && !editor_->isVisible()) return;
    try {
        OnEnter(this);
    } catch (...) {
        HandleControlException();
    }
}

void TDBGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    // Moving into the grid's own cell editor does not count as leaving the grid.
    if (editor_ && QApplication::focusWidget() == editor_) return;
    try {
        TDataSet* ds = link_.DataSet();
        // A new record the user has not touched is dropped on leaving. Popups and a switch to
        // another window are no real leaving, so the record survives them.
        if ((options_ & dgCancelOnExit) && ds && link_.Active() && ds->State() == dsInsert && !ds->Modified() &&
            event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
            ds->Cancel();
        OnExit(this);
    } catch (...) {
        HandleControlException();
    }
}

// Handles settings that arrive as names and values. True means the setting was taken or is
// knowingly passed over, false that it was not understood.
bool TDBGrid::ReadProperty(const QString& name, const QVariant& value) {
    const auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("Options")) {
        const QMetaEnum e = QMetaEnum::fromType<TDBGridOption>();
        unsigned opts = 0;
        for (const QString& item : value.toStringList()) {
            bool ok = false;
            const int v = e.keyToValue(item.toLatin1().constData(), &ok);
            // One unknown name rejects the whole list, and the current options stay as they are. A
            // complete list replaces the options instead of adding to them.
            if (!ok) return false;
            opts |= static_cast<unsigned>(v);
        }
        SetOptions(opts);
        return true;
    }
    if (name.startsWith(QLatin1String("TitleFont."), Qt::CaseInsensitive)) {
        // Each setting changes one part of the font, so the work starts from the current title
        // font to keep the parts set before.
        QFont f = titleFont_;
        if (is("TitleFont.Name")) f.setFamily(value.toString());
        else if (is("TitleFont.Height")) {
            const int h = value.toInt();
            // Both signs give a pixel size: -11 and 11 become 11. 0 becomes 1, as Qt accepts only
            // sizes above zero.
            f.setPixelSize(h < 0 ? -h : (h > 0 ? h : 1));
        } else if (is("TitleFont.Size")) f.setPointSize(std::max(value.toInt(), 1));
        else if (is("TitleFont.Style")) {
            const QStringList s = value.toStringList();
            // The list is the full style: a style it does not name is switched off.
            f.setBold(s.contains(QLatin1String("fsBold"), Qt::CaseInsensitive));
            f.setItalic(s.contains(QLatin1String("fsItalic"), Qt::CaseInsensitive));
            f.setUnderline(s.contains(QLatin1String("fsUnderline"), Qt::CaseInsensitive));
            f.setStrikeOut(s.contains(QLatin1String("fsStrikeOut"), Qt::CaseInsensitive));
        } else if (is("TitleFont.Color")) {
            // A QFont holds no colour, so this branch sets the separate title colour and returns
            // without touching the font.
            QColor c;
            if (!ColorFromValue(value, &c)) return false;
            SetTitleFontColor(c);
            return true;
        }
        SetTitleFont(f);
        return true;
    }
    // Settings of the designer's column editor and look that do not apply.
    return is("Columns") || is("IndicatorOptions") || is("BorderStyle") || is("DefaultDrawing") ||
           is("FixedColor.Name");
}

VEY_REGISTER_COMPONENT(TDBGrid);

}  // namespace vey
