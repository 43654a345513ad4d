// Components: ownership by name, the loading state, notifications of removal,
// and events bound by name to a form's handlers.
//
// TComponent is a mixin beside a Qt class (QObject or a QWidget); Qt's parent
// owns and deletes, while the component keeps the platform's bookkeeping: its
// owner's list of components, their names, csLoading while the layout reader
// fills it in, and Notification when a component goes away.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

namespace vey {

using TObject = QObject;

enum class TOperation { opInsert, opRemove };

enum TComponentStateFlag : unsigned {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csDesigning = 1u << 2,
    csDestroying = 1u << 3,
};

// Type-erased event slot: what the layout reader binds by name.
class TEventBase {
public:
    virtual ~TEventBase() = default;
    // Binds the event to a handler method of target (a slot or Q_INVOKABLE).
    // Returns false when the method's parameters do not fit the event.
    virtual bool Bind(QObject* target, const QMetaMethod& method) = 0;
    virtual void Clear() = 0;
    virtual bool Assigned() const = 0;
};

// An event of the platform: empty, or a handler to call with Args.
// Handlers reached by name take exactly these parameter types.
template <class... Args>
class TEvent final : public TEventBase {
public:
    using Handler = std::function<void(Args...)>;

    TEvent() = default;
    TEvent& operator=(Handler h) { handler_ = std::move(h); return *this; }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    bool Assigned() const override { return static_cast<bool>(handler_); }
    void Clear() override { handler_ = nullptr; }
    void operator()(Args... args) const {
        if (handler_) handler_(args...);
    }

    bool Bind(QObject* target, const QMetaMethod& method) override {
        if (!target || method.parameterCount() != static_cast<int>(sizeof...(Args))) return false;
        const QMetaType expected[] = {QMetaType(), QMetaType::fromType<Args>()...};
        for (int i = 0; i < method.parameterCount(); ++i) {
            const QMetaType want = expected[i + 1];
            // The same type, whether the handler spells it by its name or by
            // an alias of it.
            const QMetaType have = method.parameterMetaType(i);
            if (have.isValid() && want.isValid() && have == want) continue;
            if (QMetaObject::normalizedType(method.parameterTypeName(i).constData()) !=
                QMetaObject::normalizedType(want.name()))
                return false;
        }
        const int index = method.methodIndex();
        QPointer<QObject> guard(target);
        handler_ = [guard, index](Args... args) {
            if (!guard) return;
            void* argv[] = {nullptr, const_cast<void*>(static_cast<const void*>(&args))...};
            QMetaObject::metacall(guard.data(), QMetaObject::InvokeMetaMethod, index, argv);
        };
        return true;
    }

private:
    Handler handler_;
};

using TNotifyEvent = TEvent<TObject*>;

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const QString& Name() const { return name_; }
    void SetName(const QString& name);

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(index); }
    // Finds an owned component by name, without regard to case.
    TComponent* FindComponent(const QString& name) const;

    unsigned ComponentState() const { return state_; }
    bool Loading() const { return (state_ & csLoading) != 0; }
    bool Destroying() const { return (state_ & csDestroying) != 0; }

    // The layout reader calls BeginLoading before it sets the properties and
    // Loaded once every component of the form is filled in.
    void BeginLoading() { state_ |= csLoading | csReading; }
    virtual void Loaded();

    // Told of every component of the same owner that is inserted or removed,
    // and of every component this one asked to be told of (FreeNotification).
    virtual void Notification(TComponent* component, TOperation operation);
    void FreeNotification(TComponent* component);

    // The Qt object this component stands beside.
    QObject* Object();
    const QObject* Object() const;

    // Events by name ("OnClick"); the layout reader binds them.
    TEventBase* FindEvent(const QString& name) const;

protected:
    void RegisterEvent(const QString& name, TEventBase* event);
    // For a Qt-owned object whose owner cannot be known at construction.
    void InsertInto(TComponent* owner);

private:
    void removeFreeNotification(TComponent* component);

    TComponent* owner_ = nullptr;
    QString name_;
    QList<TComponent*> components_;
    QList<TComponent*> freeNotifies_;
    QHash<QString, TEventBase*> events_;
    unsigned state_ = 0;
};

// The component of the Qt object, if it has one.
TComponent* ComponentOf(QObject* object);

}  // namespace vey
