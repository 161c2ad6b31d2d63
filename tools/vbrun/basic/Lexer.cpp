/*
 * Turns program text into a flat list of tokens in one pass, with no lookback beyond the previous
 * token or character. Lexer::Run picks a reader by the character at m_pos; each reader moves m_pos
 * past what it used and pushes at most one token stamped with the current m_line. Ends of lines
 * are tokens because they separate statements, and the list closes with an EndOfFile token. Text
 * that fits no token throws BasicError with its line.
 */
#include "tools/vbrun/basic/Lexer.h"

#include <cctype>
#include <cstdlib>

namespace basic {

// Gives names one spelling for comparison and lookup, since the language ignores case. The cast to
// unsigned char is required: tolower is undefined for a negative char.
std::string Folded(const std::string& name) {
    std::string folded = name;
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// A name with a type suffix is never a keyword, and neither is a quoted string with the same
// letters.
bool Token::is(const char* keyword) const {
    return kind == TokenKind::Name && suffix == 0 && Folded(text) == Folded(keyword);
}

namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsSuffix(char c) {
    return c == '%' || c == '!' || c == '#' || c == '$' || c == '&';
}

// Good for one run over one source: the tokens are moved out at the end, and the source is held by
// reference, so it must outlive the object.
class Lexer {
public:
    explicit Lexer(const std::string& source) : m_source(source) {}

    std::vector<Token> Run() {
        while (m_pos < m_source.size()) {
            // The order of the tests matters. An underscore can also start a name, so continuation
            // is checked first; &H must be seen before & as an operator; and a point starts a
            // number only if a digit follows, as in .5, otherwise it is an operator.
            const char c = m_source[m_pos];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++m_pos;
            } else if (c == '\n') {
                EndLine();
            } else if (c == '\'') {
                SkipComment();
            } else if (c == '_' && AtContinuation()) {
                // The line goes on: drop the rest of it and its end.
                m_pos = m_source.find('\n', m_pos);
                // A continuation on the last line has no newline to find, so reading stops at the
                // end of the source.
                m_pos = m_pos == std::string::npos ? m_source.size() : m_pos + 1;
                // No EndOfLine token is pushed, so the statement runs on, but the line is still
                // counted to keep error messages right.
                ++m_line;
            } else if (IsNameStart(c)) {
                Name();
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '.' && m_pos + 1 < m_source.size() &&
                        std::isdigit(static_cast<unsigned char>(m_source[m_pos + 1])))) {
                Number();
            } else if (c == '&' && m_pos + 1 < m_source.size() &&
                       (m_source[m_pos + 1] == 'H' || m_source[m_pos + 1] == 'h')) {
                HexNumber();
            } else if (c == '"') {
                String();
            } else {
                Operator();
            }
        }
        // Closes a last line that lacks a newline; if the line is already closed, no second token
        // is added.
        EndLine();
        Token end;
        end.kind = TokenKind::EndOfFile;
        // The end of the program is on its last line, not past it.
        end.line = m_tokens.empty() ? 1 : m_tokens.back().line;
        m_tokens.push_back(end);
        return std::move(m_tokens);
    }

private:
    void Push(TokenKind kind, std::string text, double number = 0, char suffix = 0) {
        Token token;
        token.kind = kind;
        token.text = std::move(text);
        token.number = number;
        token.suffix = suffix;
        token.line = m_line;
        m_tokens.push_back(std::move(token));
    }

    void EndLine() {
        // Blank lines and comment lines leave no token: nothing is pushed at the start of the
        // program or after another EndOfLine.
        if (!m_tokens.empty() && m_tokens.back().kind != TokenKind::EndOfLine)
            Push(TokenKind::EndOfLine, "");
        ++m_pos;
        ++m_line;
    }

    // Stops at the newline without using it up, so Run still ends the statement and counts the
    // line.
    void SkipComment() {
        while (m_pos < m_source.size() && m_source[m_pos] != '\n')
            ++m_pos;
    }

    // "_" preceded by a blank and followed by nothing but blanks on its line.
    bool AtContinuation() const {
        if (m_pos > 0 && m_source[m_pos - 1] != ' ' && m_source[m_pos - 1] != '\t')
            return false;
        // A carriage return counts as blank, so continuation also works with CR LF line ends.
        for (std::size_t i = m_pos + 1; i < m_source.size() && m_source[i] != '\n'; ++i)
            if (m_source[i] != ' ' && m_source[i] != '\t' && m_source[i] != '\r')
                return false;
        return true;
    }

