/*
 * Runs SQL text with named parameters and presents the result as a data set. parse() turns the
 * text into engineText_ with ? marks, and run() prepares it, binds the values and executes it for
 * InternalOpen, Refresh and ExecSQL. Rows move from cursor_ into rows_ only as far as the Fetch
 * methods ask through pull(), and stay there until close or refresh. A record's ordinal is its
 * index in rows_, which is how the Fetch methods find their place again.
 */
#include "db/query.h"

#include "db/connection.h"
#include "db/database.h"

#include <QSqlField>
#include <QSqlRecord>

#include <limits>

namespace vey {

TQuery::TQuery(QObject* owner) : TDataSet(owner) {}

TQuery::~TQuery() {
    // Events go first so that closing calls no handler of a form that may itself be going away.
    // The close must happen here, since InternalClose can no longer be reached once the base
    // destructor runs.
    ClearEvents();
    if (Active()) {
        try {
            Close();
        } catch (...) {
        }
    }
}

void TQuery::SetSQLList(const QStringList& lines) {
    // An open result belongs to the old text. The new text is parsed later, when parameters are
    // asked for or the statement runs.
    if (Active()) Close();
    sql_ = lines;
}

QString TQuery::Text() const { return sql_.join(QStringLiteral("\r\n")); }

// Rewrites each :name as ? and records which parameter it stands for. "A = :X AND B = :x" becomes
// "A = ? AND B = ?" with one entry in params_ and slots_ holding 0, 0, because names ignore case.
void TQuery::parse() {
    const QString text = Text();
    if (text == parsedText_ && !engineText_.isEmpty()) return;
    // Parameters whose names survive a change of the text are copied from here with their values,
    // so editing the SQL does not force callers to bind everything again.
    QList<TParam> old = params_;
    params_.clear();
    slots_.clear();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Quoted text is copied whole, so a colon in 'a:b' starts no parameter. A doubled quote as
        // in 'it''s' works out as two quoted pieces side by side; an unclosed quote runs to the
        // end of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() - 1 : end;
            out += text.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        // A comment is copied up to and including its line break, so colons and quotes inside it
        // are ignored.
        if (c == QLatin1Char('-') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('-')) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0) end = text.size() - 1;
            out += text.mid(i, end - i + 1);
            i = end;
            continue;
        }
        // The PostgreSQL cast operator is consumed as a pair. Otherwise the second colon of x::int
        // would begin a parameter named int.
        if (c == QLatin1Char(':') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char(':')) {
            out += QStringLiteral("::");
            ++i;
            continue;
        }
        // A colon before a digit or a sign is ordinary text and falls through to the plain copy
        // below.
        if (c == QLatin1Char(':') && i + 1 < text.size() && (text.at(i + 1).isLetter() || text.at(i + 1) == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < text.size() && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_'))) ++j;
            const QString name = text.mid(i + 1, j - i - 1);
            int index = -1;
            for (int p = 0; p < params_.size(); ++p)
                if (params_[p].Name().compare(name, Qt::CaseInsensitive) == 0) index = p;
            if (index < 0) {
                TParam param(name);
                for (const TParam& o : old)
                    if (o.Name().compare(name, Qt::CaseInsensitive) == 0) param = o;
                params_.append(param);
                index = static_cast<int>(params_.size()) - 1;
            }
            // One slot per occurrence, not per name, since the engine numbers its ? marks by
            // position.
            slots_.append(index);
            out += QLatin1Char('?');
            // The loop's ++i then lands on the first character after the name.
            i = j - 1;
            continue;
        }
        out += c;
    }
    parsedText_ = text;
    engineText_ = out;
}

int TQuery::ParamCount() {
    parse();
    return static_cast<int>(params_.size());
}

// The pointer leads into params_, which parse() rebuilds when the SQL text has changed, so do not
// hold it across such a change.
TParam* TQuery::Params(int index) {
    parse();
    if (index < 0 || index >= params_.size()) throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return &params_[index];
}

TParam* TQuery::ParamByName(const QString& name) {
    parse();
    for (TParam& p : params_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

std::unique_ptr<QSqlQuery> TQuery::run() {
    parse();
    dbi::Connection& conn = RequireDatabase()->Connection();
    conn.PrepareSqlText(engineText_);
    auto q = std::make_unique<QSqlQuery>(conn.Db());
    // SQLite steps the statement as rows are read. The PostgreSQL client
    // takes the whole result at once, which leaves the connection free for
    // the other data sets on it (a streaming result would hold it).
    q->setForwardOnly(conn.Kind() == TDriverKind::Sqlite);
    if (!q->prepare(engineText_)) conn.Raise(q->lastError());
    for (int i = 0; i < slots_.size(); ++i) {
        const TParam& p = params_[slots_[i]];
        // Never bound and bound to null are different: the first raises here, the second is sent
        // as a null.
        if (!p.Bound()) throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(p.Name()));
        QVariant v = p.Value();
        if (!v.isNull()) {
            // Converts to the declared type before binding, so the text "42" in an ftInteger
            // parameter reaches the engine as a number.
            switch (p.DataType()) {
            case ftInteger: v = v.toLongLong(); break;
            case ftFloat: v = v.toDouble(); break;
            case ftString: v = v.toString(); break;
            case ftDateTime: v = v.toDateTime(); break;
            case ftBoolean: v = v.toBool(); break;
            default: break;
            }
        }
        q->bindValue(i, v);
    }
    conn.Exec(*q);
    return q;
}

void TQuery::InternalOpen() {
    cursor_ = run();
    if (!cursor_->isSelect()) {
        // Dropped before raising, so a failed open leaves no cursor behind.
        cursor_.reset();
        throw EDatabaseError(QStringLiteral("The statement returns no result set; run it with ExecSQL"));
    }
    const QSqlRecord rec = cursor_->record();
    QList<ColumnDef> defs;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        ColumnDef d;
        d.name = f.name().toUpper();
        switch (f.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short: d.type = ftInteger; break;
        case QMetaType::Double:
        case QMetaType::Float: d.type = ftFloat; break;
        case QMetaType::Bool: d.type = ftBoolean; break;
        case QMetaType::QDateTime:
        case QMetaType::QDate: d.type = ftDateTime; break;
        default:
            d.type = ftString;
            // Drivers report a length of zero or less when they know none; 255 then stands in.
            d.size = f.length() > 0 ? f.length() : 255;
            break;
        }
        defs.append(d);
    }
    // Nothing is read yet. The first Fetch call pulls rows, and it needs the column count that
    // BindFields sets up.
    rows_.clear();
    finished_ = false;
    BindFields(defs);
}

