/*
 * Implements one-line entry fields in which QLineEdit draws the text and moves the caret, while
 * the code here decides what an edit may change. Keys go first to the controller's command table;
 * typed, pasted and input-method text goes to insertTyped, deletions to editByCommand. Both build
 * a candidate, ask Acceptable and then BeginUserEdit, and only then set the text and call
 * UserEdited and OnChange, in that order. Text set by the program passes through Shape in
 * SetTextQuietly. The simple field filters by one picture character; the numeric one counts digit
 * positions and keeps a value too wide to show beside the text.
 */
#include "entry/ovcfields.h"

#include "forms/forms.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <limits>

namespace vey {

// A null QChar means refused, so callers must test for it before they append. Case masks that are
// not letters-only let other characters through: '!' turns 'b' into 'B' and leaves '7' alone,
// while 'A' refuses '7'.
QChar ApplyPictureChar(QChar mask, QChar c) {
    switch (mask.unicode()) {
    case '!': return c.toUpper();
    case 'L': return c.toLower();
    case 'a': return c.isLetter() ? c : QChar();
    case 'A': return c.isLetter() ? c.toUpper() : QChar();
    case 'l': return c.isLetter() ? c.toLower() : QChar();
    case '9': return c.isDigit() ? c : QChar();
    case '#':
        return (c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
                c == QLatin1Char('.'))
                   ? c
                   : QChar();
    // 'X' has no case of its own; it and any unknown mask character end here and accept
    // everything.
    default: return c;
    }
}

QString ApplyPictureMask(QChar mask, const QString& text, int maxLength) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const QChar k = ApplyPictureChar(mask, c);
        if (!k.isNull()) out += k;
        // The limit counts kept characters, not those read: mask 'A' with "a1bc" and a limit of 2
        // drops the '1' and gives "AB".
        if (maxLength > 0 && out.size() >= maxLength) break;
    }
    return out;
}

namespace {

// One control character rejects the whole text. That keeps Enter, Escape and Tab, whose key text
// is a control character, out of insertTyped; keys without text fail on the empty check.
bool isPrintable(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!c.isPrint()) return false;
    return true;
}

