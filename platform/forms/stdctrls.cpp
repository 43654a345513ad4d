/*
 * Gives Qt's label, buttons, edits, combo box and picture label the properties and events of form
 * components. Setters keep the component's own values and pass them on to Qt, and Qt's signals are
 * turned into OnClick and OnChange. Buttons marked default or cancel put one DialogKeys watcher on
 * their window, which turns Enter and Escape into a Click. A click sets the form's modal result
 * before OnClick runs, and a bitmap button of the close kind closes the form last.
 */
#include "forms/stdctrls.h"

#include "forms/forms.h"
#include "win/resources.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <QValidator>

namespace vey {

// LoadBitmap is asked first. Only a name with a slash or a leading colon is then tried as a file
// or Qt resource path, so a bare name that is not found gives a null pixmap and not a file from
// the current directory.
QPixmap LoadPicture(const QString& name) {
    if (name.isEmpty()) return {};
    QPixmap p = LoadBitmap(name);
    if (p.isNull() && (name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char(':')))) p = QPixmap(name);
    return p;
}

namespace {

void setTabStop(QWidget* w, bool on) {
    // Not a tab stop still takes the focus by a click, as on the platform.
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

bool tabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

// Enter and Escape of one window: the window's default and cancel buttons.
// It watches the window's key presses that its controls leave alone (a
// focused button takes Enter itself, an edit box passes it on).
class DialogKeys : public QObject {
public:
    explicit DialogKeys(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    // One watcher per window serves all its buttons. The search uses dynamic_cast because the
    // class has no Q_OBJECT for qobject_cast to work with. The window is the watcher's parent and
    // frees it.
    static void ensure(QWidget* window) {
        if (!window) return;
        for (QObject* c : window->children())
            if (dynamic_cast<DialogKeys*>(c)) return;
        new DialogKeys(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out;
        // Shift+Enter is left to the window.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) return false;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if (!enter && !escape) return false;
        TButton* target = nullptr;
        // findChildren also finds buttons in windows owned by this one, hence the test of
        // window(). Hidden and disabled buttons are passed over, so a later match can take the
        // key. With no match the event goes on to the window's own handling.
        for (TButton* b : window_->findChildren<TButton*>()) {
            if (b->window() != window_ || !b->isVisibleTo(window_) || !b->isEnabled()) continue;
            if ((enter && b->Default()) || (escape && b->Cancel())) {
                target = b;
                break;
            }
        }
        if (!target) return false;
        target->Click();
        return true;
    }

private:
    QWidget* window_;
};

// Validating rewrites the text in place, and QLineEdit takes over the changed string: typing "a"
// under ecUpperCase puts in "A". Nothing is refused.
class CaseValidator : public QValidator {
public:
    CaseValidator(TEdit::TEditCharCase c, QObject* parent) : QValidator(parent), case_(c) {}
    State validate(QString& input, int&) const override {
        input = case_ == TEdit::ecUpperCase ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    TEdit::TEditCharCase case_;
};

}  // namespace

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(TComponent* owner, QWidget* parent) : QLabel(parent), TComponent(owner) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    adjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Qt::Alignment h = Qt::AlignLeft;
    if (alignment == taRightJustify) h = Qt::AlignRight;
    if (alignment == taCenter) h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignTop);
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    adjustBounds();
}

void TLabel::SetWordWrap(bool on) {
    setWordWrap(on);
    adjustBounds();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    if (on) setAutoFillBackground(false);
}

// The colour is stored even while the label is transparent; it is just not painted.
void TLabel::SetColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(!transparent_);
}

QColor TLabel::Color() const { return palette().color(QPalette::Window); }

void TLabel::SetFontColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

QColor TLabel::FontColor() const { return palette().color(QPalette::WindowText); }

// Qt rejects a point size of zero or less, so 0 and -3 both become 1.
void TLabel::SetFontSize(int points) {
    QFont f = font();
    f.setPointSize(points > 0 ? points : 1);
    setFont(f);
    adjustBounds();
}

void TLabel::Loaded() {
    TComponent::Loaded();
    adjustBounds();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) adjustBounds();
    // A colour from the layout makes the label opaque, as SetColor does.
    if (event->type() == QEvent::PaletteChange && transparent_) setAutoFillBackground(false);
}

