// Registers the platform's components that live outside the controls'
// own units, so that form layouts can name them: the database components
// (which know nothing of forms) and the panel, speed button and timer.
#include "db/database.h"
#include "db/datasource.h"
#include "db/field.h"
#include "db/query.h"
#include "db/table.h"
#include "forms/buttons.h"
#include "forms/extctrls.h"
#include "forms/formreader.h"
#include "forms/timers.h"

namespace vey {

namespace {

template <class T>
void registerDataComponent(const char* name) {
    RegisterComponentClass(QString::fromLatin1(name), [](TComponent* owner, QWidget*) {
        return static_cast<TComponent*>(new T(owner ? owner->Object() : nullptr));
    });
}

template <class T>
void registerControl(const char* name) {
    RegisterComponentClass(QString::fromLatin1(name), [](TComponent* owner, QWidget* parent) {
        return static_cast<TComponent*>(new T(owner, parent));
    });
}

const bool registered = [] {
    registerDataComponent<TDatabase>("TDatabase");
    registerDataComponent<TTable>("TTable");
    registerDataComponent<TQuery>("TQuery");
    registerDataComponent<TDataSource>("TDataSource");
    registerDataComponent<TStringField>("TStringField");
    registerControl<TPanel>("TPanel");
    registerControl<TSpeedButton>("TSpeedButton");
    RegisterComponentClass(QStringLiteral("TTimer"), [](TComponent* owner, QWidget*) {
        return static_cast<TComponent*>(new TTimer(owner));
    });
    return true;
}();

}  // namespace

}  // namespace vey
