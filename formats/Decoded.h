// What a reader of a file hands back: the decoded value, or the reason it
// could not be had (which file, which record, what was wrong), so that every
// caller can name the fault instead of guessing it from the bytes again.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace formats {

struct FormatError {
    enum class Kind {
        CannotOpen, // missing, or not ours to read
        NotRegular, // a directory, a FIFO, a device
        Unreadable, // the read itself failed, or the bytes cannot be held in memory
        TooLarge,   // larger than the reader takes
        NotValid,   // the bytes are not the layout they should be
    };
    Kind kind = Kind::NotValid;
    std::string file; // as the caller named it; empty for bytes from memory
    int record = 0;   // 1-based record the fault lies in; 0 for the header or the file as a whole
    std::string what; // the fault in words, without the file name

    // "FILE: what" (just what when there is no file name).
    std::string message() const { return file.empty() ? what : file + ": " + what; }
};

// Either a value or a FormatError; tested like an optional.
template <typename T> class Decoded {
public:
    Decoded(T value) : m_value(std::move(value)) {}
    Decoded(FormatError error) : m_error(std::move(error)) {}

    explicit operator bool() const { return m_value.has_value(); }
    bool has_value() const { return m_value.has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    T& value() { return m_value.value(); }
    const FormatError& error() const { return m_error; }

private:
    std::optional<T> m_value;
    FormatError m_error;
};

// How a reader treats a file that is damaged past its header. The designer
// keeps the whole records before a damaged one and reports the damage; the
// engine does the same without a report; the command line (and the designer
// for font lists) refuses the file. Bytes after the last record are
// ignored unless refused.
struct ReadPolicy {
    enum class DamagedRecord { KeepEarlier, RefuseFile };
    DamagedRecord damagedRecord = DamagedRecord::KeepEarlier;
    bool checkSignature = true;       // a form's "TSRAVer:"; font lists compare their own
    bool refuseTrailingBytes = false; // bytes after the last record make the file damaged

    static ReadPolicy Designer() { return {}; }
    static ReadPolicy Engine() { return {DamagedRecord::KeepEarlier, false, false}; }
    static ReadPolicy Whole() { return {DamagedRecord::RefuseFile, true, true}; }
};

} // namespace formats