// A wrapped label keeps its width and takes only its height from the text: one 120 wide stays 120
// wide. An unwrapped one takes both from its size hint. adjusting_ stops a nested call.
void TLabel::adjustBounds() {
    // While the layout is read the size waits for all properties.
    if (!autoSize_ || adjusting_ || Loading()) return;
    adjusting_ = true;
    if (wordWrap()) {
        const int w = width() > 0 ? width() : sizeHint().width();
        resize(w, heightForWidth(w));
    } else {
        resize(sizeHint());
    }
    adjusting_ = false;
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TComponent* owner, QWidget* parent) : QPushButton(parent), TComponent(owner) {
    RegisterEvent(QStringLiteral("OnClick"), &OnClick);
    // A focused button takes Enter itself.
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { clicked_(); });
    watchWindow();
}

void TButton::SetCaption(const QString& caption) { setText(caption); }

void TButton::SetDefault(bool on) {
    default_ = on;
    setDefault(on);
    watchWindow();
}

void TButton::SetCancel(bool on) {
    cancel_ = on;
    watchWindow();
}

bool TButton::TabStop() const { return tabStop(this); }
void TButton::SetTabStop(bool on) { setTabStop(this, on); }

void TButton::Click() { click(); }

// The modal result is on the form before OnClick runs, so a handler can still replace it. Setting
// it may lead to the button being freed, which is why self is tested first. In a window that is
// not a TForm only OnClick runs.
void TButton::clicked_() {
    QPointer<TButton> self(this);
    if (modalResult_ != mrNone)
        if (auto* form = dynamic_cast<TForm*>(window())) form->SetModalResult(modalResult_);
    if (self) OnClick(this);
}

void TButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::ParentChange) watchWindow();
}

// A button without a parent is its own window and gets no watcher until ParentChange brings it
// here again. Clearing Default or Cancel leaves the watcher in place; it asks the buttons anew at
// each key press.
void TButton::watchWindow() {
    if (!default_ && !cancel_) return;
    QWidget* w = window();
    if (w && w != this) DialogKeys::ensure(w);
}

// ---------------------------------------------------------------- TBitBtn

namespace {

struct KindInfo {
    QStyle::StandardPixmap icon;
    const char* caption;
    int modalResult;
};

// Help and Close carry no modal result: Close closes the form in TBitBtn::clicked_ instead.
// bkCustom ends at the last line, with no caption.
KindInfo kindInfo(TBitBtn::TBitBtnKind kind) {
    switch (kind) {
    case TBitBtn::bkOK: return {QStyle::SP_DialogOkButton, "OK", mrOk};
    case TBitBtn::bkCancel: return {QStyle::SP_DialogCancelButton, "Cancel", mrCancel};
    case TBitBtn::bkHelp: return {QStyle::SP_DialogHelpButton, "&Help", mrNone};
    case TBitBtn::bkYes: return {QStyle::SP_DialogYesButton, "&Yes", mrYes};
    case TBitBtn::bkNo: return {QStyle::SP_DialogNoButton, "&No", mrNo};
    case TBitBtn::bkClose: return {QStyle::SP_DialogCloseButton, "&Close", mrNone};
    case TBitBtn::bkAbort: return {QStyle::SP_DialogAbortButton, "Abort", mrAbort};
    case TBitBtn::bkRetry: return {QStyle::SP_DialogRetryButton, "&Retry", mrRetry};
    case TBitBtn::bkIgnore: return {QStyle::SP_DialogIgnoreButton, "&Ignore", mrIgnore};
    case TBitBtn::bkAll: return {QStyle::SP_DialogYesToAllButton, "&All", 8};
    case TBitBtn::bkCustom: break;
    }
    return {QStyle::SP_CustomBase, "", mrNone};
}

constexpr int kGlyphSize = 18;

}  // namespace

TBitBtn::TBitBtn(TComponent* owner, QWidget* parent) : TButton(owner, parent) {}

// A glyph set by name and a non-empty caption are kept. A pixmap from SetGlyphPixmap has no name,
// so the standard icon replaces it. bkCustom changes nothing but the kind.
void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == bkCustom) return;
    const KindInfo info = kindInfo(kind);
    SetModalResult(info.modalResult);
    if (kind == bkOK) SetDefault(true);
    if (kind == bkCancel) SetCancel(true);
    if (glyphName_.isEmpty()) {
        QPixmap p = style()->standardIcon(info.icon, nullptr, this).pixmap(kGlyphSize, kGlyphSize);
        if (p.isNull()) {
            // A style without the picture of this kind: a plain mark.
            p = QPixmap(kGlyphSize, kGlyphSize);
            p.fill(Qt::transparent);
        }
        glyph_ = p;
        // A standard icon is a single picture, so an earlier strip count must not cut it.
        numGlyphs_ = 1;
    }
    if (text().isEmpty()) setText(QString::fromLatin1(info.caption));
    updateGeometry();
    update();
}

