#include "platform/gdi/PdfStreamJoin.h"

#include "formats/AtomicFile.h"
#include "platform/gdi/PdfStream.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace gdi {

namespace {

constexpr std::string_view STREAM_END = "\nendstream\nendobj\n";
constexpr std::size_t XREF_ENTRY = 20;
constexpr std::size_t COPY_PIECE = 256 * 1024;
// Every dictionary of a stream the writer makes fits in this; a longer
// object (a page tree's kids) is read whole.
constexpr std::size_t HEAD = 4096;

// --- Tokens ------------------------------------------------------------------

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}
bool isDelimiter(char c) {
    return std::strchr("()<>[]{}/%", c) != nullptr && c != '\0';
}

struct Token {
    enum Kind { Integer, Other, Keyword, End } kind = End;
    std::size_t begin = 0, end = 0;
};

// The token of text from at on, or End when text ends (or a string in it
// does not); strings, names and comments are skipped whole, so that nothing
// inside them is taken for a reference.
Token nextToken(std::string_view text, std::size_t& at) {
    while (at < text.size() && isSpace(text[at]))
        ++at;
    Token token;
    token.begin = at;
    if (at >= text.size())
        return token;
    const char c = text[at];
    if (c == '(') {
        int depth = 0;
        for (; at < text.size(); ++at) {
            if (text[at] == '\\')
                ++at;
            else if (text[at] == '(')
                ++depth;
            else if (text[at] == ')' && --depth == 0)
                break;
        }
        if (at >= text.size())
            return token;
        ++at;
        token.kind = Token::Other;
    } else if (c == '%') {
        while (at < text.size() && text[at] != '\n' && text[at] != '\r')
            ++at;
        return nextToken(text, at);
    } else if (c == '<' || c == '>') {
        if (at + 1 < text.size() && text[at + 1] == c) {
            at += 2;
        } else if (c == '<') {
            at = text.find('>', at);
            if (at == std::string_view::npos)
                return {Token::End, token.begin, text.size()};
            ++at;
        } else {
            ++at;
        }
        token.kind = Token::Other;
    } else if (c == '[' || c == ']' || c == '{' || c == '}' || c == ')') {
        ++at;
        token.kind = Token::Other;
    } else {
        // A name (after its slash), a number or a keyword: regular characters.
        if (c == '/')
            ++at;
        while (at < text.size() && !isSpace(text[at]) && !isDelimiter(text[at]))
            ++at;
        const std::string_view word = text.substr(token.begin, at - token.begin);
        const bool digits = !word.empty() && std::all_of(word.begin(), word.end(),
                                                         [](char d) { return d >= '0' && d <= '9'; });
        token.kind = c == '/' ? Token::Other : digits ? Token::Integer : Token::Keyword;
    }
    token.end = at;
    return token;
}

std::optional<std::uint64_t> numberOf(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// --- One input ---------------------------------------------------------------

class Input {
public:
    explicit Input(const std::string& path) : m_path(path) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (m_fd >= 0 && ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode))
            m_size = static_cast<std::uint64_t>(info.st_size);
        else
            m_error = std::string("cannot be read: ") + std::strerror(m_fd >= 0 ? EISDIR : errno);
    }
    ~Input() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    const std::string& path() const { return m_path; }
    std::uint64_t size() const { return m_size; }
    const std::string& error() const { return m_error; }
    bool ok() const { return m_error.empty(); }

    // The bytes at [offset, offset + count); false (error set) when they are
    // not all there. The objects are read in the order they lie, so reads
    // are served from a window that moves on through the file.
    bool read(std::uint64_t offset, std::size_t count, std::string& bytes) {
        if (offset < m_windowStart || offset + count > m_windowStart + m_window.size()) {
            if (count > WINDOW)
                return readAt(offset, count, bytes);
            const auto fill =
                static_cast<std::size_t>(std::min<std::uint64_t>(WINDOW, m_size - std::min(offset, m_size)));
            if (fill < count) {
                m_error = "is cut short";
                return false;
            }
            if (!readAt(offset, fill, m_window))
                return false;
            m_windowStart = offset;
        }
        bytes.assign(m_window, static_cast<std::size_t>(offset - m_windowStart), count);
        return true;
    }
    void fail(std::string why) {
        if (m_error.empty())
            m_error = std::move(why);
    }