    void Name() {
        const std::size_t start = m_pos;
        while (m_pos < m_source.size() && IsNameChar(m_source[m_pos]))
            ++m_pos;
        std::string text = m_source.substr(start, m_pos - start);
        // Tested on the whole name, so "remark" stays an ordinary name.
        if (Folded(text) == "rem") {
            SkipComment();
            return;
        }
        char suffix = 0;
        // A suffix touches its name; "a & b" with blanks is a concatenation.
        if (m_pos < m_source.size() && IsSuffix(m_source[m_pos]))
            suffix = m_source[m_pos++];
        Push(TokenKind::Name, std::move(text), 0, suffix);
    }

    void Number() {
        const char* begin = m_source.c_str() + m_pos;
        char* end = nullptr;
        // strtod takes fraction and exponent along, so 1.5e3 is one token with the value 1500.
        const double value = std::strtod(begin, &end);
        m_pos += static_cast<std::size_t>(end - begin);
        char suffix = 0;
        // A $ marks strings and cannot belong to a number; left in place, it is reported as an
        // unexpected character.
        if (m_pos < m_source.size() && IsSuffix(m_source[m_pos]) && m_source[m_pos] != '$')
            suffix = m_source[m_pos++];
        Push(TokenKind::Number, std::string(begin, static_cast<std::size_t>(end - begin)), value, suffix);
    }

    void HexNumber() {
        m_pos += 2;
        const std::size_t start = m_pos;
        while (m_pos < m_source.size() && std::isxdigit(static_cast<unsigned char>(m_source[m_pos])))
            ++m_pos;
        if (start == m_pos)
            throw BasicError(m_line, "expected hexadecimal digits after &H");
        const double value =
            static_cast<double>(std::strtoul(m_source.substr(start, m_pos - start).c_str(), nullptr, 16));
        // The trailing type mark is dropped rather than stored in the token. Left unread, the
        // second & of &HFF& would become a concatenation operator.
        if (m_pos < m_source.size() && (m_source[m_pos] == '&' || m_source[m_pos] == '%'))
            ++m_pos;
        // The text starts two characters back to include the &H, but leaves out the type mark.
        Push(TokenKind::Number, m_source.substr(start - 2, m_pos - start + 2), value);
    }

    void String() {
        std::string text;
        ++m_pos;
        for (;;) {
            // A string cannot run over the end of its line, so a missing quote is reported on the
            // line where it opened.
            if (m_pos >= m_source.size() || m_source[m_pos] == '\n')
                throw BasicError(m_line, "expected the closing \" of the string");
            if (m_source[m_pos] == '"') {
                // Two quotes in a row stand for one inside the string: "a""b" reads as a"b.
                if (m_pos + 1 < m_source.size() && m_source[m_pos + 1] == '"') {
                    text += '"';
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                break;
            }
            text += m_source[m_pos++];
        }
        Push(TokenKind::String, std::move(text));
    }

    void Operator() {
        static const char* const kTwo[] = {"<>", "<=", ">="};
        // Pairs are tried before single characters, or <= would come out as < and =. At the last
        // character, compare sees only what is left and finds no match.
        for (const char* op : kTwo) {
            if (m_source.compare(m_pos, 2, op) == 0) {
                Push(TokenKind::Operator, op);
                m_pos += 2;
                return;
            }
        }
        const char c = m_source[m_pos];
        if (std::string("+-*/\\^&=<>(),.:;").find(c) == std::string::npos)
            throw BasicError(m_line, std::string("unexpected character '") + c + "'");
        // Pushed without a look at the token before it, unlike EndLine, so two colons in a row
        // give two EndOfLine tokens. The line count stays, as the source line has not changed.
        if (c == ':') {
            // Statements separated by a colon are lines of their own.
            Push(TokenKind::EndOfLine, "");
            ++m_pos;
            return;
        }
        Push(TokenKind::Operator, std::string(1, c));
        ++m_pos;
    }

    const std::string& m_source;
    std::size_t m_pos = 0;
    int m_line = 1;
    std::vector<Token> m_tokens;
};

} // namespace

std::vector<Token> Tokenize(const std::string& source) {
    return Lexer(source).Run();
}

} // namespace basic
