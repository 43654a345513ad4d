// The form layout reader.
//
// A layout is a text in resources/forms (compiled in as ":/forms/<name>.form"):
//
//   object F_Login: TF_Login
//     Caption = 'Login'
//     OnCreate = FormCreate
//     object b_ok: TButton
//       Left = 8
//       Caption = '&OK'
//       OnClick = b_okClick
//     end
//   end
//
// Values are numbers, quoted texts ('it''s', #13#10 and + to join), names
// (True, clRed, poScreenCenter), sets ([fsBold]), lists of texts ('a' 'b' in
// parentheses) and dotted sub-properties (Font.Name). The reader creates each
// component by its class name, marks it loading, sets its properties (the
// common ones of every control itself, the rest through Q_PROPERTY by name),
// binds "On…" events to the form's slots of that name, and calls Loaded on
// every component once all are read. A form property of the component's
// name and pointer type is pointed at it.
#pragma once

#include "rtl/classes.h"

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace vey {

class TForm;

// Creates a component of a registered class. parent is the widget the new
// control goes into (null for components that are not controls).
using ComponentFactory = std::function<TComponent*(TComponent* owner, QWidget* parent)>;

void RegisterComponentClass(const QString& className, ComponentFactory factory);
bool ComponentClassRegistered(const QString& className);

// A component that wants to see a property the generic rules do not know,
// or a property given as a list or set, overrides this.
class TPropertyReader {
public:
    virtual ~TPropertyReader() = default;
    // Returns true when it took the property.
    virtual bool ReadProperty(const QString& name, const QVariant& value) = 0;
};

// Reads the layout text into the form. Throws Exception with the line
// number on a text that is not a layout or names what does not exist.
void ReadFormLayout(TForm* form, const QString& text);
// Reads ":/forms/<name>.form".
void LoadFormLayout(TForm* form, const QString& name);

// Colours by the platform's names, and the platform's colour numbers
// ($00BBGGRR).
bool ColorFromIdent(const QString& ident, QColor* color);
// A colour given to a component's property reader: a name or a number.
bool ColorFromValue(const QVariant& value, QColor* color);

}  // namespace vey

#define VEY_REGISTER_COMPONENT(Class)                                                                \
    static const bool vey_registered_##Class = [] {                                                 \
        ::vey::RegisterComponentClass(QStringLiteral(#Class), [](::vey::TComponent* owner, QWidget* parent) { \
            return static_cast<::vey::TComponent*>(new Class(owner, parent));                        \
        });                                                                                         \
        return true;                                                                                \
    }()

// For components that are not controls: constructed with their owner only.
#define VEY_REGISTER_NONVISUAL(Class)                                                               \
    static const bool vey_registered_##Class = [] {                                                 \
        ::vey::RegisterComponentClass(QStringLiteral(#Class), [](::vey::TComponent* owner, QWidget*) { \
            return static_cast<::vey::TComponent*>(new Class(owner));                                \
        });                                                                                         \
        return true;                                                                                \
    }()
