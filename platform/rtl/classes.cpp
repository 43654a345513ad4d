#include "rtl/classes.h"

namespace vey {

TComponent::TComponent(TComponent* owner) { InsertInto(owner); }

TComponent::~TComponent() {
    state_ |= csDestroying;
    // Detach what this one owns: Qt deletes those objects later, and they
    // must not call back into an owner that is already gone.
    for (TComponent* c : std::as_const(components_)) c->owner_ = nullptr;
    components_.clear();

    const auto notifies = freeNotifies_;
    freeNotifies_.clear();
    for (TComponent* c : notifies) {
        c->removeFreeNotification(this);
        c->Notification(this, TOperation::opRemove);
    }
    if (owner_) {
        TComponent* owner = owner_;
        owner->components_.removeAll(this);
        owner_ = nullptr;
        owner->Notification(this, TOperation::opRemove);
    }
}

void TComponent::InsertInto(TComponent* owner) {
    if (owner_ || !owner || owner == this) return;
    owner_ = owner;
    owner->components_.append(this);
    owner->Notification(this, TOperation::opInsert);
}

void TComponent::SetName(const QString& name) {
    name_ = name;
    if (QObject* o = Object()) o->setObjectName(name);
}

TComponent* TComponent::FindComponent(const QString& name) const {
    for (TComponent* c : components_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void TComponent::Loaded() { state_ &= ~(csLoading | csReading); }

void TComponent::Notification(TComponent* component, TOperation operation) {
    // The owner passes the notice on to every component it owns.
    if (operation == TOperation::opRemove || operation == TOperation::opInsert) {
        const auto list = components_;
        for (TComponent* c : list)
            if (c != component && components_.contains(c)) c->Notification(component, operation);
    }
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    if (!freeNotifies_.contains(component)) freeNotifies_.append(component);
    if (!component->freeNotifies_.contains(this)) component->freeNotifies_.append(this);
}

void TComponent::removeFreeNotification(TComponent* component) { freeNotifies_.removeAll(component); }

QObject* TComponent::Object() { return dynamic_cast<QObject*>(this); }
const QObject* TComponent::Object() const { return dynamic_cast<const QObject*>(this); }

void TComponent::RegisterEvent(const QString& name, TEventBase* event) { events_.insert(name.toLower(), event); }

TEventBase* TComponent::FindEvent(const QString& name) const { return events_.value(name.toLower(), nullptr); }

TComponent* ComponentOf(QObject* object) { return dynamic_cast<TComponent*>(object); }

}  // namespace vey
