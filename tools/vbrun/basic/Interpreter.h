// Runs a parsed program (Program.h): variables, expressions, the control
// statements and Subs of the language; everything outside the program (the
// engine's exports, the controls on the form, Me) is reached through an
// Environment.
#pragma once

#include "tools/vbrun/basic/Lexer.h"
#include "tools/vbrun/basic/Program.h"

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace basic {

// A value: Empty (a variable never set), a number (True is -1, False 0) or
// a string of 8-bit characters.
struct Value {
    std::variant<std::monostate, double, std::string> data;

    Value() = default;
    Value(double number) : data(number) {}
    Value(std::string text) : data(std::move(text)) {}

    bool isString() const { return std::holds_alternative<std::string>(data); }
    bool isEmpty() const { return std::holds_alternative<std::monostate>(data); }
    // As a number; a string that reads as none is a type mismatch.
    double number(int line) const;
    // As text: numbers as CStr writes them.
    std::string text() const;
};

std::string NumberText(double number);

class Environment {
public:
    virtual ~Environment() = default;
    // A Declare statement of the program; throws BasicError when it names
    // nothing the environment has.
    virtual void Declare(const Declaration& declaration) = 0;
    // object.member: false from HasObject for an object it does not know.
    virtual bool HasObject(const std::string& object) = 0;
    virtual Value GetMember(const std::string& object, const std::string& member, int line) = 0;
    virtual void SetMember(const std::string& object, const std::string& member, const Value& value,
                           int line) = 0;
    // A function or Sub the program did not define: nullopt when the
    // environment has none of that name.
    virtual std::optional<Value> Call(const std::string& name, const std::vector<Value>& arguments,
                                      int line) = 0;
};

class Interpreter {
public:
    Interpreter(const Program& program, Environment& environment, std::ostream& out);

    // Runs the statements outside the Subs, then Form_Load or Main when the
    // program has one.
    void Run();
    // Runs the Sub (an event handler) if the program has it; false if not.
    bool CallSubIfDefined(const std::string& name);

private:
    struct Frame {
        std::map<std::string, Value> locals;
        std::set<std::string> constants; // of the locals, by folded name
    };
    enum class Flow { Normal, ExitSub, ExitFor };

    Flow RunBlock(const Block& block);
    Flow RunStatement(const Stmt& statement);
    Flow RunFor(const Stmt& statement);
    void Assign(const Expr& target, const Value& value, int line);
    Value Evaluate(const Expr& expr);
    Value EvaluateBinary(const Expr& expr);
    Value Invoke(const std::string& name, const std::vector<const Expr*>& arguments, int line,
                 bool asStatement);
    Value CallSub(const SubDef& sub, const std::vector<const Expr*>& arguments, int line);
    std::optional<Value> Builtin(const std::string& folded, const std::vector<Value>& arguments, int line);
    Value* FindVariable(const std::string& folded);
    Value& VariableForWriting(const std::string& folded);
    // A name of the program's Const statements, in the scope that sees it.
    bool IsDeclaredConstant(const std::string& folded) const;

    const Program& m_program;
    Environment& m_environment;
    std::ostream& m_out;
    std::map<std::string, Value> m_globals;
    std::set<std::string> m_globalConstants;
    std::vector<Frame> m_frames;
    int m_depth = 0;
};

} // namespace basic