// Layout properties of the pack that have no meaning on this platform.
bool cosmeticProperty(const QString& name) {
    // Matched as prefixes without regard to case, so "Borders" also accepts any name that goes on
    // after it. A property that a class does handle must be tested before this list is asked, as
    // "EFColors." and "RangeLo" would swallow it.
    static const char* const prefixes[] = {"CaretIns.", "CaretOvr.", "EFColors.", "Borders", "Options",
                                           "ControlCharColor", "DecimalPlaces", "PadChar", "TextMargin",
                                           "ZeroDisplay", "ZeroDisplayValue", "Uninitialized", "Epoch",
                                           "AutoSize", "BorderStyle", "DataType", "Cursor", "IntlSupport",
                                           "LabelInfo.", "PasswordChar", "Tag", "RangeHi", "RangeLo"};
    for (const char* p : prefixes)
        if (name.startsWith(QLatin1String(p), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- TOvcBaseEntryField

TOvcBaseEntryField::TOvcBaseEntryField(TComponent* owner, QWidget* parent) : QLineEdit(parent), TComponent(owner) {
    RegisterEvent(QStringLiteral("OnChange"), &OnChange);
    RegisterEvent(QStringLiteral("OnEnter"), &OnEnter);
    RegisterEvent(QStringLiteral("OnExit"), &OnExit);
    RegisterEvent(QStringLiteral("OnClick"), &OnClick);
    RegisterEvent(QStringLiteral("OnDblClick"), &OnDblClick);
    RegisterEvent(QStringLiteral("OnMouseDown"), &OnMouseDown);
    RegisterEvent(QStringLiteral("OnMouseUp"), &OnMouseUp);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Dragging and dropping would let QLineEdit change the text without asking Acceptable or
    // BeginUserEdit.
    setDragEnabled(false);
    setAcceptDrops(false);
    UpdateColors();
    watchController();
}

TOvcBaseEntryField::~TOvcBaseEntryField() { disconnect(modeConnection_); }

// controller_ is a QPointer, so a controller that has been destroyed reads as null and the default
// one takes over.
TOvcController* TOvcBaseEntryField::Controller() const {
    return controller_ ? controller_.data() : TOvcController::DefaultController();
}

void TOvcBaseEntryField::SetController(TOvcController* controller) {
    controller_ = controller;
    watchController();
}

void TOvcBaseEntryField::watchController() {
    // The old connection goes first; otherwise a controller no longer in use would still repaint
    // the field. The repaint is needed because paintEvent draws a different caret in overwrite
    // mode.
    disconnect(modeConnection_);
    modeConnection_ = connect(Controller(), &TOvcController::insertModeChanged, this, [this] { update(); });
}

void TOvcBaseEntryField::SetReadOnly(bool on) {
    readOnly_ = on;
    setReadOnly(on);
}

bool TOvcBaseEntryField::TabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }
// Without a tab stop the field still takes the focus from a click. moveFocus tests the same
// Qt::TabFocus bit, so the field is then skipped there too.
void TOvcBaseEntryField::SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

void TOvcBaseEntryField::SetColor(const QColor& color) {
    color_ = color;
    UpdateColors();
}
void TOvcBaseEntryField::SetFontColor(const QColor& color) {
    fontColor_ = color;
    UpdateColors();
}
void TOvcBaseEntryField::SetErrorColor(const QColor& color) {
    errorColor_ = color;
    UpdateColors();
}
void TOvcBaseEntryField::SetErrorTextColor(const QColor& color) {
    errorTextColor_ = color;
    UpdateColors();
}

void TOvcBaseEntryField::SetInError(bool on) {
    // The numeric field reports its state after each edit, so an unchanged state returns before
    // the palette is rebuilt.
    if (on == inError_) return;
    inError_ = on;
    UpdateColors();
}

void TOvcBaseEntryField::UpdateColors() {
    QPalette pal = palette();
    const QColor back = inError_ ? errorColor_ : color_;
    const QColor fore = inError_ ? errorTextColor_ : fontColor_;
    // All three groups get the same colours, so a field that is disabled or in an inactive window
    // looks no different.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Base, back);
        pal.setColor(g, QPalette::Window, back);
        pal.setColor(g, QPalette::Text, fore);
    }
    setPalette(pal);
}

void TOvcBaseEntryField::SetTextQuietly(const QString& text) {
    const bool was = quiet_;
    quiet_ = true;
    // Shape is virtual: the simple field filters and cuts the text here, while the numeric field
    // turns a text it cannot accept into an empty one.
    setText(Shape(text));
    quiet_ = was;
}

bool TOvcBaseEntryField::ReadProperty(const QString& name, const QVariant& value) {
    QColor c;
    if (name.compare(QLatin1String("Font.Color"), Qt::CaseInsensitive) == 0) {
        if (!ColorFromValue(value, &c)) return false;
        SetFontColor(c);
        return true;
    }
    // The error colours must be tested before cosmeticProperty, which accepts the whole
    // "EFColors." group. A value that is no colour still counts as read and leaves the colour as
    // it was, unlike Font.Color, which reports failure.
    if (name.compare(QLatin1String("EFColors.Error.BackColor"), Qt::CaseInsensitive) == 0) {
        if (ColorFromValue(value, &c)) SetErrorColor(c);
        return true;
    }
    if (name.compare(QLatin1String("EFColors.Error.TextColor"), Qt::CaseInsensitive) == 0) {
        if (ColorFromValue(value, &c)) SetErrorTextColor(c);
        return true;
    }
    return cosmeticProperty(name);
}

// Puts typed or pasted text at the caret or over the selection. The insert is taken whole or not
// at all: characters the mask refuses are dropped first, but if the result is then too long or not
// acceptable, nothing changes.
void TOvcBaseEntryField::insertTyped(const QString& typed) {
    const QString shaped = ShapeTyped(typed);
    if (shaped.isEmpty()) return;
    QString candidate = text();
    int start = cursorPosition();
    int length = 0;
    if (hasSelectedText()) {
        start = selectionStart();
        length = static_cast<int>(selectedText().size());
    } else if (!Controller()->InsertMode() && start < candidate.size()) {
        // Overwrite mode replaces as many characters as come in, up to the end of the text. With
        // "ABCDE" and the caret at 3, pasting "XYZ" replaces min(3, 2) = 2 characters and gives
        // "ABCXYZ"; at the end nothing is replaced and the text grows.
        length = std::min<int>(static_cast<int>(shaped.size()), static_cast<int>(candidate.size()) - start);
    }
    candidate.replace(start, length, shaped);
    if (maxLength() > 0 && candidate.size() > maxLength()) return;
    if (!Acceptable(candidate)) return;
    // Asked only after the checks, so a refused character does not put a data set into edit state.
    if (!BeginUserEdit()) return;
    // The data set may have shown its record again while it went into edit
    // state; the edit applies to what is shown now.
    QString now = text();
    // The text may have become shorter, so start and length are cut to fit it, and the new result
    // must pass both checks again.
    if (start > now.size()) start = static_cast<int>(now.size());
    length = std::min<int>(length, static_cast<int>(now.size()) - start);
    now.replace(start, length, shaped);
    if (!Acceptable(now) || (maxLength() > 0 && now.size() > maxLength())) return;
    const bool was = quiet_;
    quiet_ = true;
    setText(now);
    // setText leaves the caret at the end, so it is put back just behind the inserted text.
    setCursorPosition(start + static_cast<int>(shaped.size()));
    quiet_ = was;
    // UserEdited comes before OnChange so that a handler already sees the subclass's state, such
    // as the numeric field's range check, brought up to date.
    UserEdited();
    OnChange(this);
}

// Carries out the deleting commands by reducing each to a range from..to of the text, with to
// exclusive. Other commands return without effect.
void TOvcBaseEntryField::editByCommand(TOvcCommand command) {
    // What the command would leave, worked out on the text as it is.
    QString candidate = text();
    int pos = cursorPosition();
    int from = pos, to = pos;
    // A selection is what gets deleted, whichever delete command came in; only ccDelLine ignores
    // it and takes the whole text.
    if (hasSelectedText() && command != ccDelLine) {
        from = selectionStart();
        to = from + static_cast<int>(selectedText().size());
    } else {
        switch (command) {
        case ccBack: from = std::max(0, pos - 1); break;
        case ccDel: to = std::min<int>(static_cast<int>(candidate.size()), pos + 1); break;
        case ccDelWordLeft: {
            // Skips the blanks before the caret, then the word before them. In "foo bar  " with
            // the caret at the end, p goes from 9 to 7 and then to 4, which leaves "foo ".
            int p = pos;
            while (p > 0 && candidate.at(p - 1).isSpace()) --p;
            while (p > 0 && !candidate.at(p - 1).isSpace()) --p;
            from = p;
            break;
        }
        case ccDelWordRight: {
            // The other way round: first the rest of the word, then the blanks behind it, so the
            // next word moves up to the caret. In "foo bar" from 0, p stops at 4 and leaves "bar".
            int p = pos;
            const int n = static_cast<int>(candidate.size());
            while (p < n && !candidate.at(p).isSpace()) ++p;
            while (p < n && candidate.at(p).isSpace()) ++p;
            to = p;
            break;
        }
        case ccDelLine: from = 0, to = static_cast<int>(candidate.size()); break;
        default: return;
        }
    }
    // Nothing to delete, as with ccBack at the start or ccDel at the end; returning here avoids an
    // edit state and an OnChange for no change.
    if (from == to) return;
    candidate.remove(from, to - from);
    if (!Acceptable(candidate) || !BeginUserEdit()) return;
    const bool was = quiet_;
    quiet_ = true;
    // Read again because BeginUserEdit may have refreshed the text; both ends are cut to its
    // present length.
    QString now = text();
    from = std::min<int>(from, static_cast<int>(now.size()));
    to = std::min<int>(to, static_cast<int>(now.size()));
    now.remove(from, to - from);
    setText(now);
    setCursorPosition(from);
    quiet_ = was;
    UserEdited();
    OnChange(this);
}

void TOvcBaseEntryField::moveFocus(bool next) {
    QWidget* w = this;
    // The next field in the window's tab chain that takes the Tab key.
    do {
        // The focus chain is a ring, so the walk ends at this field when no other one qualifies,
        // and the focus then stays where it is.
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w && w != this &&
             (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || w->window() != window()));
    if (w && w != this) w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TOvcBaseEntryField::DoCommand(TOvcCommand command) {
    switch (command) {
    case ccNone: break;
    case ccLeft: cursorBackward(false); break;
    case ccRight: cursorForward(false); break;
    case ccWordLeft: cursorWordBackward(false); break;
    case ccWordRight: cursorWordForward(false); break;
    case ccHome: home(false); break;
    case ccEnd: end(false); break;
    case ccBack:
    case ccDel:
    case ccDelWordLeft:
    case ccDelWordRight:
    case ccDelLine:
        // ReadOnly() is virtual and is tested here because DoCommand is public and can be called
        // without a key press.
        if (!ReadOnly()) editByCommand(command);
        break;
    case ccIns: Controller()->SetInsertMode(!Controller()->InsertMode()); break;
    case ccRestore:
        // Goes back to the text held when the focus came in. An unchanged text is left alone, so
        // it starts no edit and raises no OnChange.
        if (!ReadOnly() && text() != enterText_ && BeginUserEdit()) {
            const bool was = quiet_;
            quiet_ = true;
            setText(enterText_);
            quiet_ = was;
            UserEdited();
            OnChange(this);
        }
        break;
    case ccNextField: moveFocus(true); break;
    case ccPrevField: moveFocus(false); break;
    }
}

void TOvcBaseEntryField::keyPressEvent(QKeyEvent* event) {
    try {
        // The command table is asked before anything else, so a key bound to a command is never
        // typed as text. Exceptions are caught in this handler, as in the other event handlers,
        // because Qt does not support them passing through its event loop.
        const TOvcCommand command = Controller()->EntryCommands().Translate(event);
        if (command != ccNone) {
            // Shift with a move extends the selection as on any line edit.
            const bool shift = event->modifiers() & Qt::ShiftModifier;
            if (shift && (command == ccLeft || command == ccRight || command == ccHome || command == ccEnd ||
                          command == ccWordLeft || command == ccWordRight)) {
                QLineEdit::keyPressEvent(event);
                return;
            }
            DoCommand(command);
            event->accept();
            return;
        }
        // Shift is left out of the test, since it belongs to typing capitals; Ctrl or Alt makes
        // the key a shortcut and not text.
        const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (mods == Qt::NoModifier && isPrintable(event->text())) {
            if (!ReadOnly()) insertTyped(event->text());
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            // Line breaks are removed since the field has one line: "ab", a break and "cd" go in
            // as "abcd".
            if (!ReadOnly()) insertTyped(QApplication::clipboard()->text().remove(QLatin1Char('\n')).remove(QLatin1Char('\r')));
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            if (!ReadOnly() && hasSelectedText()) {
                QApplication::clipboard()->setText(selectedText());
                // With a selection ccDel removes exactly that selection, so a cut takes the same
                // checks as a deletion.
                editByCommand(ccDel);
            }
            event->accept();
            return;
        }
        // Swallowed, because QLineEdit's own undo would change the text without Acceptable and
        // BeginUserEdit. ccRestore is the way back.
        if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
            event->accept();
            return;
        }
        // Keys that change text go through the commands above; what is left
        // (moves, selection, copy, Enter, Escape) keeps Qt's handling, which
        // passes Enter and Escape on to the window.
        const QString before = text();
        const bool was = quiet_;
        quiet_ = true;
        QLineEdit::keyPressEvent(event);
        quiet_ = was;
        if (text() != before) {
            // A key of Qt's that edited after all: keep it only when allowed.
            const QString after = text();
            quiet_ = true;
            setText(before);
            quiet_ = was;
            if (!ReadOnly() && Acceptable(after) && BeginUserEdit()) {
                quiet_ = true;
                setText(Shape(after));
                quiet_ = was;
                UserEdited();
                OnChange(this);
            }
        }
    } catch (...) {
        HandleControlException();
    }
}

void TOvcBaseEntryField::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) {
        try {
            // Committed input-method text takes the same path as typed keys, so the mask and the
            // edit state apply to it as well. An event without a commit, such as text still being
            // composed, goes to QLineEdit.
            if (!ReadOnly()) insertTyped(event->commitString());
        } catch (...) {
            HandleControlException();
        }
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TOvcBaseEntryField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!focus_.Enter(event)) return;
    // Taken before OnEnter runs, so a text that the handler sets is not what ccRestore goes back
    // to.
    enterText_ = text();
    try {
        OnEnter(this);
    } catch (...) {
        HandleControlException();
    }
}