private:
    static constexpr std::size_t WINDOW = 1 << 20;

    bool readAt(std::uint64_t offset, std::size_t count, std::string& bytes) {
        bytes.resize(count);
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n =
                ::pread(m_fd, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_error = n < 0 ? std::string("cannot be read: ") + std::strerror(errno) : "is cut short";
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    std::string m_path;
    std::string m_error;
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::string m_window; // the bytes from m_windowStart on
    std::uint64_t m_windowStart = 0;
};

// What the end of a document of the writer's layout says.
struct Tail {
    std::uint64_t objects = 0; // the trailer's /Size
    std::uint64_t xref = 0;    // where the cross-reference starts
    std::uint64_t trailer = 0; // where it ends
};

enum class Layout { Ours, Foreign, Damaged };

// Whether input has the writer's header and trailer; its tail when it has.
Layout layoutOf(Input& input, Tail& tail) {
    std::string bytes;
    if (!input.ok())
        return Layout::Damaged;
    if (input.size() < PDF_STREAM_HEADER.size() || !input.read(0, PDF_STREAM_HEADER.size(), bytes))
        return Layout::Foreign;
    if (bytes != PDF_STREAM_HEADER)
        return Layout::Foreign;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(input.size(), 256));
    if (!input.read(input.size() - count, count, bytes))
        return Layout::Damaged;
    const std::string_view end(bytes);
    const std::size_t start = end.rfind("\nstartxref\n");
    if (!end.ends_with("\n%%EOF\n") || start == std::string_view::npos) {
        input.fail("is cut short: it does not end as a PDF file does");
        return Layout::Damaged;
    }
    // Another program that appended to the file (an incremental update)
    // ends it its own way: the general join reads it.
    constexpr std::string_view TRAILER = "\ntrailer\n<< /Size ", ROOT = " /Root 1 0 R >>";
    const std::size_t trailer = end.rfind(TRAILER, start);
    if (trailer == std::string_view::npos)
        return Layout::Foreign;
    const std::size_t size = trailer + TRAILER.size(), root = end.find(ROOT, size);
    const auto objects = numberOf(end.substr(size, root - size));
    const auto xref = numberOf(end.substr(start + 11, end.size() - 7 - (start + 11)));
    if (root == std::string_view::npos || root + ROOT.size() != start || !objects || !xref || *objects < 4)
        return Layout::Foreign;
    tail.objects = *objects;
    tail.xref = *xref;
    tail.trailer = input.size() - count + trailer + 1;
    if (tail.xref >= tail.trailer || tail.xref < PDF_STREAM_HEADER.size()) {
        input.fail("is damaged: its cross-reference is out of place");
        return Layout::Damaged;
    }
    return Layout::Ours;
}

// The offsets of input's objects by number (0 unused), from its
// cross-reference; none (error set) when it is not whole and in order.
std::optional<std::vector<std::uint64_t>> offsetsOf(Input& input, const Tail& tail) {
    const std::string head = "xref\n0 " + std::to_string(tail.objects) + "\n";
    std::string bytes;
    if (tail.xref + head.size() + tail.objects * XREF_ENTRY != tail.trailer ||
        !input.read(tail.xref, head.size(), bytes) || bytes != head) {
        input.fail("is damaged: its cross-reference is not whole");
        return std::nullopt;
    }
    std::vector<std::uint64_t> offsets(tail.objects, 0);
    constexpr std::size_t ENTRIES = 4096;
    for (std::uint64_t first = 0; first < tail.objects; first += ENTRIES) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(ENTRIES, tail.objects - first));
        if (!input.read(tail.xref + head.size() + first * XREF_ENTRY, count * XREF_ENTRY, bytes))
            return std::nullopt;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view entry = std::string_view(bytes).substr(i * XREF_ENTRY, XREF_ENTRY);
            const std::uint64_t number = first + i;
            const auto offset = numberOf(entry.substr(0, 10));
            const bool fine = number == 0 ? entry == "0000000000 65535 f \n"
                                          : offset && entry.substr(10) == " 00000 n \n" &&
                                                *offset >= PDF_STREAM_HEADER.size() && *offset < tail.xref;
            if (!fine) {
                input.fail("is damaged: entry " + std::to_string(number) + " of its cross-reference");
                return std::nullopt;
            }
            offsets[number] = number ? *offset : 0;
        }
    }
    return offsets;
}

// --- The joined document -----------------------------------------------------

class Output {
public:
    explicit Output(const std::string& path) : m_file(path) {}
    bool ok() const { return m_file.ok(); }
    void put(std::string_view bytes) {
        m_file.Write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        m_written += bytes.size();
    }
    void startObject(std::uint64_t number) {
        m_offsets[number] = m_written;
        put(std::to_string(number) + " 0 obj\n");
    }
    std::vector<std::uint64_t>& offsets() { return m_offsets; }
    const std::uint64_t& written() const { return m_written; }
    bool commit() { return m_file.Commit(); }

private:
    formats::AtomicFileWriter m_file;
    std::uint64_t m_written = 0;
    std::vector<std::uint64_t> m_offsets;
};

