// Helpers for the metafile tests: metafiles as 16-bit words, and hand-built
// metafile bytes for the cases a recorder never produces.
#pragma once

#include "platform/gdi/Metafile.h"
#include "platform/gdi/WmfRecords.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace metafiletest {

// The whole metafile, header included, as little-endian words.
inline std::vector<std::uint16_t> words(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint16_t> out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(gdi::wmf::readWord(bytes.data() + i));
    return out;
}

// One record's function followed by its parameter words.
inline std::vector<std::uint16_t> recordWords(const gdi::MetaRecord& r) {
    std::vector<std::uint16_t> out{r.function};
    for (std::size_t i = 0; i < r.params.size() / 2; ++i)
        out.push_back(r.param(i));
    return out;
}

inline std::vector<std::vector<std::uint16_t>> allRecordWords(const gdi::Metafile& mf) {
    std::vector<std::vector<std::uint16_t>> out;
    for (const gdi::MetaRecord& r : mf.records())
        out.push_back(recordWords(r));
    return out;
}

// Builds metafile bytes record by record, with a header that can be made to
// lie about the sizes.
class RawMetafile {
public:
    RawMetafile& record(std::uint16_t function, std::initializer_list<std::uint16_t> params) {
        return recordWithSize(static_cast<std::uint32_t>(3 + params.size()), function, params);
    }
    RawMetafile& recordWithSize(std::uint32_t sizeWords, std::uint16_t function,
                                std::initializer_list<std::uint16_t> params) {
        gdi::wmf::appendDword(m_body, sizeWords);
        gdi::wmf::appendWord(m_body, function);
        for (std::uint16_t p : params)
            gdi::wmf::appendWord(m_body, p);
        return *this;
    }
    // A record whose parameter words are followed by bytes (a DIB, a region).
    RawMetafile& recordWithBytes(std::uint16_t function, std::initializer_list<std::uint16_t> params,
                                 const std::vector<std::uint8_t>& bytes) {
        recordWithSize(static_cast<std::uint32_t>(3 + params.size() + (bytes.size() + 1) / 2), function,
                       params);
        rawBytes(bytes);
        if (bytes.size() % 2)
            m_body.push_back(0);
        return *this;
    }
    RawMetafile& rawBytes(const std::vector<std::uint8_t>& bytes) {
        m_body.insert(m_body.end(), bytes.begin(), bytes.end());
        return *this;
    }
    RawMetafile& eof() { return record(gdi::META_EOF, {}); }

    std::vector<std::uint8_t> bytes(std::uint16_t type = 1, std::uint16_t numObjects = 0) const {
        std::vector<std::uint8_t> out;
        gdi::wmf::appendWord(out, type);
        gdi::wmf::appendWord(out, 9);
        gdi::wmf::appendWord(out, 0x0300);
        gdi::wmf::appendDword(out, static_cast<std::uint32_t>((18 + m_body.size()) / 2));
        gdi::wmf::appendWord(out, numObjects);
        gdi::wmf::appendDword(out, 3);
        gdi::wmf::appendWord(out, 0);
        out.insert(out.end(), m_body.begin(), m_body.end());
        return out;
    }

private:
    std::vector<std::uint8_t> m_body;
};

} // namespace metafiletest