void TOvcBaseEntryField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!focus_.Exit(event)) return;
    try {
        OnExit(this);
    } catch (...) {
        HandleControlException();
    }
}

void TOvcBaseEntryField::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    const bool known = MouseButtonOf(event->button(), &button);
    // The press of the left button first moves the caret, as the handler may
    // want to know where it stands. Other buttons leave the focus where it
    // is, so a right-click search does not first leave a locate field.
    if (event->button() == Qt::LeftButton) QLineEdit::mousePressEvent(event);
    // Remembered before the unknown-button return, so that mouseReleaseEvent does not take a
    // release for a click after some other button was pressed.
    pressedLeft_ = event->button() == Qt::LeftButton;
    if (!known) return;
    try {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, button, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
    } catch (...) {
        HandleControlException();
    }
}

void TOvcBaseEntryField::mouseReleaseEvent(QMouseEvent* event) {
    // A handler may destroy the field. The guard then reads null, and neither OnClick nor
    // pressedLeft_ is touched.
    QPointer<TOvcBaseEntryField> guard(this);
    if (event->button() == Qt::LeftButton) QLineEdit::mouseReleaseEvent(event);
    TMouseButton button;
    if (!MouseButtonOf(event->button(), &button)) return;
    try {
        const QPoint p = event->position().toPoint();
        OnMouseUp(this, button, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
        // A click needs the left button pressed on the field and released inside it; dragging out
        // before the release gives OnMouseUp alone.
        if (guard && button == mbLeft && pressedLeft_ && rect().contains(p)) OnClick(this);
    } catch (...) {
        HandleControlException();
    }
    if (guard) pressedLeft_ = false;
}

void TOvcBaseEntryField::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    try {
        OnDblClick(this);
    } catch (...) {
        HandleControlException();
    }
}