void TBitBtn::SetGlyph(const QString& name) {
    glyphName_ = name;
    glyph_ = LoadPicture(name);
    update();
}

void TBitBtn::SetGlyphPixmap(const QPixmap& pixmap) {
    glyphName_.clear();
    glyph_ = pixmap;
    update();
}

// Held between 1 and 4, so 0 gives 1 and 9 gives 4; currentGlyph and sizeHint divide by this
// number.
void TBitBtn::SetNumGlyphs(int n) {
    numGlyphs_ = n < 1 ? 1 : (n > 4 ? 4 : n);
    update();
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    layout_ = layout;
    update();
}

void TBitBtn::SetSpacing(int spacing) {
    spacing_ = spacing;
    update();
}

// The modal result and OnClick come first. Either may free the button, so window() is asked only
// if self is still set.
void TBitBtn::clicked_() {
    QPointer<TBitBtn> self(this);
    TButton::clicked_();
    if (self && kind_ == bkClose)
        if (auto* form = dynamic_cast<TForm*>(window())) form->Close();
}

// Several glyphs lie side by side in one pixmap. A 64 by 16 strip of 4 has cells 16 wide; an
// enabled button shows x 0 to 15, a disabled one x 16 to 31, and the later cells are not used. A
// single picture is greyed by QIcon instead.
QPixmap TBitBtn::currentGlyph() const {
    if (glyph_.isNull()) return {};
    const int cell = glyph_.width() / numGlyphs_;
    if (numGlyphs_ == 1) {
        if (isEnabled()) return glyph_;
        QIcon icon(glyph_);
        return icon.pixmap(glyph_.size(), devicePixelRatio(), QIcon::Disabled);
    }
    const int index = isEnabled() ? 0 : 1;
    return glyph_.copy(cell * index, 0, cell, glyph_.height());
}

// The glyph is drawn by paintEvent and not set as Qt's icon, so the base hint lacks it. A cell 16
// wide with a spacing of 4 adds 20.
QSize TBitBtn::sizeHint() const {
    const QSize base = QPushButton::sizeHint();
    if (glyph_.isNull()) return base;
    const int cell = glyph_.width() / numGlyphs_;
    return base + QSize(cell + spacing_, 0);
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The style draws the frame; the picture and the caption are placed here.
    const QString caption = opt.text;
    opt.text.clear();
    opt.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);

    const QPixmap g = currentGlyph();
    const QSize gs = g.isNull() ? QSize(0, 0) : g.size() / g.devicePixelRatio();
    const QFontMetrics fm(font());
    QString shown = caption;
    const QSize ts = caption.isEmpty() ? QSize(0, 0) : fm.size(Qt::TextShowMnemonic, caption);
    // Spacing counts only between a picture and a caption, so either one alone is centred.
    const int gap = (!g.isNull() && !caption.isEmpty()) ? spacing_ : 0;
    const bool vertical = layout_ == blGlyphTop || layout_ == blGlyphBottom;
    const int totalW = vertical ? std::max(gs.width(), ts.width()) : gs.width() + gap + ts.width();
    const int totalH = vertical ? gs.height() + gap + ts.height() : std::max(gs.height(), ts.height());
    QRect area = rect();
    if (isDown()) area.translate(1, 1);
    // Picture and caption are centred as one block. On a 100 by 30 button a 16 by 16 glyph, a gap
    // of 4 and a 40 by 14 caption make 60 by 16, so x0 is 20 and y0 is 7; with blGlyphLeft the
    // glyph goes to (20, 7) and the caption to (40, 8).
    const int x0 = area.x() + (area.width() - totalW) / 2;
    const int y0 = area.y() + (area.height() - totalH) / 2;
    QPoint gp, tp;
    switch (layout_) {
    case blGlyphLeft:
        gp = QPoint(x0, y0 + (totalH - gs.height()) / 2);
        tp = QPoint(x0 + gs.width() + gap, y0 + (totalH - ts.height()) / 2);
        break;
    case blGlyphRight:
        tp = QPoint(x0, y0 + (totalH - ts.height()) / 2);
        gp = QPoint(x0 + ts.width() + gap, y0 + (totalH - gs.height()) / 2);
        break;
    case blGlyphTop:
        gp = QPoint(x0 + (totalW - gs.width()) / 2, y0);
        tp = QPoint(x0 + (totalW - ts.width()) / 2, y0 + gs.height() + gap);
        break;
    case blGlyphBottom:
        tp = QPoint(x0 + (totalW - ts.width()) / 2, y0);
        gp = QPoint(x0 + (totalW - gs.width()) / 2, y0 + ts.height() + gap);
        break;
    }
    if (!g.isNull()) p.drawPixmap(gp, g);
    if (!caption.isEmpty()) {
        p.setFont(font());
        style()->drawItemText(&p, QRect(tp, ts), Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), shown,
                              QPalette::ButtonText);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
    }
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(TComponent* owner, QWidget* parent) : QLineEdit(parent), TComponent(owner) {
    RegisterEvent(QStringLiteral("OnChange"), &OnChange);
    RegisterEvent(QStringLiteral("OnEnter"), &OnEnter);
    RegisterEvent(QStringLiteral("OnExit"), &OnExit);
    setFocusPolicy(Qt::StrongFocus);
    QLineEdit::setMaxLength(32767);
    // textChanged comes for typing and for text set by code. The case is put right first, so
    // OnChange sees the final text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        applyCase();
        OnChange(this);
    });
}

