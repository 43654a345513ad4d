/*
 * Builds a form's components from a text layout. The reader pulls tokens from the lexer one ahead,
 * creates each nested object through a registry of factories, and sets properties as they are
 * read. References to other components wait until the whole text is read, because their targets
 * may stand further down; after that the components and then the form are told that loading is
 * over. Factories must be registered before a layout names their class. Errors leave as exceptions
 * that carry a line of the layout.
 */
#include "forms/formreader.h"

#include "forms/forms.h"
#include "rtl/exceptions.h"
#include "win/resources.h"

#include <QAbstractButton>
#include <QColor>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPalette>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

namespace vey {

namespace {

// A local static is built at first use, so registration works even from another unit's static
// initialisers. Keys are matched exactly, so class names are case-sensitive, unlike property
// names.
QHash<QString, ComponentFactory>& registry() {
    static QHash<QString, ComponentFactory> r;
    return r;
}

// ---------------------------------------------------------------- values

struct Value {
    // The kind decides which fields count. The number stays 0 for the other kinds, so it must not
    // be used without checking the kind.
    enum Kind { Number, Text, Ident, Set, List } kind = Number;
    double number = 0;
    // False when the literal had a point or an exponent; toVariant then yields a double instead of
    // an integer.
    bool integral = true;
    QString text;        // Text, Ident
    QStringList items;   // Set, List (texts or idents)
};

// A colour by the platform's name or number ($00BBGGRR).
bool colorOf(const Value& v, QColor* color) {
    if (v.kind == Value::Number) {
        // Red is the low byte: $00FF8000 gives red 0, green 128, blue 255. The top byte is
        // dropped.
        const auto n = static_cast<quint32>(v.number);
        *color = QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
        return true;
    }
    // A quoted text is not a colour here, and on failure the caller's colour is left as it was.
    return v.kind == Value::Ident && ColorFromIdent(v.text, color);
}

// One lexical unit. For Text the quotes and # codes are already decoded, and line is where the
// token begins.
struct Token {
    enum Kind { End, Name, Number, Text, Symbol } kind = End;
    QString text;
    double number = 0;
    bool integral = true;
    int line = 0;
};

// Cuts the layout text into tokens. It keeps only a reference to the text, so the string must
// outlive the lexer.
class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}

    Token next() {
        skip();
        Token t;
        t.line = line_;
        // At the end of the text the token keeps its default kind End, and further calls return
        // End again.
        if (pos_ >= s_.size()) return t;
        const QChar c = s_.at(pos_);
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = pos_;
            // Dots belong to the name, so Font.Name arrives as one token.
            while (pos_ < s_.size() && (s_.at(pos_).isLetterOrNumber() || s_.at(pos_) == QLatin1Char('_') ||
                                        s_.at(pos_) == QLatin1Char('.')))
                ++pos_;
            t.kind = Token::Name;
            t.text = s_.mid(start, pos_ - start);
            return t;
        }
        // A sign belongs to the number only when a digit or $ follows directly: -12 is one token,
        // while a lone + becomes a symbol.
        if (c.isDigit() || c == QLatin1Char('$') ||
            ((c == QLatin1Char('-') || c == QLatin1Char('+')) && pos_ + 1 < s_.size() &&
             (s_.at(pos_ + 1).isDigit() || s_.at(pos_ + 1) == QLatin1Char('$')))) {
            bool negative = false;
            if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
                negative = c == QLatin1Char('-');
                ++pos_;
            }
            const qsizetype start = pos_;
            bool ok = false;
            if (s_.at(pos_) == QLatin1Char('$')) {
                ++pos_;
                const qsizetype hs = pos_;
                while (pos_ < s_.size() && isHex(s_.at(pos_))) ++pos_;
                // A $ without hex digits leaves ok false and is refused below.
                t.number = static_cast<double>(s_.mid(hs, pos_ - hs).toLongLong(&ok, 16));
            } else {
                while (pos_ < s_.size() && (s_.at(pos_).isDigit() || s_.at(pos_) == QLatin1Char('.') ||
                                            s_.at(pos_) == QLatin1Char('e') || s_.at(pos_) == QLatin1Char('E')))
                    ++pos_;
                const QString n = s_.mid(start, pos_ - start);
                // Judged by the spelling, not the value: 2 is integral, 2.0 is not.
                t.integral = !n.contains(QLatin1Char('.')) && !n.contains(QLatin1Char('e'), Qt::CaseInsensitive);
                t.number = n.toDouble(&ok);
            }
            if (!ok) fail(QStringLiteral("Invalid number"));
            if (negative) t.number = -t.number;
            t.kind = Token::Number;
            return t;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            t.kind = Token::Text;
            t.text = readText();
            return t;
        }
        // Any other character becomes a one-character symbol, and the reader rejects those that
        // its grammar has no place for.
        ++pos_;
        t.kind = Token::Symbol;
        t.text = c;
        return t;
    }

    // Reports the line the lexer has reached. The reader is just one token ahead, so that is the
    // line of the token it is looking at.
    [[noreturn]] void fail(const QString& what) const {
        throw Exception(QStringLiteral("%1 on line %2 of the form layout").arg(what).arg(line_));
    }

