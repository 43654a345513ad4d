#include "entry/ovccontroller.h"

#include <QKeyEvent>

namespace vey {

namespace {

QList<TOvcCommandEntry> defaultCommands() {
    const auto k = [](Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { return QKeyCombination(m, key); };
    return {
        {k(Qt::Key_Left), ccLeft},
        {k(Qt::Key_Right), ccRight},
        {k(Qt::Key_Left, Qt::ControlModifier), ccWordLeft},
        {k(Qt::Key_Right, Qt::ControlModifier), ccWordRight},
        {k(Qt::Key_Home), ccHome},
        {k(Qt::Key_End), ccEnd},
        {k(Qt::Key_Backspace), ccBack},
        {k(Qt::Key_Delete), ccDel},
        {k(Qt::Key_Backspace, Qt::ControlModifier), ccDelWordLeft},
        {k(Qt::Key_Insert), ccIns},
        {k(Qt::Key_Z, Qt::ControlModifier), ccRestore},
        {k(Qt::Key_Tab), ccNextField},
        {k(Qt::Key_Backtab, Qt::ShiftModifier), ccPrevField},
        {k(Qt::Key_Backtab), ccPrevField},
    };
}

QList<TOvcCommandEntry> wordStarCommands() {
    const auto c = [](Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); };
    return {
        {c(Qt::Key_S), ccLeft},        {c(Qt::Key_D), ccRight},     {c(Qt::Key_A), ccWordLeft},
        {c(Qt::Key_F), ccWordRight},   {c(Qt::Key_G), ccDel},       {c(Qt::Key_H), ccBack},
        {c(Qt::Key_T), ccDelWordRight}, {c(Qt::Key_Y), ccDelLine},  {c(Qt::Key_V), ccIns},
        {c(Qt::Key_E), ccPrevField},   {c(Qt::Key_X), ccNextField},
    };
}

QList<TOvcCommandEntry> gridCommands() {
    const auto k = [](Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { return QKeyCombination(m, key); };
    return {
        {k(Qt::Key_Return), ccNextField},
        {k(Qt::Key_Enter, Qt::KeypadModifier), ccNextField},
        {k(Qt::Key_Enter), ccNextField},
        {k(Qt::Key_Down), ccNextField},
        {k(Qt::Key_Up), ccPrevField},
    };
}

}  // namespace

TOvcCommandTable::TOvcCommandTable(QString name, bool active, QList<TOvcCommandEntry> commands)
    : name_(std::move(name)), active_(active), commands_(std::move(commands)) {}

TOvcCommand TOvcCommandTable::Lookup(QKeyCombination key) const {
    for (const TOvcCommandEntry& e : commands_)
        if (e.key == key) return e.command;
    return ccNone;
}

TOvcCommandProcessor::TOvcCommandProcessor() {
    tables_.append(TOvcCommandTable(QStringLiteral("Default"), true, defaultCommands()));
    tables_.append(TOvcCommandTable(QStringLiteral("WordStar"), false, wordStarCommands()));
    tables_.append(TOvcCommandTable(QStringLiteral("Grid"), false, gridCommands()));
}

QStringList TOvcCommandProcessor::TableNames() const {
    QStringList names;
    for (const TOvcCommandTable& t : tables_) names << t.Name();
    return names;
}

TOvcCommandTable* TOvcCommandProcessor::FindTable(const QString& name) {
    for (TOvcCommandTable& t : tables_)
        if (t.Name().compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

const TOvcCommandTable* TOvcCommandProcessor::FindTable(const QString& name) const {
    return const_cast<TOvcCommandProcessor*>(this)->FindTable(name);
}

bool TOvcCommandProcessor::TableActive(const QString& name) const {
    const TOvcCommandTable* t = FindTable(name);
    return t && t->Active();
}

void TOvcCommandProcessor::SetTableActive(const QString& name, bool on) {
    if (TOvcCommandTable* t = FindTable(name)) t->SetActive(on);
}

TOvcCommand TOvcCommandProcessor::Translate(QKeyCombination key) const {
    for (const TOvcCommandTable& t : tables_) {
        if (!t.Active()) continue;
        const TOvcCommand c = t.Lookup(key);
        if (c != ccNone) return c;
    }
    return ccNone;
}

TOvcCommand TOvcCommandProcessor::Translate(const QKeyEvent* event) const {
    // The keypad flag says where a key sits, not what it means.
    Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const auto key = static_cast<Qt::Key>(event->key());
    TOvcCommand c = Translate(QKeyCombination(mods, key));
    if (c == ccNone && (event->modifiers() & Qt::KeypadModifier))
        c = Translate(QKeyCombination(mods | Qt::KeypadModifier, key));
    return c;
}

TOvcController::TOvcController(TComponent* owner)
    : QObject(owner ? owner->Object() : nullptr), TComponent(owner) {}

TOvcController::~TOvcController() = default;

void TOvcController::SetInsertMode(bool on) {
    if (on == insertMode_) return;
    insertMode_ = on;
    emit insertModeChanged(on);
}

TOvcController* TOvcController::DefaultController() {
    static TOvcController* controller = [] {
        auto* c = new TOvcController(nullptr);
        c->SetName(QStringLiteral("DefaultController"));
        return c;
    }();
    return controller;
}

bool TOvcController::ReadProperty(const QString& name, const QVariant& value) {
    if (name.compare(QLatin1String("EntryCommands.TableList"), Qt::CaseInsensitive) != 0) return false;
    const QStringList items = value.toStringList();
    // Each table name, then optionally its active flag and its count of
    // commands of its own.
    TOvcCommandTable* current = nullptr;
    for (const QString& item : items) {
        if (item.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            item.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            if (current) current->SetActive(item.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
            continue;
        }
        bool isNumber = false;
        item.toInt(&isNumber);
        if (isNumber) continue;
        current = commands_.FindTable(item);
    }
    return true;
}

VEY_REGISTER_NONVISUAL(TOvcController);

}  // namespace vey