// 0 means no limit of its own and gives Qt's 32767; a negative number counts as 0.
void TEdit::SetMaxLength(int n) {
    maxLength_ = n < 0 ? 0 : n;
    QLineEdit::setMaxLength(maxLength_ == 0 ? 32767 : maxLength_);
}

void TEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    // setValidator does not free the validator it replaces; without this, each change of case
    // would leave one behind until the edit goes.
    delete validator();
    if (c != ecNormal) setValidator(new CaseValidator(c, this));
    else setValidator(nullptr);
    applyCase();
}

void TEdit::applyCase() {
    // Typing goes through the validator; this catches text set by code.
    if (charCase_ == ecNormal) return;
    const QString t = text();
    const QString want = charCase_ == ecUpperCase ? t.toUpper() : t.toLower();
    if (t == want) return;
    // setText moves the cursor to the end, so its place is kept and put back, cut to the new
    // length. It also emits textChanged, which comes back here and stops at the comparison above.
    const int pos = cursorPosition();
    setText(want);
    setCursorPosition(std::min(pos, static_cast<int>(want.size())));
}

// Only the first character counts, and the style takes it as a number: "*" becomes 42. An empty
// string shows the text again. Either way the edit's own style sheet is replaced.
void TEdit::SetPasswordChar(const QString& c) {
    passwordChar_ = c.left(1);
    if (passwordChar_.isEmpty()) {
        setEchoMode(QLineEdit::Normal);
        setStyleSheet(QString());
        return;
    }
    setEchoMode(QLineEdit::Password);
    // Qt's style picks its own mask character unless told.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(passwordChar_.at(0).unicode()));
}

bool TEdit::TabStop() const { return tabStop(this); }
void TEdit::SetTabStop(bool on) { setTabStop(this, on); }

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (focus_.Enter(event)) OnEnter(this);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (focus_.Exit(event)) OnExit(this);
}

// ---------------------------------------------------------------- TMemo

TMemo::TMemo(TComponent* owner, QWidget* parent) : QPlainTextEdit(parent), TComponent(owner) {
    RegisterEvent(QStringLiteral("OnChange"), &OnChange);
    RegisterEvent(QStringLiteral("OnEnter"), &OnEnter);
    RegisterEvent(QStringLiteral("OnExit"), &OnExit);
    setFocusPolicy(Qt::StrongFocus);
    // Tab moves to the next control and puts no tab character into the text.
    setTabChangesFocus(true);
    SetScrollBars(ssNone);
    SetWordWrap(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { OnChange(this); });
}

// Splitting an empty string would give one empty line, so empty text returns an empty list. A
// newline at the end does count: "a\n" yields "a" and "".
QStringList TMemo::Lines() const {
    const QString t = toPlainText();
    if (t.isEmpty()) return {};
    return t.split(QLatin1Char('\n'));
}

