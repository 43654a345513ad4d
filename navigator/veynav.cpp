/*
 * Draws a row of ten database buttons and turns clicks and keys into commands on the data set
 * behind a TDataSource. A click on a button, by mouse, repeat timer or space bar, goes through
 * ButtonClick to ExecuteCommand, which acts on the data set and then raises OnClick. In the other
 * direction TNavDataLink passes changes of the data set back to the update methods, which enable
 * or disable the buttons. Sizes are settled by LayoutButtons, which works only once the buttons
 * exist and loading is over; Loaded makes up for what was held back until then.
 */
#include "veynav.h"

#include "db/dataset.h"
#include "db/query.h"
#include "forms/dialogs.h"
#include "forms/timers.h"
#include "win/resources.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVariant>

// The glyphs and texts register themselves when the library loads; this
// covers a static build of it as well.
static void initNavigatorResources() {
    // The static local runs the registration once, however many navigators are created.
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function has to stay outside vey.
    static const bool done = [] {
        Q_INIT_RESOURCE(veynav);
        return true;
    }();
    (void)done;
}

namespace vey {

namespace {

struct ButtonInfo {
    const char* glyph;
    int hintId;
};

// Glyph bitmap and default hint of each button, by button value. The hint
// texts are not in button order in the string table: the four movement
// texts come first.
constexpr ButtonInfo buttonInfo[10] = {
    {"VEY_INSERT", 62023}, {"VEY_DELETE", 62024}, {"VEY_EDIT", 62025}, {"VEY_SAVE", 62026},
    {"VEY_CANCEL", 62027}, {"VEY_REFRESH", 62028}, {"VEY_FIRST", 62019}, {"VEY_PRIOR", 62020},
    {"VEY_NEXT", 62021}, {"VEY_LAST", 62022},
};
constexpr int deleteQuestionId = 62029;

// This is also the order on screen, left to right, since CreateButtons and LayoutButtons place the
// buttons by walking it.
constexpr TNavigateBtn allButtons[10] = {nbInsert, nbDelete, nbEdit, nbSave, nbCancel,
                                         nbRefresh, nbFirst, nbPrior, nbNext, nbLast};

// Also true for classes derived from TQuery, and false for null. UpdateEditButtons uses it to keep
// Refresh off for queries.
bool isQuery(const TDataSet* dataSet) { return dynamic_cast<const TQuery*>(dataSet) != nullptr; }

}  // namespace

VEY_REGISTER_COMPONENT(TVEYNavigator);

// ---------------------------------------------------------------- TNavButton

TNavButton::TNavButton(TComponent* owner, QWidget* parent) : TSpeedButton(owner, parent) {}

TNavButton::~TNavButton() {
    delete repeatTimer_;
    repeatTimer_ = nullptr;
}

void TNavButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TSpeedButton::MouseDown(button, shift, x, y);
    if (!(style_ & AutoRepeat)) return;
    // Every press, whatever the mouse button, starts a fresh 400 ms wait.
    if (!repeatTimer_) repeatTimer_ = new TTimer(this);
    // The interval must be set again at each press, because the ticks of an earlier press left it
    // at 100 ms.
    repeatTimer_->OnTimer = [this](TObject* sender) { RepeatTimerTick(sender); };
    repeatTimer_->SetInterval(400);
    repeatTimer_->SetEnabled(true);
}

void TNavButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TSpeedButton::MouseUp(button, shift, x, y);
    if (repeatTimer_) repeatTimer_->SetEnabled(false);
}

// The first tick comes after 400 ms and shortens the wait to 100 ms for the ones that follow. A
// tick clicks only while the button is drawn down and holds the mouse; otherwise the timer just
// keeps running, so the repeat resumes when both hold again.
void TNavButton::RepeatTimerTick(TObject*) {
    repeatTimer_->SetInterval(100);
    if (State() == bsDown && MouseCapture()) {
        try {
            Click();
        } catch (...) {
            // Stopped before the error is shown, so a failing command is
            // reported once and not again every 100 ms.
            repeatTimer_->SetEnabled(false);
            throw;
        }
    }
}