void TOvcBaseEntryField::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void TOvcBaseEntryField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus() || ReadOnly() || Controller()->InsertMode() || hasSelectedText()) return;
    // Overwrite mode: a block over the character that typing replaces.
    const QRect caret = cursorRect();
    const int pos = cursorPosition();
    const QString t = displayText();
    // At the end of the text there is no character to cover, so the block gets an average width.
    const int w = pos < t.size() ? fontMetrics().horizontalAdvance(t.at(pos)) : fontMetrics().averageCharWidth();
    QPainter p(this);
    // XOR with white inverts what is already painted, so the covered character stays readable:
    // black on white shows as white on black.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(QRect(caret.center().x(), caret.top(), std::max(w, 2), caret.height()), Qt::white);
}

// ---------------------------------------------------------------- TOvcSimpleField

TOvcSimpleField::TOvcSimpleField(TComponent* owner, QWidget* parent) : TOvcBaseEntryField(owner, parent) {
    // QLineEdit's own limit is far larger, and insertTyped reads that limit through maxLength(),
    // so it has to match maxLength_ from the start.
    QLineEdit::setMaxLength(maxLength_);
}

void TOvcSimpleField::SetPictureMask(const QString& mask) {
    mask_ = mask.isEmpty() ? QLatin1Char('X') : mask.at(0);
    // The present text is shaped again under the new mask: "ab1" becomes "AB" when the mask
    // changes to 'A'.
    SetTextQuietly(text());
}