// Copies one input's objects into out: object n (from 3) becomes base + n - 2;
// references to its page tree become references to the joined one; its
// catalog and page tree are left out, its pages added to pages in order.
class InputCopy {
public:
    InputCopy(Input& input, const Tail& tail, std::uint64_t base, Output& out, std::vector<int>& pages)
        : m_input(input), m_tail(tail), m_base(base), m_out(out), m_pages(pages) {}

    bool run() {
        const auto offsets = offsetsOf(m_input, m_tail);
        if (!offsets)
            return false;
        // The objects as they lie in the file, each up to the next.
        std::vector<std::uint32_t> order(offsets->size() - 1);
        std::iota(order.begin(), order.end(), 1u);
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return (*offsets)[a] < (*offsets)[b]; });
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::uint64_t from = (*offsets)[order[i]];
            const std::uint64_t to = i + 1 < order.size() ? (*offsets)[order[i + 1]] : m_tail.xref;
            if (to <= from || !copyObject(order[i], from, to - from)) {
                m_input.fail("is damaged: object " + std::to_string(order[i]) + " is not whole");
                return false;
            }
        }
        return true;
    }

private:
    std::optional<std::uint64_t> renumbered(std::string_view number) const {
        const auto n = numberOf(number);
        if (!n || *n == 0 || *n >= m_tail.objects)
            return std::nullopt;
        return *n <= PDF_PAGE_TREE ? *n : m_base + *n - PDF_PAGE_TREE;
    }

    bool copyObject(std::uint64_t number, std::uint64_t offset, std::uint64_t size) {
        const std::string opening = std::to_string(number) + " 0 obj\n";
        std::string text;
        if (!m_input.read(offset, static_cast<std::size_t>(std::min<std::uint64_t>(size, HEAD)), text) ||
            !text.starts_with(opening))
            return false;
        // A page tree's tokens are as many as its pages: its kids are taken
        // as they come, the last two tokens kept.
        std::vector<Token> tokens;
        const std::size_t pagesBefore = m_pages.size();
        std::size_t at = opening.size();
        for (;;) {
            const Token token = nextToken(text, at);
            // A token at the end of a head that is not the whole object may
            // be cut short ("strea", a number missing its last digits).
            if (token.kind == Token::End || (token.end == text.size() && text.size() < size)) {
                if (text.size() == size)
                    return false;
                // Longer than a stream's dictionary: read whole.
                if (!m_input.read(offset, static_cast<std::size_t>(size), text))
                    return false;
                tokens.clear();
                m_pages.resize(pagesBefore);
                at = opening.size();
                continue;
            }
            const std::string_view word = std::string_view(text).substr(token.begin, token.end - token.begin);
            if (token.kind == Token::Keyword && (word == "stream" || word == "endobj")) {
                const bool stream = word == "stream";
                if (stream ? text.compare(token.end, 1, "\n") != 0
                           : token.end + 1 != size || text.compare(token.end, 1, "\n") != 0)
                    return false;
                const std::size_t bodyEnd = stream ? token.end + 1 : token.begin;
                if (number == PDF_PAGE_TREE || number == PDF_CATALOG)
                    return true;
                if (!copyBody(number, text, tokens, bodyEnd))
                    return false;
                if (stream)
                    return copyStreamData(text, tokens, offset + bodyEnd, size - bodyEnd);
                m_out.put("endobj\n");
                return true;
            }
            if (number == PDF_PAGE_TREE) {
                if (token.kind == Token::Keyword && word == "R" && !takePage(text, tokens))
                    return false;
                if (tokens.size() == 2)
                    tokens.erase(tokens.begin());
            }
            tokens.push_back(token);
        }
    }

    // The body up to bodyEnd with every reference renumbered.
    bool copyBody(std::uint64_t number, const std::string& text, const std::vector<Token>& tokens,
                  std::size_t bodyEnd) {
        const auto self = renumbered(std::to_string(number));
        if (!self)
            return false;
        m_out.startObject(*self);
        std::string body;
        std::size_t copied = std::to_string(number).size() + 7; // past "N 0 obj\n"
        for (std::size_t i = 2; i < tokens.size(); ++i) {
            const auto word = [&](std::size_t k) {
                return std::string_view(text).substr(tokens[k].begin, tokens[k].end - tokens[k].begin);
            };
            if (tokens[i].kind != Token::Keyword || word(i) != "R" || tokens[i - 1].kind != Token::Integer ||
                tokens[i - 2].kind != Token::Integer)
                continue;
            const auto target = renumbered(word(i - 2));
            if (!target || word(i - 1) != "0")
                return false;
            body.append(text, copied, tokens[i - 2].begin - copied);
            body += std::to_string(*target);
            copied = tokens[i - 2].end;
        }
        body.append(text, copied, bodyEnd - copied);
        m_out.put(body);
        return true;
    }

    // A stream's data and its end, byte for byte, after checking that its
    // length is the one its dictionary gives.
    bool copyStreamData(const std::string& text, const std::vector<Token>& tokens, std::uint64_t offset,
                        std::uint64_t size) {
        std::optional<std::uint64_t> length;
        for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
            if (text.compare(tokens[i].begin, tokens[i].end - tokens[i].begin, "/Length") == 0 &&
                tokens[i + 1].kind == Token::Integer)
                length = numberOf(std::string_view(text).substr(tokens[i + 1].begin,
                                                                tokens[i + 1].end - tokens[i + 1].begin));
        if (!length || *length + STREAM_END.size() != size)
            return false;
        std::string piece;
        for (std::uint64_t done = 0; done < size;) {
            const std::size_t count =
                static_cast<std::size_t>(std::min<std::uint64_t>(COPY_PIECE, size - done));
            if (!m_input.read(offset + done, count, piece))
                return false;
            done += count;
            if (done == size && !std::string_view(piece).ends_with(STREAM_END))
                return false;
            m_out.put(piece);
        }
        return true;
    }

    // A kid of the input's page tree, the reference ending with the two
    // tokens before, renumbered and added to the joined pages.
    bool takePage(const std::string& text, const std::vector<Token>& before) {
        if (before.size() != 2 || before[0].kind != Token::Integer)
            return false;
        const auto kid =
            renumbered(std::string_view(text).substr(before[0].begin, before[0].end - before[0].begin));
        if (!kid || *kid <= PDF_PAGE_TREE)
            return false;
        m_pages.push_back(static_cast<int>(*kid));
        return true;
    }

    Input& m_input;
    const Tail& m_tail;
    std::uint64_t m_base;
    Output& m_out;
    std::vector<int>& m_pages;
};

} // namespace