void TNavButton::Paint(QPainter& canvas) {
    TSpeedButton::Paint(canvas);
    auto* nav = qobject_cast<TVEYNavigator*>(parentWidget());
    // The focus belongs to the navigator, not to its buttons, so a button draws the rectangle only
    // when the navigator has the focus and names this button as the focused one.
    if (!nav || !nav->hasFocus() || nav->FocusedButton() != index_) return;
    int l = 3, t = 3, r = width() - 3, b = height() - 3;
    // The rectangle moves one pixel right and down with the pressed button; its size stays the
    // same.
    if (State() == bsDown) {
        ++l;
        ++t;
        ++r;
        ++b;
    }
    DrawFocusRect(canvas, l, t, r, b);
}

// ---------------------------------------------------------------- TNavDataLink

TNavDataLink::TNavDataLink(TVEYNavigator* navigator) : navigator_(navigator) {}

TNavDataLink::~TNavDataLink() { navigator_ = nullptr; }

// Opening or closing affects every button, while the two notifications below recompute only the
// group that depends on them: position, or editing.
void TNavDataLink::ActiveChanged() {
    if (navigator_) navigator_->UpdateButtons();
}

void TNavDataLink::DataSetChanged() {
    if (navigator_) navigator_->UpdatePositionButtons();
}

void TNavDataLink::EditingChanged() {
    if (navigator_) navigator_->UpdateEditButtons();
}

// ---------------------------------------------------------------- TVEYNavigator

TVEYNavigator::TVEYNavigator(TComponent* owner, QWidget* parent) : TCustomPanel(owner, parent) {
    initNavigatorResources();
    SetControlStyle((ControlStyle() & ~(csAcceptsControls | csSetCaption)) | csFramed | csOpaque);
    dataLink_ = new TNavDataLink(this);
    // Must be set before CreateButtons, which reads it to decide which buttons start out shown.
    // Edit is the one left hidden by default.
    visibleButtons_ = TButtonSet::All() - nbEdit;
    hints_.clear();
    CreateButtons();
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    // With the nine default buttons, 223 is a width the layout leaves alone: 222 div 9 + 1 gives
    // buttons of 25, and 9 * 24 + 7 is 223 again.
    SetWidth(223);
    SetHeight(25);
    focusedButton_ = nbFirst;
    confirmDelete_ = true;
    ownEnabled_ = Enabled();

    RegisterEvent(QStringLiteral("OnClick"), &OnClick);
    RegisterEvent(QStringLiteral("OnDblClick"), &OnDblClick);
    RegisterEvent(QStringLiteral("OnDragDrop"), &OnDragDrop);
    RegisterEvent(QStringLiteral("OnDragOver"), &OnDragOver);
    RegisterEvent(QStringLiteral("OnEndDrag"), &OnEndDrag);
    RegisterEvent(QStringLiteral("OnEnter"), &OnEnter);
    RegisterEvent(QStringLiteral("OnExit"), &OnExit);
}

TVEYNavigator::~TVEYNavigator() {
    delete dataLink_;
    // Notification, DataSource and the update methods test this pointer, so it must not keep the
    // address of the deleted link.
    dataLink_ = nullptr;
    hints_.clear();
    // The panel releases the ten buttons.
}

void TVEYNavigator::CreateButtons() {
    btnMinSize_ = QPoint(22, 22);
    int x = 0;
    for (TNavigateBtn i : allButtons) {
        // Created straight into the navigator: a Qt widget that changes its
        // parent later hides itself again.
        auto* b = new TNavButton(this, this);
        b->SetIndex(i);
        // The starting positions count hidden buttons too, so they are provisional; LayoutButtons
        // closes the gaps later.
        b->setVisible(visibleButtons_.Contains(i));
        b->SetEnabled(true);
        b->SetBounds(x, 0, 22, 22);
        b->SetGlyph(LoadBitmap(QString::fromLatin1(buttonInfo[i].glyph)));
        b->SetNumGlyphs(2);
        b->OnClick = [this](TObject* sender) { ButtonClick(sender); };
        b->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int bx, int by) {
            ButtonMouseDown(sender, button, shift, bx, by);
        };
        buttons_[i] = b;
        x += 22;
        if (i == nbRefresh) x += 22 / 4;
    }
    ApplyHints();
    // Only Prior and Next repeat while held down; for the other buttons TNavButton::MouseDown
    // returns before it starts a timer.
    buttons_[nbPrior]->SetStyle(buttons_[nbPrior]->Style() | TNavButton::AutoRepeat);
    buttons_[nbNext]->SetStyle(buttons_[nbNext]->Style() | TNavButton::AutoRepeat);
}