void TOvcSimpleField::SetMaxLength(int n) {
    maxLength_ = n <= 0 ? 255 : n;
    QLineEdit::setMaxLength(maxLength_);
    SetTextQuietly(text());
}

void TOvcSimpleField::SetAsString(const QString& text) { SetTextQuietly(text); }

QString TOvcSimpleField::Shape(const QString& text) const { return ApplyPictureMask(mask_, text, maxLength_); }

// No limit is passed here, so a paste that is too long reaches insertTyped uncut and is refused
// there, not shortened.
QString TOvcSimpleField::ShapeTyped(const QString& typed) const { return ApplyPictureMask(mask_, typed, 0); }

bool TOvcSimpleField::Acceptable(const QString& candidate) const { return candidate.size() <= maxLength_; }

// ---------------------------------------------------------------- TOvcNumericField

TOvcNumericField::TOvcNumericField(TComponent* owner, QWidget* parent)
    : TOvcBaseEntryField(owner, parent),
      rangeLo_(-std::numeric_limits<double>::infinity()),
      rangeHi_(std::numeric_limits<double>::infinity()) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Derives the digit counts and the length limit from the default mask. The text is still
    // empty, so the field starts blank and not at 0.
    SetPictureMask(mask_);
}

// Counts the digit positions on each side of the point: "####.##" gives 4 and 2, and a length
// limit of 8, enough for "-1234.56".
void TOvcNumericField::SetPictureMask(const QString& mask) {
    mask_ = mask;
    intDigits_ = 0;
    decimals_ = 0;
    bool afterPoint = false;
    for (QChar c : mask) {
        if (c == QLatin1Char('.')) afterPoint = true;
        else if (c == QLatin1Char('#') || c == QLatin1Char('9')) ++(afterPoint ? decimals_ : intDigits_);
    }
    // A picture without digit positions still gets one, so that a number can be entered.
    if (intDigits_ + decimals_ == 0) intDigits_ = 1;
    // Digits, the sign and the point.
    QLineEdit::setMaxLength(intDigits_ + decimals_ + 2);
    // The value is shown again in the new picture, which may lose decimals for good: "1.25" under
    // "##" becomes "1", and AsFloat then reads 1. A value hidden by stars comes from
    // overflowValue_ and can appear once the picture is wide enough.
    if (overflow_) SetAsFloat(overflowValue_);
    else if (!text().isEmpty()) SetAsFloat(AsFloat());
}

