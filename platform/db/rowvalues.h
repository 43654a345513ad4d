// Inside the layer: the values of one buffered record.
//
// A record read from the embedded engine arrives packed (its column values
// as the engine gave them, text still UTF-8, in one block) and becomes a
// list of Qt values the first time anyone reads it. A scan through a table
// reads many records that nobody looks at, and the conversion with its
// allocations per value was most of what a step cost. Values read the same
// whether the record was packed or not: text QString, integer qlonglong,
// real double, blob QByteArray, boolean bool, null a null QString variant
// (the types Qt's drivers give). Not for the units.
#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>

#include <vector>

namespace vey::dbi {

class RowValues {
public:
    // One value as the engine hands it over; text and blob bytes are
    // copied by Pack.
    struct Raw {
        enum Kind : char { Null, Integer, Real, Text, Blob, Boolean };  // Boolean: in integer
        Kind kind = Null;
        qint64 integer = 0;
        double real = 0;
        const char* bytes = nullptr;
        int size = 0;
    };

    // Packs the rows of one read into one shared block: a record costs no
    // allocation of its own until it is read.
    class Packer {
    public:
        explicit Packer(int columns) : columns_(columns) {}
        void Add(const Raw* raw);
        // The rows added so far, in order; the packer starts again empty.
        void TakeInto(std::vector<RowValues>& out);

    private:
        int columns_;
        QByteArray block_;
        std::vector<qsizetype> starts_;
    };

    RowValues() = default;
    explicit RowValues(qsizetype count) : values_(count) {}
    RowValues(QVector<QVariant> values) : values_(std::move(values)) {}

    qsizetype size() const { return packed_.isNull() ? values_.size() : packedCount_; }
    bool Packed() const { return !packed_.isNull(); }
    void resize(qsizetype count);
    // Null (an invalid QVariant) outside 0..size()-1.
    QVariant value(qsizetype index) const;
    const QVariant& operator[](qsizetype index) const;
    QVariant& operator[](qsizetype index);
    bool operator==(const RowValues& other) const;
    bool operator!=(const RowValues& other) const { return !(*this == other); }

private:
    void unpack() const;

    // Either packed_ holds the record (packedCount_ values from
    // packedAt_ on, in a block that other records share) or values_ does.
    mutable QVector<QVariant> values_;
    mutable QByteArray packed_;
    mutable qsizetype packedAt_ = 0;
    mutable int packedCount_ = 0;
};

}  // namespace vey::dbi