void TVEYNavigator::ApplyHints() {
    // The defaults are loaded again first, so a button whose entry was removed or emptied gets its
    // default text back. For example, the list "", "Remove" changes Delete alone. Entries after
    // the tenth are ignored.
    for (TNavigateBtn i : allButtons) buttons_[i]->SetHint(LoadStr(buttonInfo[i].hintId));
    // Entries go to buttons by value, hidden buttons included; an empty
    // entry keeps the default.
    for (int k = 0; k < hints_.size() && k <= 9; ++k)
        if (!hints_.at(k).isEmpty()) buttons_[k]->SetHint(hints_.at(k));
}

void TVEYNavigator::SetHints(const QStringList& hints) {
    hints_ = hints;
    ApplyHints();
}

TNavButtonBits::Bits TVEYNavigator::visibleButtonBits() const {
    return TNavButtonBits::Bits::fromInt(visibleButtons_.Bits());
}

void TVEYNavigator::setVisibleButtonBits(TNavButtonBits::Bits bits) {
    SetVisibleButtons(TButtonSet::FromBits(static_cast<quint16>(bits.toInt())));
}

void TVEYNavigator::SetVisibleButtons(TButtonSet buttons) {
    int w = width();
    int h = height();
    visibleButtons_ = buttons;
    // Visibility has to change before the layout runs, because LayoutButtons counts and places the
    // buttons by it.
    for (TNavigateBtn i : allButtons) buttons_[i]->setVisible(buttons.Contains(i));
    LayoutButtons(w, h);
    if (w != width() || h != height()) ApplyBounds(x(), y(), w, h);
    update();
}