// Accepts unfinished numbers too, such as "", "-" or "12.", since they occur while typing. Under
// "####.##", "-12.3" passes, while "12.345" fails with three decimals and "1-2" fails because the
// sign is not first.
bool TOvcNumericField::Acceptable(const QString& candidate) const {
    int digitsBefore = 0, digitsAfter = 0;
    bool point = false;
    for (int i = 0; i < candidate.size(); ++i) {
        const QChar c = candidate.at(i);
        if (c == QLatin1Char('-')) {
            if (i != 0) return false;
        } else if (c == QLatin1Char('.')) {
            if (point || decimals_ == 0) return false;
            point = true;
        } else if (c.isDigit()) {
            ++(point ? digitsAfter : digitsBefore);
        } else {
            return false;
        }
    }
    return digitsBefore <= intDigits_ && digitsAfter <= decimals_;
}

QString TOvcNumericField::Shape(const QString& text) const { return Acceptable(text) ? text : QString(); }

// Returns an empty text when the value does not fit or is not finite; SetAsFloat takes that as
// overflow.
QString TOvcNumericField::format(double value) const {
    if (!std::isfinite(value)) return QString();
    const QString s = QString::number(value, 'f', decimals_);
    QString digits = s;
    digits.remove(QLatin1Char('-'));
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const qsizetype before = point < 0 ? digits.size() : point;
    // Counted after rounding: 999.96 under "###.#" becomes "1000.0", whose four digits exceed
    // three.
    if (before > intDigits_) return QString();
    // "-0" of a small negative value rounded away.
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).toDouble() == 0.0) return s.mid(1);
    return s;
}