private:
    static bool isHex(QChar c) { return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')); }

    // The one place where lines are counted. A // comment stops before its newline, so that the
    // next round counts it.
    void skip() {
        while (pos_ < s_.size()) {
            const QChar c = s_.at(pos_);
            if (c == QLatin1Char('\n')) {
                ++line_;
                ++pos_;
            } else if (c.isSpace()) {
                ++pos_;
            } else if (c == QLatin1Char('/') && pos_ + 1 < s_.size() && s_.at(pos_ + 1) == QLatin1Char('/')) {
                while (pos_ < s_.size() && s_.at(pos_) != QLatin1Char('\n')) ++pos_;
            } else {
                break;
            }
        }
    }

    // 'text', 'it''s', #13#10 and their runs, joined by + across lines.
    QString readText() {
        // For example 'it''s'#13#10 + 'ok' gives it's, a line break and ok as one string.
        QString out;
        for (;;) {
            // Each piece, also the one after a +, must hold at least one quoted part or character
            // code.
            bool any = false;
            while (pos_ < s_.size()) {
                const QChar c = s_.at(pos_);
                if (c == QLatin1Char('\'')) {
                    any = true;
                    ++pos_;
                    for (;;) {
                        // A quoted part must close on its own line; longer texts are joined with
                        // +.
                        if (pos_ >= s_.size() || s_.at(pos_) == QLatin1Char('\n')) fail(QStringLiteral("Unterminated string"));
                        if (s_.at(pos_) == QLatin1Char('\'')) {
                            // Two quotes in a row stand for one quote and do not end the part.
                            if (pos_ + 1 < s_.size() && s_.at(pos_ + 1) == QLatin1Char('\'')) {
                                out += QLatin1Char('\'');
                                pos_ += 2;
                                continue;
                            }
                            ++pos_;
                            break;
                        }
                        out += s_.at(pos_++);
                    }
                } else if (c == QLatin1Char('#')) {
                    any = true;
                    ++pos_;
                    const qsizetype start = pos_;
                    while (pos_ < s_.size() && s_.at(pos_).isDigit()) ++pos_;
                    bool ok = false;
                    const int code = s_.mid(start, pos_ - start).toInt(&ok);
                    // A # without digits fails the conversion and is refused together with codes
                    // above 255.
                    if (!ok || code < 0 || code > 255) fail(QStringLiteral("Invalid character code"));
                    out += QChar(code);
                } else {
                    break;
                }
            }
            if (!any) fail(QStringLiteral("String expected"));
            // Looks past blanks, newlines and comments for a +. If there is none, position and
            // line must go back together: next() skips the same stretch again and would count its
            // newlines twice.
            const qsizetype save = pos_;
            const int saveLine = line_;
            skip();
            if (pos_ < s_.size() && s_.at(pos_) == QLatin1Char('+')) {
                ++pos_;
                skip();
                continue;
            }
            pos_ = save;
            line_ = saveLine;
            return out;
        }
    }

    const QString& s_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

// ---------------------------------------------------------------- reading

struct Fixup {
    // A reference to another component by name, held back until all components exist.
    QObject* object;
    QMetaProperty property;
    QString target;
    // Kept for the error message, since the lexer stands at the end of the text by the time
    // references are resolved.
    int line;
};

// Recursive descent over the tokens, with tok_ as the current token not yet consumed. The
// collected lists are never emptied, so one Reader serves one layout.
class Reader {
public:
    // Loads the first token; the reading methods all expect tok_ to be filled on entry.
    Reader(TForm* form, const QString& text) : form_(form), lex_(text) { advance(); }

    // The order matters: all objects first, then references, then the Loaded calls, and centring
    // at the end.
    void read() {
        readObject(nullptr);
        if (tok_.kind != Token::End) lex_.fail(QStringLiteral("End of layout expected"));
        for (const Fixup& f : fixups_) {
            // The form may be the target of a reference too, so its own name is compared before
            // its components are searched.
            TComponent* c = f.target.compare(form_->Name(), Qt::CaseInsensitive) == 0 ? form_ : form_->FindComponent(f.target);
            QObject* o = c ? c->Object() : nullptr;
            if (!o) throw Exception(QStringLiteral("Component %1 not found (line %2 of the form layout)").arg(f.target).arg(f.line));
            // False means that the component exists but is not of the class the property wants.
            if (!writePointer(f.object, f.property, o))
                throw Exception(QStringLiteral("Invalid property value %1 (line %2 of the form layout)").arg(f.target).arg(f.line));
        }
        // Runs after the references are set, so a component can use them in Loaded. A container
        // was added before its children and is told first; the form comes last.
        for (TComponent* c : std::as_const(created_)) c->Loaded();
        form_->Loaded();
        // Waits until now because Position may precede Width and Height. On an available area of
        // 1920 by 1040 at 0, 0 a form of 400 by 300 moves to 760, 370.
        for (QWidget* w : std::as_const(centred_)) {
            if (QScreen* s = w->screen()) {
                const QRect r = s->availableGeometry();
                w->move(r.x() + (r.width() - w->width()) / 2, r.y() + (r.height() - w->height()) / 2);
            }
        }
    }

private:
    void advance() { tok_ = lex_.next(); }
    // Keywords are matched without regard to case.
    bool isName(const char* n) const { return tok_.kind == Token::Name && tok_.text.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; }
    bool isSymbol(char c) const { return tok_.kind == Token::Symbol && tok_.text == QLatin1Char(c); }
    void expectSymbol(char c) {
        if (!isSymbol(c)) lex_.fail(QStringLiteral("'%1' expected").arg(QLatin1Char(c)));
        advance();
    }
    QString expectName() {
        if (tok_.kind != Token::Name) lex_.fail(QStringLiteral("Identifier expected"));
        // Copied before advance() overwrites tok_.
        QString n = tok_.text;
        advance();
        return n;
    }

    // Reads one object from its opening word through its end, calling itself for nested ones. A
    // null container marks the outermost object, which stands for the form passed in.
    void readObject(TComponent* container) {
        if (!isName("object") && !isName("inherited")) lex_.fail(QStringLiteral("'object' expected"));
        advance();
        const QString name = expectName();
        expectSymbol(':');
        const QString className = expectName();

        TComponent* component = nullptr;
        if (!container) {
            // The form exists already, so nothing is created, and the class name in the layout is
            // read but not compared.
            component = form_;
            // Must come before the first property is set; the matching Loaded call is in read().
            form_->BeginLoading();
            form_->SetName(name);
        } else {
            // An unknown class gives an empty factory, which is reported here.
            const auto factory = registry().value(className);
            if (!factory) lex_.fail(QStringLiteral("Class %1 not found").arg(className));
            QWidget* parentWidget = nearestWidget(container);
            // The form is passed as owner at every depth, while the parent widget follows the
            // nesting.
            component = factory(form_, parentWidget);
            component->BeginLoading();
            component->SetName(name);
            QObject* o = component->Object();
            // A non-visual object without a parent is hung under the form, so that Qt deletes it
            // along with the form.
            if (o && !o->isWidgetType() && !o->parent()) o->setParent(form_);
            // Added before its children are read, which gives created_ its container-first order.
            created_.append(component);
            // The form's property of the component's name points at it.
            const int pi = form_->metaObject()->indexOfProperty(name.toLatin1().constData());
            // The result is not used: a form property of that name but of an unfitting type simply
            // stays as it was. The property lookup is case-sensitive.
            if (pi >= 0 && o) writePointer(form_, form_->metaObject()->property(pi), o);
            // A container that reads its own properties learns of the child under the name $child,
            // before the child's properties are read.
            if (auto* holder = dynamic_cast<TPropertyReader*>(container))
                holder->ReadProperty(QStringLiteral("$child"), QVariant::fromValue(static_cast<QObject*>(o)));
        }

        // Properties and nested objects may come in any order; a child is complete before the
        // container's next property is set.
        while (!isName("end")) {
            if (tok_.kind == Token::End) lex_.fail(QStringLiteral("'end' expected"));
            if (isName("object") || isName("inherited")) {
                readObject(component);
                continue;
            }
            // Taken before the value is read, because a value may run over several lines and the
            // error should name the line of the property.
            const int line = tok_.line;
            const QString prop = expectName();
            expectSymbol('=');
            const Value v = readValue();
            setProperty(component, prop, v, line);
        }
        advance();
    }

    // A non-visual container cannot hold widgets, so its children go to the closest widget above
    // it, or to the form if there is none.
    QWidget* nearestWidget(TComponent* c) const {
        QObject* o = c ? c->Object() : nullptr;
        while (o && !o->isWidgetType()) o = o->parent();
        return o ? static_cast<QWidget*>(o) : form_;
    }

    Value readValue() {
        Value v;
        if (tok_.kind == Token::Number) {
            v.kind = Value::Number;
            v.number = tok_.number;
            v.integral = tok_.integral;
            advance();
        } else if (tok_.kind == Token::Text) {
            v.kind = Value::Text;
            v.text = tok_.text;
            advance();
        } else if (tok_.kind == Token::Name) {
            v.kind = Value::Ident;
            v.text = tok_.text;
            advance();
        } else if (isSymbol('[')) {
            v.kind = Value::Set;
            advance();
            while (!isSymbol(']')) {
                // Names are separated by commas. Empty brackets give an empty set, and a comma
                // right before the closing bracket is accepted.
                v.items << expectName();
                if (isSymbol(',')) advance();
                else if (!isSymbol(']')) lex_.fail(QStringLiteral("']' expected"));
            }
            advance();
        } else if (isSymbol('(')) {
            v.kind = Value::List;
            advance();
            // List entries stand side by side without commas. Numbers are kept as text, so 12
            // becomes the string 12.
            while (!isSymbol(')')) {
                if (tok_.kind == Token::Text || tok_.kind == Token::Name) v.items << tok_.text;
                else if (tok_.kind == Token::Number) v.items << QString::number(tok_.number);
                else lex_.fail(QStringLiteral("')' expected"));
                advance();
            }
            advance();
        } else {
            lex_.fail(QStringLiteral("Invalid property value"));
        }
        return v;
    }

    // Stores target in a pointer property, or clears the property when target is null. Returns
    // false if the property is no QObject pointer or its class is not known to the meta-object
    // system.
    static bool writePointer(QObject* object, const QMetaProperty& p, QObject* target) {
        const QMetaObject* want = p.metaType().metaObject();
        if (!(p.metaType().flags() & QMetaType::PointerToQObject) || !want) return false;
        // The variant below takes the address as it is, with no check of its own, so an object of
        // another class must be stopped here.
        if (target && !target->metaObject()->inherits(want)) return false;
        // The property's pointer type names a class whose QObject part sits
        // at the start, so the object's address is the pointer's value.
        QObject* value = target;
        // The constructor copies the pointer found at the given address, so it needs the address
        // of value and not the target itself.
        QVariant v(p.metaType(), &value);
        return p.write(object, v);
    }

    // Turns a layout value into what Qt's property system takes: 12 an integer, 1.5 a double, True
    // and False booleans, any other identifier a string, sets and lists a string list.
    static QVariant toVariant(const Value& v) {
        switch (v.kind) {
        case Value::Number: return v.integral ? QVariant(static_cast<qlonglong>(v.number)) : QVariant(v.number);
        case Value::Text: return v.text;
        case Value::Ident:
            if (v.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
            if (v.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
            return v.text;
        case Value::Set:
        case Value::List: return v.items;
        }
        return {};
    }

    // Tries in turn the event, the published property, the component's own property reader, the
    // properties common to widgets and the ignored names. The first that accepts ends the search;
    // a name that none accepts is an error.
    void setProperty(TComponent* component, const QString& prop, const Value& v, int line) {
        QObject* object = component->Object();
        auto fail = [&](const QString& why) -> void {
            throw Exception(QStringLiteral("Error reading %1.%2: %3 (line %4 of the form layout)")
                                .arg(component->Name(), prop, why)
                                .arg(line));
        };

        // Events go by their registered names (OnClick, BeforeDelete, AfterPost…).
        TEventBase* ev = v.kind == Value::Ident ? component->FindEvent(prop) : nullptr;
        // An identifier given to an On name that is no registered event fails at once, without
        // trying the later stages.
        if (!ev && prop.startsWith(QLatin1String("On"), Qt::CaseSensitive) && v.kind == Value::Ident)
            fail(QStringLiteral("Property does not exist"));
        if (ev) {
            const QMetaObject* mo = form_->metaObject();
            // Goes backwards because Qt numbers inherited methods first, so the form class's own
            // handlers are tried before those of its bases.
            for (int i = mo->methodCount() - 1; i >= 0; --i) {
                const QMetaMethod m = mo->method(i);
                if (QString::fromLatin1(m.name()).compare(v.text, Qt::CaseInsensitive) != 0) continue;
                // A refusal does not end the search: another method of the same name may have
                // parameters that fit.
                if (ev->Bind(form_, m)) return;
            }
            fail(QStringLiteral("no handler %1 that fits the event").arg(v.text));
        }

        // The component's own published property.
        if (object) {
            const QMetaObject* mo = object->metaObject();
            for (int i = 0; i < mo->propertyCount(); ++i) {
                const QMetaProperty p = mo->property(i);
                // Published properties start with a capital. Without that test Visible or Enabled
                // would match Qt's own lower-case property and bypass the handling in
                // commonProperty.
                if (QString::fromLatin1(p.name()).compare(prop, Qt::CaseInsensitive) != 0 ||
                    !QChar::fromLatin1(p.name()[0]).isUpper())
                    continue;
                if (writeProperty(object, p, v, line)) return;
                // Once the name has matched, an unfitting value is an error; the later stages are
                // not asked.
                fail(QStringLiteral("Invalid property value"));
            }
        }
        // For properties that are not declared to Qt. A false answer passes the name on to the
        // next stage.
        if (auto* pr = dynamic_cast<TPropertyReader*>(component))
            if (pr->ReadProperty(prop, toVariant(v))) return;
        if (object && object->isWidgetType() && commonProperty(static_cast<QWidget*>(object), component == form_, prop, v))
            return;
        if (ignored(prop)) return;
        fail(QStringLiteral("Property does not exist"));
    }

    // Converts the value to the property's type and writes it, returning false when it does not
    // fit. A reference to a component returns true at once, though its target is checked only in
    // read().
    bool writeProperty(QObject* object, const QMetaProperty& p, const Value& v, int line) {
        if ((p.metaType().flags() & QMetaType::PointerToQObject) && v.kind == Value::Ident) {
            // nil needs no target and is written immediately; any other name waits in the list.
            if (v.text.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) return writePointer(object, p, nullptr);
            fixups_.append({object, p, v.text, line});
            return true;
        }
        if (p.isEnumType()) {
            const QMetaEnum e = p.enumerator();
            bool ok = false;
            int value = 0;
            if (v.kind == Value::Set) {
                // The names are joined for Qt's flag parser: [a, b] becomes a|b, and the values
                // are combined.
                value = e.keysToValue(v.items.join(QLatin1Char('|')).toLatin1().constData(), &ok);
                // An empty set means no flags, whatever the parser reported for the empty string.
                if (v.items.isEmpty()) ok = true, value = 0;
            } else if (v.kind == Value::Ident) {
                // Qt compares enum keys with regard to case, unlike the property names around
                // them.
                value = e.keyToValue(v.text.toLatin1().constData(), &ok);
            } else if (v.kind == Value::Number) {
                // A number is taken as it stands, without checking that the enum has such a value.
                value = static_cast<int>(v.number), ok = true;
            }
            if (!ok) return false;
            return p.write(object, QVariant(value));
        }
        QVariant var = toVariant(v);
        // Numbers and identifiers need the platform's byte order and colour names. A quoted text
        // goes on to Qt's own conversion from string to colour.
        if (p.metaType().id() == QMetaType::QColor && v.kind != Value::Text) {
            QColor c;
            if (!colorOf(v, &c)) return false;
            var = c;
        }
        // A single text becomes a list of one line.
        if (p.metaType().id() == QMetaType::QStringList && v.kind == Value::Text) var = QStringList{v.text};
        // A picture is named by its bitmap resource.
        if (p.metaType().id() == QMetaType::QPixmap && (v.kind == Value::Text || v.kind == Value::Ident)) {
            const QPixmap pixmap = LoadBitmap(v.text);
            // An unknown picture name makes the property invalid instead of leaving it silently
            // empty.
            if (pixmap.isNull()) return false;
            var = pixmap;
        }
        if (!var.canConvert(p.metaType())) return false;
        return p.write(object, var);
    }

    // Names that are accepted without effect. They are looked up last, so a component that
    // publishes one, such as TPanel with Ctl3D or TabOrder, still gets its value.
    static bool ignored(const QString& prop) {
        static const QStringList names{
            QStringLiteral("PixelsPerInch"), QStringLiteral("TextHeight"), QStringLiteral("Scaled"),
            QStringLiteral("Ctl3D"), QStringLiteral("ParentCtl3D"), QStringLiteral("TabOrder"),
            QStringLiteral("HelpContext"), QStringLiteral("ParentFont"), QStringLiteral("ParentColor"),
            QStringLiteral("ParentShowHint"), QStringLiteral("OldCreateOrder"), QStringLiteral("Font.Charset"), QStringLiteral("IsControl"),
            QStringLiteral("DesignSize")};
        for (const QString& n : names)
            if (n.compare(prop, Qt::CaseInsensitive) == 0) return true;
        return false;
    }

    // Properties of any widget or form, set through QWidget itself. A known name with the wrong
    // kind of value returns false like an unknown name, so each test checks both.
    bool commonProperty(QWidget* w, bool isForm, const QString& prop, const Value& v) {
        auto is = [&](const char* n) { return prop.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        // Only meaningful while isNum holds; a fraction is cut off.
        const int n = static_cast<int>(v.number);
        const bool isNum = v.kind == Value::Number;
        const bool isBool = v.kind == Value::Ident && (v.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                                                      v.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0);
        const bool b = isBool && v.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;

        if (is("Left") && isNum) { w->move(n, w->y()); return true; }
        if (is("Top") && isNum) { w->move(w->x(), n); return true; }
        // Qt's widget size leaves out the window frame, so Width and ClientWidth set the same
        // thing on a form, and the later line wins.
        if ((is("Width") || (isForm && is("ClientWidth"))) && isNum) { w->resize(n, w->height()); return true; }
        if ((is("Height") || (isForm && is("ClientHeight"))) && isNum) { w->resize(w->width(), n); return true; }
        if (is("Visible") && isBool) {
            // A child may be shown at once, since it appears only with its form. The form itself
            // must not come up half read, so its wish is just noted.
            if (!isForm) w->setVisible(b);
            else if (b) visibleForm_ = true;
            return true;
        }
        if (is("Enabled") && isBool) { w->setEnabled(b); return true; }
        if (is("Hint") && v.kind == Value::Text) {
            // Kept beside the tooltip, so the text is still there after ShowHint False has cleared
            // the tooltip.
            w->setProperty("Hint", v.text);
            w->setToolTip(v.text);
            return true;
        }
        if (is("ShowHint") && isBool) {
            // EffectiveShowHint finds this property when it walks up from a control.
            w->setProperty("ShowHint", b);
            if (!b) w->setToolTip(QString());
            return true;
        }
        // Here both Tab and a click give the focus, whereas a panel's own TabStop allows only Tab.
        if (is("TabStop") && isBool) { w->setFocusPolicy(b ? Qt::StrongFocus : Qt::NoFocus); return true; }
        if ((is("Caption") || is("Text")) && v.kind == Value::Text) {
            if (isForm) w->setWindowTitle(v.text);
            else if (auto* ab = qobject_cast<QAbstractButton*>(w)) ab->setText(v.text);
            else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(v.text);
            else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(v.text);
            else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(v.text);
            else return false;
            return true;
        }
        if (is("Color") && (v.kind == Value::Ident || isNum)) {
            QColor c;
            if (!colorOf(v, &c)) return false;
            // A form's colour is its background only; its controls keep
            // their own (edits white, buttons button face).
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, c);
            // Edits fill with Base and buttons with Button, so a control's colour has to go into
            // those roles as well.
            if (!isForm) {
                pal.setColor(QPalette::Base, c);
                pal.setColor(QPalette::Button, c);
            }
            w->setPalette(pal);
            // Makes Qt fill a plain widget with its Window colour before it paints.
            w->setAutoFillBackground(true);
            return true;
        }
        if (prop.startsWith(QLatin1String("Font."), Qt::CaseInsensitive)) {
            // Starts from the font set so far, since each Font line changes one aspect and must
            // keep those already read.
            QFont f = w->font();
            if (is("Font.Name") && v.kind == Value::Text) {
                f.setFamily(v.text);
                // Covers a pitch line that came before the name. Either order ends in the same
                // list: the name Terminal with a fixed pitch asks for Terminal Fixed first, then
                // the general fixed-width faces.
                if (f.fixedPitch()) f.setFamilies({v.text + QStringLiteral(" Fixed"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
            } else if (is("Font.Pitch") && v.kind == Value::Ident) {
                // A fixed-pitch font of the platform maps to an installed
                // fixed-pitch face; the others keep their family.
                const bool fixed = v.text.compare(QLatin1String("fpFixed"), Qt::CaseInsensitive) == 0;
                f.setFixedPitch(fixed);
                if (fixed) {
                    f.setStyleHint(QFont::TypeWriter);
                    f.setFamilies({f.family() + QStringLiteral(" Fixed"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
                }
            } else if (is("Font.Height") && isNum) f.setPixelSize(n < 0 ? -n : (n > 0 ? n : 1));
            else if (is("Font.Size") && isNum) f.setPointSize(n > 0 ? n : 1);
            else if (is("Font.Style") && v.kind == Value::Set) {
                // The set replaces the whole style: whatever it does not list is switched off, and
                // an empty set clears all four.
                f.setBold(v.items.contains(QLatin1String("fsBold"), Qt::CaseInsensitive));
                f.setItalic(v.items.contains(QLatin1String("fsItalic"), Qt::CaseInsensitive));
                f.setUnderline(v.items.contains(QLatin1String("fsUnderline"), Qt::CaseInsensitive));
                f.setStrikeOut(v.items.contains(QLatin1String("fsStrikeOut"), Qt::CaseInsensitive));
            } else if (is("Font.Color") && (v.kind == Value::Ident || isNum)) {
                QColor c;
                if (!colorOf(v, &c)) return false;
                QPalette pal = w->palette();
                // Labels, edits and buttons take their text colour from different roles, so all
                // three are set.
                pal.setColor(QPalette::WindowText, c);
                pal.setColor(QPalette::Text, c);
                pal.setColor(QPalette::ButtonText, c);
                w->setPalette(pal);
                // The colour lives in the palette, so the setFont below is not needed.
                return true;
            } else return false;
            w->setFont(f);
            return true;
        }
        // Other positions are accepted without effect.
        if (isForm && is("Position") && v.kind == Value::Ident) {
            if (v.text.compare(QLatin1String("poScreenCenter"), Qt::CaseInsensitive) == 0) centred_.append(w);
            return true;
        }
        // The size may still change with later lines, so it is only marked here and fixed in
        // ReadFormLayout.
        if (isForm && is("BorderStyle") && v.kind == Value::Ident) {
            if (v.text.compare(QLatin1String("bsDialog"), Qt::CaseInsensitive) == 0 ||
                v.text.compare(QLatin1String("bsSingle"), Qt::CaseInsensitive) == 0)
                fixedSize_ = true;
            if (v.text.compare(QLatin1String("bsNone"), Qt::CaseInsensitive) == 0)
                w->setWindowFlag(Qt::FramelessWindowHint, true);
            return true;
        }
        if (isForm && is("BorderIcons") && v.kind == Value::Set) {
            auto has = [&](const char* icon) { return v.items.contains(QLatin1String(icon), Qt::CaseInsensitive); };
            // The customize hint switches off the default title bar, so only the parts named here
            // appear.
            Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (has("biSystemMenu")) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // Minimize and maximize count only together with the system menu: [biSystemMenu,
            // biMinimize] gives close and minimize buttons but no maximize.
            if (has("biSystemMenu") && has("biMinimize")) flags |= Qt::WindowMinimizeButtonHint;
            if (has("biSystemMenu") && has("biMaximize")) flags |= Qt::WindowMaximizeButtonHint;
            // setWindowFlags replaces the whole set, so a stay-on-top flag from an earlier
            // FormStyle line is carried over.
            w->setWindowFlags(flags | (w->windowFlags() & Qt::WindowStaysOnTopHint));
            return true;
        }
        if (isForm && is("FormStyle") && v.kind == Value::Ident) {
            if (v.text.compare(QLatin1String("fsStayOnTop"), Qt::CaseInsensitive) == 0)
                w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return true;
        }
        if (isForm && is("WindowState") && v.kind == Value::Ident) {
            if (v.text.compare(QLatin1String("wsMaximized"), Qt::CaseInsensitive) == 0) w->setWindowState(Qt::WindowMaximized);
            if (v.text.compare(QLatin1String("wsMinimized"), Qt::CaseInsensitive) == 0) w->setWindowState(Qt::WindowMinimized);
            return true;
        }
        // Not an error yet: setProperty still looks among the ignored names.
        return false;
    }

public:
    // This and fixedSize_ are results for ReadFormLayout, valid once read() has returned.
    bool visibleForm_ = false;
    bool fixedSize_ = false;

private:
    TForm* form_;
    Lexer lex_;
    Token tok_;
    QList<TComponent*> created_;
    QList<Fixup> fixups_;
    QList<QWidget*> centred_;
};

}  // namespace

// Registering a name again replaces its earlier factory.
void RegisterComponentClass(const QString& className, ComponentFactory factory) {
    registry().insert(className, std::move(factory));
}

bool ComponentClassRegistered(const QString& className) { return registry().contains(className); }

// An error in the layout leaves as an exception from read(), before the size is fixed or the
// visibility handed over.
void ReadFormLayout(TForm* form, const QString& text) {
    Reader reader(form, text);
    reader.read();
    // Only now is the size final, whatever the order of the lines in the layout.
    if (reader.fixedSize_) form->setFixedSize(form->size());
    // A form the layout makes visible is shown once its creation is done.
    form->SetVisibleAfterCreate(reader.visibleForm_);
}

// The name Main, for instance, reads the Qt resource :/forms/Main.form as UTF-8 text. A missing
// resource throws before the form is touched.
void LoadFormLayout(TForm* form, const QString& name) {
    QFile f(QStringLiteral(":/forms/") + name + QStringLiteral(".form"));
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Resource %1 not found").arg(name));
    ReadFormLayout(form, QString::fromUtf8(f.readAll()));
}

// Takes the forms that toVariant produces for a colour: a string is looked up as a name, never
// parsed as a number.
bool ColorFromValue(const QVariant& value, QColor* color) {
    if (value.typeId() == QMetaType::QString) return ColorFromIdent(value.toString(), color);
    bool ok = false;
    // The same byte order as in colorOf: 255 is pure red, 65280 pure green. A value that does not
    // convert returns false with the colour unchanged.
    const auto n = static_cast<quint32>(value.toLongLong(&ok));
    if (!ok) return false;
    *color = QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
    return true;
}

bool ColorFromIdent(const QString& ident, QColor* color) {
    // The system colours follow the desktop's palette, as they follow the
    // user's colour scheme on the platform.
    static const QHash<QString, QPalette::ColorRole> system{
        {QStringLiteral("clbtnface"), QPalette::Button},       {QStringLiteral("clwindow"), QPalette::Base},
        {QStringLiteral("clwindowtext"), QPalette::Text},      {QStringLiteral("clbtntext"), QPalette::ButtonText},
        {QStringLiteral("clbtnshadow"), QPalette::Dark},       {QStringLiteral("clbtnhighlight"), QPalette::Light},
        {QStringLiteral("clhighlight"), QPalette::Highlight},  {QStringLiteral("clhighlighttext"), QPalette::HighlightedText},
    };
    // The keys are in lower case, so new entries must be too; the lowered argument then matches
    // any spelling. Names found here take the desktop's colour and never reach the fixed table.
    const auto role = system.constFind(ident.toLower());
    if (role != system.constEnd()) {
        *color = QGuiApplication::palette().color(*role);
        return true;
    }
    // Fixed colours for names that do not follow the desktop, such as clRed.
    static const QHash<QString, QColor> colors{
        {QStringLiteral("clblack"), QColor(0, 0, 0)},         {QStringLiteral("clmaroon"), QColor(128, 0, 0)},
        {QStringLiteral("clgreen"), QColor(0, 128, 0)},       {QStringLiteral("clolive"), QColor(128, 128, 0)},
        {QStringLiteral("clnavy"), QColor(0, 0, 128)},        {QStringLiteral("clpurple"), QColor(128, 0, 128)},
        {QStringLiteral("clteal"), QColor(0, 128, 128)},      {QStringLiteral("clgray"), QColor(128, 128, 128)},
        {QStringLiteral("clsilver"), QColor(192, 192, 192)},  {QStringLiteral("clred"), QColor(255, 0, 0)},
        {QStringLiteral("cllime"), QColor(0, 255, 0)},        {QStringLiteral("clyellow"), QColor(255, 255, 0)},
        {QStringLiteral("clblue"), QColor(0, 0, 255)},        {QStringLiteral("clfuchsia"), QColor(255, 0, 255)},
        {QStringLiteral("claqua"), QColor(0, 255, 255)},      {QStringLiteral("clwhite"), QColor(255, 255, 255)},
        {QStringLiteral("clbtnface"), QColor(192, 192, 192)}, {QStringLiteral("clwindow"), QColor(255, 255, 255)},
        {QStringLiteral("clwindowtext"), QColor(0, 0, 0)},    {QStringLiteral("clbtntext"), QColor(0, 0, 0)},
        {QStringLiteral("clbtnshadow"), QColor(128, 128, 128)}, {QStringLiteral("clbtnhighlight"), QColor(255, 255, 255)},
        {QStringLiteral("clhighlight"), QColor(0, 0, 128)},   {QStringLiteral("clhighlighttext"), QColor(255, 255, 255)},
        {QStringLiteral("clgraytext"), QColor(128, 128, 128)},
    };
    const auto it = colors.constFind(ident.toLower());
    // An unknown name leaves the caller's colour untouched.
    if (it == colors.constEnd()) return false;
    *color = *it;
    return true;
}

}  // namespace vey