StreamJoin JoinStreamedPdfs(const std::vector<std::string>& inputs, const std::string& outPath,
                            std::string& error) {
    if (inputs.empty()) {
        error = "no PDF files to join";
        return StreamJoin::Failed;
    }
    // Every input is looked at before anything is written: one made by
    // another program sends them all to the general join.
    std::vector<Tail> tails(inputs.size());
    std::uint64_t objects = PDF_PAGE_TREE + 1;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        Input input(inputs[i]);
        switch (layoutOf(input, tails[i])) {
        case Layout::Foreign:
            return StreamJoin::NotOurs;
        case Layout::Damaged:
            error = inputs[i] + ": " + input.error();
            return StreamJoin::Failed;
        case Layout::Ours:
            objects += tails[i].objects - (PDF_PAGE_TREE + 1);
        }
    }
    if (objects > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        error = "too many objects to join into one PDF file";
        return StreamJoin::Failed;
    }

    // The joined file is put in place only once it is whole.
    Output out(outPath);
    if (!out.ok()) {
        error = outPath + ": cannot be written (" + std::strerror(errno) + ")";
        return StreamJoin::Failed;
    }
    out.offsets().assign(objects, 0);
    out.put(PDF_STREAM_HEADER);
    std::vector<int> pages;
    std::uint64_t base = PDF_PAGE_TREE;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        Input input(inputs[i]);
        if (!InputCopy(input, tails[i], base, out, pages).run()) {
            error = inputs[i] + ": " + (input.error().empty() ? "is damaged" : input.error());
            return StreamJoin::Failed;
        }
        base += tails[i].objects - (PDF_PAGE_TREE + 1);
    }
    if (pages.empty()) {
        error = "the files to join have no pages";
        return StreamJoin::Failed;
    }
    WritePdfEnd([&out](std::string_view bytes) { out.put(bytes); }, out.written(), out.offsets(), pages);
    if (!out.commit()) {
        error = outPath + ": cannot be written (" + std::strerror(errno) + ")";
        return StreamJoin::Failed;
    }
    return StreamJoin::Joined;
}

} // namespace gdi