double TOvcNumericField::AsFloat() const {
    // The stars are no number, so the value set by the program is returned. Text that does not
    // parse, such as "" or "-", reads as 0.
    if (overflow_) return overflowValue_;
    bool ok = false;
    const double v = text().toDouble(&ok);
    return ok ? v : 0.0;
}

void TOvcNumericField::SetAsFloat(double value) {
    const QString s = format(value);
    overflow_ = s.isEmpty();
    overflowValue_ = value;
    // The picture cannot show it: stars in every position.
    if (overflow_) QLineEdit::setText(QString(intDigits_ + decimals_ + (decimals_ ? 1 : 0), QLatin1Char('*')));
    else SetTextQuietly(s);
    checkRange();
}

void TOvcNumericField::SetRangeLo(double v) {
    rangeLo_ = v;
    checkRange();
}

void TOvcNumericField::SetRangeHi(double v) {
    rangeHi_ = v;
    checkRange();
}

void TOvcNumericField::checkRange() {
    const double v = AsFloat();
    // Both bounds belong to the range. A value outside is only coloured, not changed or refused.
    SetInError(v < rangeLo_ || v > rangeHi_);
}

void TOvcNumericField::UserEdited() {
    // Cleared before the check; otherwise AsFloat would still return the old hidden value and not
    // what was just typed.
    overflow_ = false;
    checkRange();
}

void TOvcNumericField::focusInEvent(QFocusEvent* event) {
    TOvcBaseEntryField::focusInEvent(event);
    // Typing replaces the stars of a value the picture cannot show.
    if (overflow_) selectAll();
}

void TOvcNumericField::focusOutEvent(QFocusEvent* event) {
    // A lone sign or point reads as nothing.
    if (!overflow_ && (text() == QLatin1String("-") || text() == QLatin1String(".") || text() == QLatin1String("-.")))
        SetTextQuietly(QString());
    // Called after the clean-up, so an OnExit handler finds the blank text.
    TOvcBaseEntryField::focusOutEvent(event);
}

bool TOvcNumericField::ReadProperty(const QString& name, const QVariant& value) {
    // Tested before the base is asked, whose cosmetic list also contains both names and would
    // accept them without setting a bound.
    const bool lo = name.compare(QLatin1String("RangeLo"), Qt::CaseInsensitive) == 0;
    const bool hi = name.compare(QLatin1String("RangeHi"), Qt::CaseInsensitive) == 0;
    if (lo || hi) {
        const QString t = value.toString().trimmed();
        bool ok = false;
        double v = t.toDouble(&ok);
        // Extended reals beyond a double's range bound nothing here.
        if (!ok || !std::isfinite(v))
            v = t.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
        if (lo) SetRangeLo(v);
        else SetRangeHi(v);
        return true;
    }
    return TOvcBaseEntryField::ReadProperty(name, value);
}

VEY_REGISTER_COMPONENT(TOvcSimpleField);
VEY_REGISTER_COMPONENT(TOvcNumericField);

}  // namespace vey
