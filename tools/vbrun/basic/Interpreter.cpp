#include "tools/vbrun/basic/Interpreter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace basic {

namespace {

// All bits are set in -1, so the bitwise Not, And and Or also work as logic on truth values: Not
// -1 is 0.
constexpr double kTrue = -1.0;
constexpr int kMaxDepth = 200;

// Strips blanks and tabs only; text made of nothing else comes back empty.
std::string TrimmedText(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The constants a program finds without declaring them: the language's own
// and those of the engine's declarations module.
std::optional<double> Constant(const std::string& folded) {
    // Expects the name already folded to lower case; any other spelling is not found.
    if (folded == "true")
        return kTrue;
    if (folded == "false")
        return 0.0;
    if (folded == "transparent")
        return 1.0;
    if (folded == "opaque")
        return 2.0;
    return std::nullopt;
}

// NaN, infinity and magnitudes above 2147483647 are refused before llround, which has no defined
// result for a value that does not fit. The bound also keeps the integer operators clear of
// overflow in 64 bits.
long long Whole(double value, int line) {
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0)
        throw BasicError(line, "overflow: " + NumberText(value) + " is no 32-bit integer");
    return std::llround(value);
}

} // namespace

std::string NumberText(double number) {
    // Catches negative zero too, which the format below would write as "-0".
    if (number == 0)
        return "0";
    char buffer[40];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3. The
    // longest result, with sign, point and exponent, fits well within the buffer.
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return buffer;
}

// A number is returned as it is and Empty counts as 0. A string must be a number from end to end,
// blanks around it aside: " 12 " gives 12, but "12abc" throws.
double Value::number(int line) const {
    if (const double* n = std::get_if<double>(&data))
        return *n;
    if (isEmpty())
        return 0.0;
    const std::string text = TrimmedText(std::get<std::string>(data));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The empty test is needed as well: with no digits to read, strtod leaves end at the start,
    // which in an empty text is already the terminator.
    if (text.empty() || *end != '\0')
        throw BasicError(line,
                         "type mismatch: expected a number, found \"" + std::get<std::string>(data) + "\"");
    return value;
}

// Never throws; Empty becomes the empty string.
std::string Value::text() const {
    if (const std::string* s = std::get_if<std::string>(&data))
        return *s;
    if (const double* n = std::get_if<double>(&data))
        return NumberText(*n);
    return {};
}

// Keeps references to all three arguments, so they must outlive the interpreter.
Interpreter::Interpreter(const Program& program, Environment& environment, std::ostream& out)
    : m_program(program), m_environment(environment), m_out(out) {}

void Interpreter::Run() {
    // Declarations go to the environment before any statement runs, so a call may stand above its
    // Declare in the source.
    for (const Declaration& declaration : m_program.declarations)
        m_environment.Declare(declaration);
    // No frame exists yet, so variables made by these statements become globals that the Subs can
    // see.
    RunBlock(m_program.main);
    // Main runs only when there is no Form_Load; a program with both gets Form_Load alone.
    if (!CallSubIfDefined("Form_Load"))
        CallSubIfDefined("Main");
}

bool Interpreter::CallSubIfDefined(const std::string& name) {
    // The Subs are looked up by folded name, so the caller may use any case.
    const auto sub = m_program.subs.find(Folded(name));
    if (sub == m_program.subs.end())
        return false;
    if (!sub->second.params.empty())
        throw BasicError(sub->second.line,
                         "Sub " + sub->second.name + " takes no parameters when the control calls it");
    CallSub(sub->second, {}, sub->second.line);
    return true;
}

