// The parsed program: expressions, statements, the Subs and the Declare
// statements, each carrying the line it stands on.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace basic {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind {
    Number,
    String,
    Name,   // a variable, a constant or a function called without arguments
    Member, // object.name (Zenta1.XPos, Me.hWnd)
    Call,   // name(arguments): a function, a Sub or an export
    Unary,  // op is "-", "+" or "not"
    Binary, // op is an operator in lower case ("and", "mod", "&", "<=" ...)
};

struct Expr {
    ExprKind kind = ExprKind::Number;
    int line = 0;
    double number = 0;
    std::string text; // string value, or the name (as written, suffix dropped)
    std::string op;
    std::string object; // Member: the object's name
    std::vector<ExprPtr> operands;
    int depth = 1; // of the tree below, itself included
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

enum class StmtKind {
    Dim,
    Const,  // names[i] = args[i], which assignments may not change
    Assign, // target (Name or Member) = value
    Call,   // a Sub or function called for its effect
    For,
    If,
    While,
    ExitSub,
    ExitFor,
    Print, // Debug.Print / Print
};

struct Stmt {
    StmtKind kind = StmtKind::Call;
    int line = 0;
    ExprPtr target;                 // Assign; For: the loop variable (a Name)
    ExprPtr value;                  // Assign; For: the start; If/While: the condition
    ExprPtr limit, step;            // For
    std::vector<ExprPtr> args;      // Call: its expression is args[0]; Print: the items; Const: the values
    std::vector<std::string> names; // Dim, Const
    std::vector<std::string> types; // Dim: each name's type, "variant" when none is given
    Block body, otherwise;          // For/While/If: body; If: the Else part (an ElseIf is an If in it)
    std::string loopName;           // For: the name written after Next, if any
};

struct Parameter {
    std::string name;
    bool byRef = true;
    std::string type; // "integer", "single", "string", "long" ... as declared, lower case
};

struct SubDef {
    std::string name;
    int line = 0;
    std::vector<Parameter> params;
    Block body;
};

// Declare Function NAME Lib "LIB" [Alias "ENTRY"] (PARAMS) [As TYPE]
struct Declaration {
    std::string name;
    std::string library;
    std::string entry; // the Alias, else the name
    std::vector<Parameter> params;
    std::string resultType; // empty for a Declare Sub
    int line = 0;
};

struct Program {
    Block main;                         // the statements outside any Sub, in order
    std::map<std::string, SubDef> subs; // by folded name
    std::vector<Declaration> declarations;
};

Program Parse(const std::string& source);

} // namespace basic