void TQuery::InternalClose() {
    cursor_.reset();
    rows_.clear();
    // clear() keeps the vector's capacity, so a large result would otherwise go on holding its
    // memory after the close.
    rows_.shrink_to_fit();
    finished_ = true;
}

// Reads until the row with index upTo is in rows_ or the result ends, and tells whether that row
// exists. With 3 rows held, pull(4) reads two more.
bool TQuery::pull(qint64 upTo) {
    while (static_cast<qint64>(rows_.size()) <= upTo && !finished_) {
        if (!cursor_ || !cursor_->next()) {
            // Set before the error check, so a cursor that failed is not stepped again by a later
            // call.
            finished_ = true;
            if (cursor_) {
                // next() returns false both at the end and on an error; only lastError tells a
                // broken read from a complete result.
                if (cursor_->lastError().isValid()) RequireDatabase()->Connection().Raise(cursor_->lastError());
                cursor_->finish();
            }
            break;
        }
        TRecord r;
        const int n = ColumnCount();
        r.values.resize(n);
        for (int i = 0; i < n; ++i) r.values[i] = cursor_->value(i);
        r.ordinal = static_cast<qint64>(rows_.size());
        rows_.push_back(std::move(r));
    }
    return static_cast<qint64>(rows_.size()) > upTo;
}

// Reads only what rows_ already holds, so callers pull first. Fewer than count rows come back near
// the end.
TDataSet::Records TQuery::slice(qint64 from, int count) const {
    Records out;
    for (qint64 i = std::max<qint64>(from, 0); i < static_cast<qint64>(rows_.size()) && static_cast<int>(out.size()) < count; ++i)
        out.push_back(rows_[static_cast<size_t>(i)]);
    return out;
}

// Walks downwards and returns the nearest row first: with ten rows, from 9 and count 3 gives rows
// 9, 8, 7.
TDataSet::Records TQuery::sliceBack(qint64 from, int count) const {
    Records out;
    for (qint64 i = std::min<qint64>(from, static_cast<qint64>(rows_.size()) - 1); i >= 0 && static_cast<int>(out.size()) < count; --i)
        out.push_back(rows_[static_cast<size_t>(i)]);
    return out;
}

TDataSet::Records TQuery::FetchFirst(int count) {
    pull(count - 1);
    return slice(0, count);
}

TDataSet::Records TQuery::FetchLast(int count) {
    // The last row is known only once the whole result has been read, so this loads every
    // remaining row into memory.
    pull(std::numeric_limits<qint64>::max() - 1);
    return sliceBack(static_cast<qint64>(rows_.size()) - 1, count);
}

TDataSet::Records TQuery::FetchAfter(const TRecord& from, int count) {
    // From ordinal 4 with count 3, this pulls up to index 7 and returns rows 5, 6 and 7.
    pull(from.ordinal + count);
    return slice(from.ordinal + 1, count);
}

// No pull is needed, because rows before a fetched record are already in rows_. From ordinal 0 the
// result is empty.
TDataSet::Records TQuery::FetchBefore(const TRecord& from, int count) { return sliceBack(from.ordinal - 1, count); }

TDataSet::Records TQuery::FetchFrom(const TRecord& from, int count) {
    // Includes the starting row itself, hence the - 1: ordinal 4 with count 3 gives rows 4, 5 and
    // 6.
    pull(from.ordinal + count - 1);
    return slice(from.ordinal, count);
}

void TQuery::Refresh() {
    CheckBrowseMode();
    cursor_.reset();
    // Runs the statement with the parameter values as they are now, while the field bindings made
    // at open are kept.
    cursor_ = run();
    rows_.clear();
    finished_ = false;
    ReadFirst();
    // Sent last, once the new rows are in place, so that controls reading in response see the
    // fresh data.
    DataEvent(deDataSetChange);
}

// Uses a local query instead of cursor_, so rows of an open result are left alone. The affected
// count is read before finish() ends the statement.
void TQuery::ExecSQL() {
    std::unique_ptr<QSqlQuery> q = run();
    rowsAffected_ = q->numRowsAffected();
    q->finish();
}

}  // namespace vey