void TMemo::SetLines(const QStringList& lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

void TMemo::AddLine(const QString& line) { appendPlainText(line); }

void TMemo::SetScrollBars(TScrollStyle style) {
    scrollBars_ = style;
    const bool h = style == ssHorizontal || style == ssBoth;
    const bool v = style == ssVertical || style == ssBoth;
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool on) {
    wordWrap_ = on;
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool TMemo::TabStop() const { return tabStop(this); }
void TMemo::SetTabStop(bool on) { setTabStop(this, on); }

void TMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (focus_.Enter(event)) OnEnter(this);
}

void TMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (focus_.Exit(event)) OnExit(this);
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(TComponent* owner, QWidget* parent) : QComboBox(parent), TComponent(owner) {
    RegisterEvent(QStringLiteral("OnChange"), &OnChange);
    RegisterEvent(QStringLiteral("OnEnter"), &OnEnter);
    RegisterEvent(QStringLiteral("OnExit"), &OnExit);
    setFocusPolicy(Qt::StrongFocus);
    setInsertPolicy(QComboBox::NoInsert);
    SetStyle(csDropDown);
    // activated comes only when the user picks an entry, so setting the index from code does not
    // run OnChange, unlike text set in a TEdit.
    connect(this, &QComboBox::activated, this, [this] { OnChange(this); });
}

// Only a change between editable and not needs work. setEditable(true) makes a new line edit, so
// the connection is made each time; the old one went with its line edit. The chosen index is kept
// across the switch.
void TComboBox::SetStyle(TComboBoxStyle style) {
    style_ = style;
    const bool editable = style != csDropDownList;
    if (editable == isEditable()) return;
    const int index = currentIndex();
    setEditable(editable);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { OnChange(this); });
    }
    setCurrentIndex(index);
}

QStringList TComboBox::Items() const {
    QStringList list;
    for (int i = 0; i < count(); ++i) list << itemText(i);
    return list;
}

// Emptying the list and setting the index to -1 both clear the edit field, so the typed text is
// saved first and put back last. With "ab" typed, the new list has no entry chosen and the field
// still shows "ab".
void TComboBox::SetItems(const QStringList& items) {
    const QString typed = isEditable() ? currentText() : QString();
    clear();
    addItems(items);
    setCurrentIndex(-1);
    if (isEditable()) setEditText(typed);
}

void TComboBox::AddItem(const QString& item) {
    // Qt chooses the first entry of an empty list; the platform chooses none.
    const int index = currentIndex();
    const QString typed = isEditable() ? currentText() : QString();
    addItem(item);
    // An entry already chosen stays chosen and its text is not disturbed, so the typed text is put
    // back only when there was none.
    setCurrentIndex(index);
    if (isEditable() && index < 0) setEditText(typed);
}

void TComboBox::ClearItems() {
    const QString typed = isEditable() ? currentText() : QString();
    clear();
    if (isEditable()) setEditText(typed);
}

void TComboBox::SetItemIndex(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

// MatchFixedString alone ignores case, hence the second flag. An editable box takes any text,
// listed or not; a fixed list without such an entry ends with none chosen.
void TComboBox::SetText(const QString& text) {
    if (isEditable()) {
        const int i = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (i >= 0) setCurrentIndex(i);
        setEditText(text);
        return;
    }
    setCurrentIndex(findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

bool TComboBox::TabStop() const { return tabStop(this); }
void TComboBox::SetTabStop(bool on) { setTabStop(this, on); }

void TComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (focus_.Enter(event)) OnEnter(this);
}

void TComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (focus_.Exit(event)) OnExit(this);
}

// ---------------------------------------------------------------- TImage

TImage::TImage(TComponent* owner, QWidget* parent) : QLabel(parent), TComponent(owner) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImage::SetPicture(const QString& name) {
    pictureName_ = name;
    picture_ = LoadPicture(name);
    setPixmap(picture_);
}

// A pixmap given directly has no name, so the name of an earlier picture must not stay.
void TImage::SetPicturePixmap(const QPixmap& pixmap) {
    pictureName_.clear();
    picture_ = pixmap;
    setPixmap(picture_);
}

void TImage::SetCenter(bool on) {
    center_ = on;
    setAlignment(on ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
}

VEY_REGISTER_COMPONENT(TLabel);
VEY_REGISTER_COMPONENT(TButton);
VEY_REGISTER_COMPONENT(TBitBtn);
VEY_REGISTER_COMPONENT(TEdit);
VEY_REGISTER_COMPONENT(TMemo);
VEY_REGISTER_COMPONENT(TComboBox);
VEY_REGISTER_COMPONENT(TImage);

}  // namespace vey