// The first flow other than Normal skips the rest of the block and goes to the caller. RunFor ends
// an ExitFor, and CallSub ends an ExitSub by finishing the body.
Interpreter::Flow Interpreter::RunBlock(const Block& block) {
    for (const auto& statement : block) {
        const Flow flow = RunStatement(*statement);
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::RunStatement(const Stmt& statement) {
    switch (statement.kind) {
    case StmtKind::Dim:
        for (std::size_t i = 0; i < statement.names.size(); ++i) {
            const std::string folded = Folded(statement.names[i]);
            // Typed variables start at their type's zero; a Variant is Empty.
            const std::string& type = statement.types[i];
            const Value initial = type == "string"    ? Value(std::string())
                                  : type == "variant" ? Value()
                                                      : Value(0.0);
            if (m_frames.empty())
                m_globals.try_emplace(folded, initial);
            else
                m_frames.back().locals.try_emplace(folded, initial);
        }
        return Flow::Normal;
    case StmtKind::Const:
        for (std::size_t i = 0; i < statement.names.size(); ++i) {
            const std::string folded = Folded(statement.names[i]);
            const Value value = Evaluate(*statement.args[i]);
            const bool local = !m_frames.empty();
            std::set<std::string>& constants = local ? m_frames.back().constants : m_globalConstants;
            std::map<std::string, Value>& scope = local ? m_frames.back().locals : m_globals;
            // A Const run again (in a loop, a Sub called twice) names the same value.
            if (scope.count(folded) && !constants.count(folded))
                throw BasicError(statement.line, statement.names[i] + " is a variable already");
            scope[folded] = value;
            constants.insert(folded);
        }
        return Flow::Normal;
    case StmtKind::Assign:
        Assign(*statement.target, Evaluate(*statement.value), statement.line);
        return Flow::Normal;
    case StmtKind::Call: {
        const Expr& call = *statement.args[0];
        std::vector<const Expr*> arguments;
        for (const auto& operand : call.operands)
            arguments.push_back(operand.get());
        Invoke(call.text, arguments, statement.line, true);
        return Flow::Normal;
    }
    case StmtKind::For:
        return RunFor(statement);
    case StmtKind::If:
        return RunBlock(Evaluate(*statement.value).number(statement.line) != 0 ? statement.body
                                                                               : statement.otherwise);
    case StmtKind::While:
        while (Evaluate(*statement.value).number(statement.line) != 0) {
            const Flow flow = RunBlock(statement.body);
            if (flow == Flow::ExitSub)
                return flow;
        }
        return Flow::Normal;
    case StmtKind::ExitSub:
        if (m_frames.empty())
            throw BasicError(statement.line, "Exit Sub outside a Sub");
        return Flow::ExitSub;
    case StmtKind::ExitFor:
        return Flow::ExitFor;
    case StmtKind::Print: {
        std::string line;
        for (const auto& item : statement.args)
            line += Evaluate(*item).text();
        m_out << line << std::endl;
        return Flow::Normal;
    }
    }
    return Flow::Normal;
}

// Start, limit and step are evaluated once, so changing their variables in the body does not alter
// the loop. For i = 1 To 10 Step 4 runs with 1, 5 and 9 and leaves i at 13.
Interpreter::Flow Interpreter::RunFor(const Stmt& statement) {
    const int line = statement.line;
    const double start = Evaluate(*statement.value).number(line);
    const double limit = Evaluate(*statement.limit).number(line);
    const double step = statement.step ? Evaluate(*statement.step).number(line) : 1.0;
    // A zero step would leave the counter where it is, and the loop might never end.
    if (step == 0)
        throw BasicError(line, "a For loop's Step must not be 0");
    Assign(*statement.target, start, line);
    for (;;) {
        // The counter lives in the program's own variable and is read afresh each round, so the
        // body can shorten or lengthen the loop by assigning to it.
        const double current = Evaluate(*statement.target).number(line);
        // Tested before the body, so For i = 5 To 1 without a Step runs no round at all.
        if (step > 0 ? current > limit : current < limit)
            return Flow::Normal;
        const Flow flow = RunBlock(statement.body);
        if (flow == Flow::ExitSub)
            return flow;
        // Turned into Normal here, so that an enclosing For goes on.
        if (flow == Flow::ExitFor)
            return Flow::Normal;
        Assign(*statement.target, Evaluate(*statement.target).number(line) + step, line);
    }
}

// Only the innermost frame is searched before the globals: a Sub does not see the locals of the
// Sub that called it. Null means the name was never set or declared.
Value* Interpreter::FindVariable(const std::string& folded) {
    if (!m_frames.empty()) {
        auto local = m_frames.back().locals.find(folded);
        if (local != m_frames.back().locals.end())
            return &local->second;
    }
    auto global = m_globals.find(folded);
    return global == m_globals.end() ? nullptr : &global->second;
}

// A name that does not exist yet is created in the current scope, so an undeclared variable first
// written in a Sub is local and is gone when the Sub ends.
Value& Interpreter::VariableForWriting(const std::string& folded) {
    if (Value* existing = FindVariable(folded))
        return *existing;
    return m_frames.empty() ? m_globals[folded] : m_frames.back().locals[folded];
}

bool Interpreter::IsDeclaredConstant(const std::string& folded) const {
    if (!m_frames.empty()) {
        const Frame& frame = m_frames.back();
        if (frame.locals.count(folded))
            return frame.constants.count(folded) != 0;
    }
    return m_globalConstants.count(folded) != 0;
}

void Interpreter::Assign(const Expr& target, const Value& value, int line) {
    if (target.kind == ExprKind::Member) {
        if (!m_environment.HasObject(Folded(target.object)))
            throw BasicError(line, "no object " + target.object + " on the form");
        m_environment.SetMember(target.object, target.text, value, line);
        return;
    }
    const std::string folded = Folded(target.text);
    if (Constant(folded) || IsDeclaredConstant(folded))
        throw BasicError(line, "expected a variable before =, found the constant " + target.text);
    VariableForWriting(folded) = value;
}

Value Interpreter::Evaluate(const Expr& expr) {
    switch (expr.kind) {
    case ExprKind::Number:
        return expr.number;
    case ExprKind::String:
        return expr.text;
    case ExprKind::Name: {
        const std::string folded = Folded(expr.text);
        // The order matters: a variable wins over a constant, and both win over a call without
        // parentheses, which the environment is asked for last. Built-in functions are not tried,
        // as each needs at least one argument.
        if (Value* variable = FindVariable(folded))
            return *variable;
        if (std::optional<double> constant = Constant(folded))
            return *constant;
        if (m_program.subs.count(folded))
            throw BasicError(expr.line, "Sub " + expr.text + " gives no value");
        if (std::optional<Value> result = m_environment.Call(expr.text, {}, expr.line))
            return *result;
        return Value(); // a variable not set yet
    }
    case ExprKind::Member:
        if (!m_environment.HasObject(Folded(expr.object)))
            throw BasicError(expr.line, "no object " + expr.object + " on the form");
        return m_environment.GetMember(expr.object, expr.text, expr.line);
    case ExprKind::Call: {
        std::vector<const Expr*> arguments;
        for (const auto& operand : expr.operands)
            arguments.push_back(operand.get());
        return Invoke(expr.text, arguments, expr.line, false);
    }
    case ExprKind::Unary: {
        const Value operand = Evaluate(*expr.operands[0]);
        if (expr.op == "-")
            return -operand.number(expr.line);
        // Bitwise on a whole number: Not 0 is -1, but Not 5 is -6, which still counts as true.
        if (expr.op == "not")
            return static_cast<double>(~Whole(operand.number(expr.line), expr.line));
        // What remains is the plus sign, which still turns its operand into a number.
        return operand.number(expr.line);
    }
    case ExprKind::Binary:
        return EvaluateBinary(expr);
    }
    return Value();
}

Value Interpreter::EvaluateBinary(const Expr& expr) {
    // Both sides are evaluated before the operator is looked at, so And and Or do not stop early:
    // the right side runs even when the left decides the result.
    const Value left = Evaluate(*expr.operands[0]);
    const Value right = Evaluate(*expr.operands[1]);
    const std::string& op = expr.op;
    const int line = expr.line;
    // Joins as text whatever the types: 1 & 2 gives "12".
    if (op == "&")
        return left.text() + right.text();
    // Plus joins only when both sides are strings; "1" + 2 falls through to the arithmetic and
    // gives 3.
    if (op == "+" && left.isString() && right.isString())
        return left.text() + right.text();
    if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
        int order = 0;
        // Two strings compare by character code and case counts, so "10" < "9" holds. With a
        // number on either side both are compared as numbers, and "10" < 9 does not.
        if (left.isString() && right.isString()) {
            order = left.text().compare(right.text());
        } else {
            const double a = left.number(line), b = right.number(line);
            order = a < b ? -1 : a > b ? 1 : 0;
        }
        const bool holds = op == "="    ? order == 0
                           : op == "<>" ? order != 0
                           : op == "<"  ? order < 0
                           : op == ">"  ? order > 0
                           : op == "<=" ? order <= 0
                                        : order >= 0;
        return holds ? kTrue : 0.0;
    }
    const double a = left.number(line), b = right.number(line);
    if (op == "+")
        return a + b;
    if (op == "-")
        return a - b;
    if (op == "*")
        return a * b;
    if (op == "/") {
        if (b == 0)
            throw BasicError(line, "division by zero");
        return a / b;
    }
    if (op == "^")
        return std::pow(a, b);
    const long long x = Whole(a, line), y = Whole(b, line);
    if (op == "\\" || op == "mod") {
        if (y == 0)
            throw BasicError(line, "division by zero");
        return static_cast<double>(op == "mod" ? x % y : x / y);
    }
    // Works on bits, so 1 And 2 is 0 although both sides count as true alone.
    if (op == "and")
        return static_cast<double>(x & y);
    if (op == "or")
        return static_cast<double>(x | y);
    if (op == "xor")
        return static_cast<double>(x ^ y);
    throw BasicError(line, "unknown operator " + op);
}

// The program's own Subs are tried first, so a Sub with the name of a built-in function hides it.
// A Sub may be called only as a statement, because it has no value to give an expression.
Value Interpreter::Invoke(const std::string& name, const std::vector<const Expr*>& arguments, int line,
                          bool asStatement) {
    const std::string folded = Folded(name);
    if (auto sub = m_program.subs.find(folded); sub != m_program.subs.end()) {
        if (!asStatement)
            throw BasicError(line, "Sub " + sub->second.name + " gives no value");
        return CallSub(sub->second, arguments, line);
    }
    std::vector<Value> values;
    // Arguments are evaluated left to right before the name is resolved, so their effects happen
    // even if the name turns out to be unknown.
    for (const Expr* argument : arguments)
        values.push_back(Evaluate(*argument));
    if (std::optional<Value> result = Builtin(folded, values, line))
        return *result;
    if (std::optional<Value> result = m_environment.Call(name, values, line))
        return *result;
    throw BasicError(line, "no Sub, function or declared export named " + name);
}

Value Interpreter::CallSub(const SubDef& sub, const std::vector<const Expr*>& arguments, int line) {
    if (arguments.size() != sub.params.size())
        throw BasicError(line, "Sub " + sub.name + " takes " + std::to_string(sub.params.size()) +
                                   " arguments, not " + std::to_string(arguments.size()));
    if (++m_depth > kMaxDepth) {
        m_depth = 0;
        throw BasicError(line, "Subs call each other too deeply");
    }
    // The frame is filled before it is pushed, so argument names still resolve in the caller's
    // scope. Pushing it first would let a parameter hide the caller's variable of the same name.
    Frame frame;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        frame.locals[Folded(sub.params[i].name)] = Evaluate(*arguments[i]);
    m_frames.push_back(std::move(frame));
    try {
        RunBlock(sub.body);
    } catch (...) {
        // The frame must go before the error travels on; left behind, it would make later
        // main-level code look as if it ran inside a Sub.
        m_frames.pop_back();
        --m_depth;
        throw;
    }
    // The locals are moved out before the pop, so the copying back below can read them while
    // Assign already writes in the caller's scope. ByRef is thus copy in, copy out: the caller's
    // variable changes only after the Sub ends, and if one variable is passed twice, the last
    // parameter wins.
    Frame done = std::move(m_frames.back());
    m_frames.pop_back();
    --m_depth;
    // ByRef parameters hand their value back to a variable argument.
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (sub.params[i].byRef && arguments[i]->kind == ExprKind::Name)
            Assign(*arguments[i], done.locals[Folded(sub.params[i].name)], line);
    return Value();
}

// Expects a folded name. No value means the name is not built in, and Invoke then asks the
// environment; a wrong argument count or range throws instead.
std::optional<Value> Interpreter::Builtin(const std::string& folded, const std::vector<Value>& arguments,
                                          int line) {
    auto need = [&](std::size_t count) {
        if (arguments.size() != count)
            throw BasicError(line, folded + " takes " + std::to_string(count) + " arguments, not " +
                                       std::to_string(arguments.size()));
    };
    auto number = [&](std::size_t i) { return arguments[i].number(line); };
    if (folded == "rgb") {
        need(3);
        long long rgb = 0;
        for (int i = 0; i < 3; ++i) {
            const long long component = Whole(number(i), line);
            if (component < 0 || component > 255)
                throw BasicError(line, "RGB's components are 0 to 255, not " + std::to_string(component));
            // The first component takes the lowest byte: RGB(255, 128, 0) is 255 + 128 * 256 =
            // 33023.
            rgb |= component << (8 * i);
        }
        return static_cast<double>(rgb);
    }
    if (folded == "abs") {
        need(1);
        return std::fabs(number(0));
    }
    if (folded == "int") {
        need(1);
        // Rounds down, where Fix below cuts toward zero: Int(-2.5) is -3 and Fix(-2.5) is -2.
        return std::floor(number(0));
    }
    if (folded == "fix") {
        need(1);
        return std::trunc(number(0));
    }
    if (folded == "sqr") {
        need(1);
        if (number(0) < 0)
            throw BasicError(line, "Sqr of a negative number");
        return std::sqrt(number(0));
    }
    if (folded == "cint" || folded == "clng") {
        need(1);
        // Halves go to the even neighbour, as the language rounds.
        return std::nearbyint(number(0));
    }
    if (folded == "csng" || folded == "cdbl" || folded == "val") {
        need(1);
        // Val reads the number a text begins with and ignores the rest, so "12abc" gives 12 and
        // "abc" gives 0; the conversions beside it throw for both.
        if (folded == "val") {
            const std::string text = TrimmedText(arguments[0].text());
            return std::strtod(text.c_str(), nullptr);
        }
        return number(0);
    }
    if (folded == "cstr" || folded == "str") {
        need(1);
        // Str(5) gives " 5" and Str(-5) gives "-5", while CStr adds no blank.
        const std::string text = arguments[0].text();
        // Str leaves room for the sign of a number that has none.
        return folded == "str" && !arguments[0].isString() && number(0) >= 0 ? " " + text : text;
    }
    if (folded == "len") {
        need(1);
        return static_cast<double>(arguments[0].text().size());
    }
    if (folded == "chr") {
        need(1);
        const long long code = Whole(number(0), line);
        if (code < 0 || code > 255)
            throw BasicError(line, "Chr takes a character code 0 to 255");
        // Built with a length, so Chr(0) is a string of one character and not an empty one.
        return std::string(1, static_cast<char>(code));
    }
    if (folded == "ucase" || folded == "lcase") {
        need(1);
        std::string text = arguments[0].text();
        for (char& c : text)
            c = static_cast<char>(folded == "ucase" ? std::toupper(static_cast<unsigned char>(c))
                                                    : std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    return std::nullopt;
}

} // namespace basic