bool TVEYNavigator::Visible() const {
    // Looks only at an explicit hide of this widget. A navigator in a window that is not shown yet
    // counts as visible here, where Qt's isVisible would say no.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

// The width rule. With seven or more visible buttons BtnWidth is
// (W - 1) div count + 1, which a second run on the width it produced leaves
// as it is. With six or fewer that rule would grow the width at every run
// (by 6 div count pixels), and the size handling would never settle; so an
// unaligned navigator with six or fewer visible buttons (or none) takes
// BtnWidth := (W - 7) div count + 1: the widest buttons whose row fits in
// the width asked for. The width then snaps down to that row (never below
// the minimum) and stays there. Aligned navigators keep the first rule.
void TVEYNavigator::LayoutButtons(int& w, int& h) {
    // The button array is filled in order, so a missing last button means that CreateButtons has
    // not finished.
    if (Loading() || !buttons_[nbLast]) return;

    int count = 0;
    for (TNavigateBtn i : allButtons) count += buttons_[i]->Visible() ? 1 : 0;
    // With no visible button the divisions below would divide by zero; the navigator is then sized
    // as if it had one.
    if (count == 0) count = 1;

    // Neighbours overlap by one pixel, so each button takes its width less one. The 7 is the gap
    // of 6 before First plus the last pixel of the row. Nine buttons need at least 9 * 21 + 7 =
    // 196.
    const int minW = count * (btnMinSize_.x() - 1) + 7;
    if (w < minW) w = minW;
    if (h < btnMinSize_.y()) h = btnMinSize_.y();

    const bool aligned = Align() != alNone;
    // Example with four visible buttons, unaligned, at width 100: 93 div 4 + 1 is 24 and the row
    // is 4 * 23 + 7 = 99. A second run at 99 gives 24 and 99 again, whereas the other rule would
    // give 25 and widen the row to 103.
    btnWidth_ = (!aligned && count <= 6) ? (w - 7) / count + 1 : (w - 1) / count + 1;
    const int rowW = count * (btnWidth_ - 1) + 7;
    if (!aligned) w = rowW;

    const int spare = w - rowW;
    // Spreads spare pixels evenly over the row. Aligned at width 225 with nine buttons, the row is
    // 223 and 2 pixels are spare; acc starts at 4 and drops below zero at the third and seventh
    // visible button, which become one pixel wider. Unaligned navigators have no spare pixels,
    // since w was just set to the row.
    int acc = count / 2;
    int x = 0;
    const int curW = width();
    // This is the present height, not h. When the height changes, the buttons follow in the run
    // made by resizeEvent, after the widget has its new size.
    const int curH = height();
    for (TNavigateBtn i : allButtons) {
        TNavButton* b = buttons_[i];
        if (!b->Visible()) {
            // Just past the right edge, out of sight.
            b->SetBounds(curW, 0, btnWidth_, curH);
            continue;
        }
        int extra = 0;
        // The gap stands before First even when First is the leftmost visible button. A hidden
        // First never gets here, and then the row has no gap.
        if (i == nbFirst) x += 6;
        if (spare != 0) {
            acc -= spare;
            if (acc < 0) {
                acc += count;
                extra = 1;
            }
        }
        b->SetBounds(x, 0, btnWidth_ + extra, curH);
        x += btnWidth_ - 1 + extra;
    }
}

void TVEYNavigator::SetBounds(int left, int top, int width, int height) {
    int w = width;
    int h = height;
    LayoutButtons(w, h);
    ApplyBounds(left, top, w, h);
}

void TVEYNavigator::resizeEvent(QResizeEvent* event) {
    TCustomPanel::resizeEvent(event);
    int w = width();
    int h = height();
    LayoutButtons(w, h);
    // The comparison ends the recursion: ApplyBounds can bring another resize event, and the size
    // it set must come out of LayoutButtons unchanged.
    if (w != width() || h != height()) ApplyBounds(x(), y(), w, h);
}

void TVEYNavigator::Loaded() {
    TCustomPanel::Loaded();
    int w = width();
    int h = height();
    LayoutButtons(w, h);
    if (w != width() || h != height()) ApplyBounds(x(), y(), w, h);
    // The hints and button states are brought up to date here, after the stored properties have
    // been read.
    ApplyHints();
    UpdateButtons();
}

void TVEYNavigator::Notification(TComponent* component, TOperation operation) {
    TCustomPanel::Notification(component, operation);
    if (operation != TOperation::opRemove || !dataLink_ || !component) return;
    // The source may already have left the link on its way out; the
    // navigator must still drop it and show its buttons disabled.
    const TDataSource* current = dataLink_->DataSource();
    if ((current && component == static_cast<const TComponent*>(current)) || component == boundSource_)
        SetDataSource(nullptr);
}

TDataSource* TVEYNavigator::DataSource() const { return dataLink_ ? dataLink_->DataSource() : nullptr; }

void TVEYNavigator::SetDataSource(TDataSource* source) {
    dataLink_->SetDataSource(source);
    // A second record of the source, which Notification compares by address after the link has
    // already let go of it.
    boundSource_ = source;
    if (source) FreeNotification(source);
    if (!Loading()) UpdateButtons();
}

// Returns false for an unknown property, an unsuitable value type or an unknown button name.
// VisibleButtons is applied only after all its names were understood, so a bad name leaves the set
// as it was. The text form is split at commas with its brackets removed, and "[]" therefore hides
// every button.
bool TVEYNavigator::ReadProperty(const QString& name, const QVariant& value) {
    if (name.compare(QLatin1String("VisibleButtons"), Qt::CaseInsensitive) == 0) {
        QStringList names;
        if (value.typeId() == QMetaType::QStringList)
            names = value.toStringList();
        else if (value.typeId() == QMetaType::QVariantList)
            for (const QVariant& v : value.toList()) names << v.toString();
        else if (value.typeId() == QMetaType::QString)
            names = value.toString().remove(QLatin1Char('[')).remove(QLatin1Char(']')).split(QLatin1Char(','));
        else
            return false;
        const QMetaEnum bits = QMetaEnum::fromType<TNavButtonBits::Bits>();
        quint16 set = 0;
        for (QString n : names) {
            n = n.trimmed();
            if (n.isEmpty()) continue;
            bool ok = false;
            const int v = bits.keyToValue(n.toLatin1().constData(), &ok);
            if (!ok) return false;
            set = static_cast<quint16>(set | v);
        }
        SetVisibleButtons(TButtonSet::FromBits(set));
        return true;
    }
    if (name.compare(QLatin1String("Hints"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Hints.Strings"), Qt::CaseInsensitive) == 0) {
        SetHints(value.toStringList());
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- enabling rules

void TVEYNavigator::UpdatePositionButtons() {
    if (!dataLink_) return;
    const bool ea = Enabled() && dataLink_->Active();
    TDataSet* ds = dataLink_->DataSet();
    const bool upEnable = ea && ds && !ds->Bof();
    const bool dnEnable = ea && ds && !ds->Eof();
    buttons_[nbFirst]->SetEnabled(upEnable);
    buttons_[nbPrior]->SetEnabled(upEnable);
    buttons_[nbNext]->SetEnabled(dnEnable);
    buttons_[nbLast]->SetEnabled(dnEnable);
    // Delete is handled with the position because it depends on emptiness: Bof and Eof both true
    // is taken as no rows. On the first of several rows only Bof is true, so First and Prior are
    // off while Next, Last and Delete can be on.
    buttons_[nbDelete]->SetEnabled(ea && ds && ds->CanModify() && !(ds->Bof() && ds->Eof()));
}

void TVEYNavigator::UpdateEditButtons() {
    if (!dataLink_) return;
    const bool ea = Enabled() && dataLink_->Active();
    TDataSet* ds = dataLink_->DataSet();
    const bool eam = ea && ds && ds->CanModify();
    const bool editing = eam && dataLink_->Editing();
    buttons_[nbInsert]->SetEnabled(eam);
    // Edit and the pair Save and Cancel exclude each other, while Insert stays available during
    // editing.
    buttons_[nbEdit]->SetEnabled(eam && !dataLink_->Editing());
    buttons_[nbSave]->SetEnabled(editing);
    buttons_[nbCancel]->SetEnabled(editing);
    buttons_[nbRefresh]->SetEnabled(!isQuery(ds));
}

void TVEYNavigator::UpdateButtons() {
    if (!dataLink_) return;
    if (!(Enabled() && dataLink_->Active())) {
        for (TNavigateBtn i : allButtons) buttons_[i]->SetEnabled(false);
        return;
    }
    UpdatePositionButtons();
    UpdateEditButtons();
}

void TVEYNavigator::SetEnabled(bool on) {
    setEnabled(on);
    // If the parent is disabled, Qt sends no EnabledChange for this widget, so the flag is
    // compared here as well. If changeEvent has already handled the change, the two values agree
    // and nothing runs twice.
    if (Enabled() != ownEnabled_) {
        ownEnabled_ = Enabled();
        if (!Loading()) UpdateButtons();
    }
}

void TVEYNavigator::changeEvent(QEvent* event) {
    TCustomPanel::changeEvent(event);
    // Qt reports a change of the parent's enabled state here too; the rules
    // follow the navigator's own flag only.
    if (event->type() == QEvent::EnabledChange && Enabled() != ownEnabled_) {
        ownEnabled_ = Enabled();
        if (!Loading()) UpdateButtons();
    }
}

// ---------------------------------------------------------------- commands

void TVEYNavigator::ExecuteCommand(TNavigateBtn index) {
    TDataSource* source = DataSource();
    if (source && source->State() != dsInactive) {
        TDataSet* ds = source->DataSet();
        switch (index) {
        case nbInsert: ds->Insert(); break;
        case nbDelete:
            // Any answer but Cancel deletes. With confirmDelete_ off, the question is not shown at
            // all.
            if (!confirmDelete_ || MessageDlg(LoadStr(deleteQuestionId), mtConfirmation, mbOKCancel) != mrCancel)
                ds->Delete();
            break;
        case nbEdit: ds->Edit(); break;
        case nbSave: ds->Post(); break;
        case nbCancel: ds->Cancel(); break;
        case nbRefresh: ds->Refresh(); break;
        case nbFirst: ds->First(); break;
        case nbPrior: ds->Prior(); break;
        case nbNext: ds->Next(); break;
        case nbLast: ds->Last(); break;
        }
    }
    // OnClick comes after the command, and also when there was no active source or the user
    // refused the deletion. An exception from the data set skips it.
    if (!(ComponentState() & csDesigning) && OnClick) OnClick(this, index);
}

void TVEYNavigator::ButtonClick(TObject* sender) {
    if (auto* b = qobject_cast<TNavButton*>(sender)) ExecuteCommand(b->Index());
}

void TVEYNavigator::repaintButton(TNavigateBtn index) { buttons_[index]->update(); }

void TVEYNavigator::ButtonMouseDown(TObject* sender, TMouseButton, TShiftState, int, int) {
    auto* b = qobject_cast<TNavButton*>(sender);
    if (!b) return;
    const TNavigateBtn old = focusedButton_;
    // Set before setFocus, because focusInEvent repaints whichever button is the focused one at
    // that moment. It is remembered even when the navigator is no tab stop.
    focusedButton_ = b->Index();
    if (!TabStop()) return;
    if (!hasFocus() && isEnabled() && isVisible()) {
        // Taking the focus repaints the focused button.
        setFocus(Qt::MouseFocusReason);
    } else if (hasFocus() && old != focusedButton_) {
        repaintButton(old);
        repaintButton(focusedButton_);
    }
}

void TVEYNavigator::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    repaintButton(focusedButton_);
    OnEnter(this);
}

void TVEYNavigator::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The navigator no longer has the focus at this point, so the repaint removes the rectangle.
    repaintButton(focusedButton_);
    OnExit(this);
}

void TVEYNavigator::KeyDown(quint16& key, TShiftState) {
    switch (key) {
    case VK_RIGHT:
    case VK_LEFT: {
        // With Edit hidden, Right on Delete (1) passes 2 and stops at Save (3). Disabled buttons
        // can be reached as well, which is why the space bar tests Enabled before it clicks.
        int n = focusedButton_;
        // Only visibility counts here; the ends stop the search even when
        // they are hidden.
        if (key == VK_RIGHT) {
            do {
                if (n < nbLast) ++n;
            } while (n != nbLast && !buttons_[n]->Visible());
        } else {
            do {
                if (n > nbInsert) --n;
            } while (n != nbInsert && !buttons_[n]->Visible());
        }
        if (n != focusedButton_) {
            const TNavigateBtn old = focusedButton_;
            focusedButton_ = static_cast<TNavigateBtn>(n);
            repaintButton(old);
            repaintButton(focusedButton_);
        }
        break;
    }
    case VK_SPACE:
        if (buttons_[focusedButton_]->Enabled()) buttons_[focusedButton_]->Click();
        break;
    default: break;
    }
}

void TVEYNavigator::keyPressEvent(QKeyEvent* event) {
    quint16 key = 0;
    switch (event->key()) {
    case Qt::Key_Left: key = VK_LEFT; break;
    case Qt::Key_Right: key = VK_RIGHT; break;
    // Up and Down have no effect in KeyDown but are still accepted below, so they do not travel on
    // to the parent widget.
    case Qt::Key_Up: key = 0x26; break;
    case Qt::Key_Down: key = 0x28; break;
    case Qt::Key_Space: key = VK_SPACE; break;
    default:
        // Tab, Enter, Escape and the rest stay with the form.
        event->ignore();
        return;
    }
    event->accept();
    const TShiftState shift = ShiftStateOf(event->modifiers());
    // An exception must not leave a Qt event handler, so errors from a command started by the
    // space bar are reported here.
    try {
        KeyDown(key, shift);
    } catch (...) {
        HandleControlException();
    }
}

void TVEYNavigator::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's default handler treats the double click as another mouse press, so that press is dealt
    // with before OnDblClick runs.
    QWidget::mouseDoubleClickEvent(event);
    try {
        OnDblClick(this);
    } catch (...) {
        HandleControlException();
    }
}

}  // namespace vey
