/*
 * Packs the column values of many records into one shared byte block and turns a record into Qt
 * values when something first reads it. Packer::Add appends a record to the block, and TakeInto
 * hands out one RowValues per record, which holds the shared block and its own offset. The
 * accessors defined here call unpack first, which fills values_ and lets go of the block. Even
 * const reads can therefore change a record's members, and a single unread record keeps the whole
 * block in memory.
 */
#include "db/rowvalues.h"

#include <QString>

#include <cstring>

namespace vey::dbi {

// The block: per value one kind byte, then 8 bytes for an integer or a
// real, or a 4-byte length and the bytes for text and blobs.

void RowValues::Packer::Add(const Raw* raw) {
    // The size is counted first so that the block grows once per record and p stays valid while it
    // is filled. An integer, a 3-byte text and a null take 9 + 8 + 1 = 18 bytes.
    qsizetype size = 0;
    for (int i = 0; i < columns_; ++i) {
        size += 1;
        switch (raw[i].kind) {
        case Raw::Integer:
        case Raw::Boolean:
        case Raw::Real: size += 8; break;
        case Raw::Text:
        case Raw::Blob: size += 4 + raw[i].size; break;
        case Raw::Null: break;
        }
    }
    // An offset is kept, not a pointer: the resize for a later record may move the block.
    const qsizetype at = block_.size();
    starts_.push_back(at);
    block_.resize(at + size);
    char* p = block_.data() + at;
    for (int i = 0; i < columns_; ++i) {
        const Raw& v = raw[i];
        *p++ = v.kind;
        switch (v.kind) {
        case Raw::Integer:
        case Raw::Boolean:
            // memcpy, because after the one-byte kinds a number can lie at an unaligned address.
            std::memcpy(p, &v.integer, 8);
            p += 8;
            break;
        case Raw::Real:
            std::memcpy(p, &v.real, 8);
            p += 8;
            break;
        case Raw::Text:
        case Raw::Blob: {
            const qint32 n = v.size;
            std::memcpy(p, &n, 4);
            p += 4;
            if (n > 0) std::memcpy(p, v.bytes, static_cast<size_t>(n));
            p += n;
            break;
        }
        case Raw::Null: break;
        }
    }
    // Holds only while both switches agree on the size of each kind; unpack has to follow the same
    // layout.
    Q_ASSERT(p == block_.constData() + at + size);
}

void RowValues::Packer::TakeInto(std::vector<RowValues>& out) {
    // Records without columns pack to nothing; the block must still not be
    // null, which would mean "not packed".
    if (block_.isNull()) block_ = QByteArray("", 0);
    out.reserve(out.size() + starts_.size());
    for (qsizetype at : starts_) {
        RowValues row;
        row.packed_ = block_;
        row.packedAt_ = at;
        row.packedCount_ = columns_;
        out.push_back(std::move(row));
    }
    // Without this the next Add would have to copy the block that the records now share.
    block_ = QByteArray();
    starts_.clear();
}

void RowValues::unpack() const {
    if (packed_.isNull()) return;
    QVector<QVariant> out(packedCount_);
    const char* p = packed_.constData() + packedAt_;
    for (int i = 0; i < packedCount_; ++i) {
        const auto kind = static_cast<Raw::Kind>(*p++);
        switch (kind) {
        case Raw::Integer: {
            qint64 n;
            std::memcpy(&n, p, 8);
            p += 8;
            out[i] = QVariant(static_cast<qlonglong>(n));
            break;
        }
        case Raw::Boolean: {
            qint64 n;
            std::memcpy(&n, p, 8);
            p += 8;
            out[i] = QVariant(n != 0);
            break;
        }
        case Raw::Real: {
            double d;
            std::memcpy(&d, p, 8);
            p += 8;
            out[i] = QVariant(d);
            break;
        }
        case Raw::Text:
        case Raw::Blob: {
            qint32 n;
            std::memcpy(&n, p, 4);
            p += 4;
            out[i] = kind == Raw::Text ? QVariant(QString::fromUtf8(p, n)) : QVariant(QByteArray(p, n));
            p += n;
            break;
        }
        case Raw::Null: out[i] = QVariant(QMetaType::fromType<QString>()); break;
        }
    }
    // The list is built aside and the block released last, since p reads from it. An exception
    // during the conversion leaves the record packed.
    values_ = std::move(out);
    packed_ = QByteArray();
    packedAt_ = 0;
    packedCount_ = 0;
}

void RowValues::resize(qsizetype count) {
    // While packed, size() answers from packedCount_, and a later unpack would overwrite a resized
    // values_.
    unpack();
    values_.resize(count);
}

QVariant RowValues::value(qsizetype index) const {
    unpack();
    return values_.value(index);
}

const QVariant& RowValues::operator[](qsizetype index) const {
    unpack();
    // Unlike value(), the index must be within range.
    return values_[index];
}

QVariant& RowValues::operator[](qsizetype index) {
    unpack();
    return values_[index];
}

bool RowValues::operator==(const RowValues& other) const {
    unpack();
    other.unpack();
    return values_ == other.values_;
}

}  // namespace vey::dbi
