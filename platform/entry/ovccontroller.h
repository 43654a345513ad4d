// The entry controller: the non-visual component that the entry fields of a
// form share. It holds the command tables that turn keys into field commands
// and the insert/overwrite mode, which is one mode for all its fields (the
// Insert key in one field switches them all).
//
// Command tables, tried in their order; the first active table that maps a
// key decides its command, and a key no active table maps is left to the
// field's ordinary editing (so a field without any active table still types,
// moves and deletes as any Qt line edit does):
//
//   "Default"   Left, Right, Ctrl+Left/Right (word), Home, End, Backspace,
//               Delete, Ctrl+Backspace (word before), Insert (insert and
//               overwrite mode), Ctrl+Z (restore the text the field had when
//               it took the focus), Tab and Shift+Tab (next, previous field)
//   "WordStar"  Ctrl+S/D (char left/right), Ctrl+A/F (word left/right),
//               Ctrl+G (delete), Ctrl+H (backspace), Ctrl+T (delete word),
//               Ctrl+Y (delete line), Ctrl+V (insert mode), Ctrl+E/X
//               (previous/next field), Ctrl+Q+S/D are not kept: Qt knows no
//               two-key chords in a line edit
//   "Grid"      Enter and Down (next field), Up (previous field), as in a
//               column of fields laid out like a grid
//
// A new controller has all three with "Default" active and the other two
// inactive. In a layout:
//
//   object OvcController1: TOvcController
//     EntryCommands.TableList = ('Default' True 'WordStar' False 'Grid' False)
//   end
//
// Each name may be followed by True/False (active) and by a number (how many
// commands of its own the table has, which are not stored; only 0 is taken).
#pragma once

#include "forms/formreader.h"
#include "rtl/classes.h"

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QKeyEvent;

namespace vey {

enum TOvcCommand {
    ccNone,
    ccLeft,
    ccRight,
    ccWordLeft,
    ccWordRight,
    ccHome,
    ccEnd,
    ccBack,
    ccDel,
    ccDelWordLeft,
    ccDelWordRight,
    ccDelLine,
    ccIns,
    ccRestore,
    ccNextField,
    ccPrevField,
};

struct TOvcCommandEntry {
    QKeyCombination key;
    TOvcCommand command = ccNone;
};

class TOvcCommandTable {
public:
    TOvcCommandTable(QString name, bool active, QList<TOvcCommandEntry> commands);
    const QString& Name() const { return name_; }
    bool Active() const { return active_; }
    void SetActive(bool on) { active_ = on; }
    const QList<TOvcCommandEntry>& Commands() const { return commands_; }
    // ccNone when the table does not map the key.
    TOvcCommand Lookup(QKeyCombination key) const;

private:
    QString name_;
    bool active_ = false;
    QList<TOvcCommandEntry> commands_;
};

class TOvcCommandProcessor {
public:
    // The three standard tables, "Default" active.
    TOvcCommandProcessor();

    int TableCount() const { return static_cast<int>(tables_.size()); }
    TOvcCommandTable& Table(int index) { return tables_[index]; }
    const TOvcCommandTable& Table(int index) const { return tables_.at(index); }
    QStringList TableNames() const;
    // By name, without regard to case; null when there is none.
    TOvcCommandTable* FindTable(const QString& name);
    const TOvcCommandTable* FindTable(const QString& name) const;
    bool TableActive(const QString& name) const;
    // Unknown names are ignored.
    void SetTableActive(const QString& name, bool on);

    // The command of the first active table that maps the key.
    TOvcCommand Translate(QKeyCombination key) const;
    TOvcCommand Translate(const QKeyEvent* event) const;

private:
    QList<TOvcCommandTable> tables_;
};

class TOvcController : public QObject, public TComponent, public TPropertyReader {
    Q_OBJECT
    Q_PROPERTY(bool InsertMode READ InsertMode WRITE SetInsertMode)
public:
    explicit TOvcController(TComponent* owner);
    ~TOvcController() override;

    TOvcCommandProcessor& EntryCommands() { return commands_; }
    const TOvcCommandProcessor& EntryCommands() const { return commands_; }

    // True (the start) types before the caret; false overwrites the
    // character under it, with a block caret.
    bool InsertMode() const { return insertMode_; }
    void SetInsertMode(bool on);

    // The controller of fields that name none.
    static TOvcController* DefaultController();

    bool ReadProperty(const QString& name, const QVariant& value) override;

signals:
    void insertModeChanged(bool insertMode);

private:
    TOvcCommandProcessor commands_;
    bool insertMode_ = true;
};

}  // namespace vey
