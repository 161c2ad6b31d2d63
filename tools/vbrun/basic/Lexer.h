// The tokens of a Visual Basic program: names with their type suffix,
// numbers, strings, operators and line ends. Comments (' and Rem) are
// dropped; a " _" at the end of a line joins it with the next.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace basic {

// An error in the program: its line and what was expected or went wrong.
class BasicError : public std::runtime_error {
public:
    BasicError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), m_line(line) {}
    int line() const { return m_line; }

private:
    int m_line;
};

enum class TokenKind { Name, Number, String, Operator, EndOfLine, EndOfFile };

struct Token {
    TokenKind kind = TokenKind::EndOfFile;
    std::string text;  // a name as written (without its suffix), an operator, a string's contents
    char suffix = 0;   // % ! # $ & after a name or a number, else 0
    double number = 0; // for numbers
    int line = 0;

    // Names compare without case: "If", "IF" and "if" are one keyword.
    bool is(const char* keyword) const;
    bool isOperator(const char* op) const { return kind == TokenKind::Operator && text == op; }
};

std::vector<Token> Tokenize(const std::string& source);

// Lower case, the form names are compared in.
std::string Folded(const std::string& name);

} // namespace basic
