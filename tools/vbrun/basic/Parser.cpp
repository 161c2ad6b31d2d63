// A recursive-descent parser of the program's tokens (Program.h).
#include "tools/vbrun/basic/Lexer.h"
#include "tools/vbrun/basic/Program.h"

#include <algorithm>
#include <initializer_list>

namespace basic {

namespace {

class Parser {
public:
    // The list must hold at least one token, since Peek and Next compute size() - 1, and its last
    // must be EndOfFile, the kind that stops the loops below.
    explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    // Definitions and loose statements may alternate: Subs go into a map, while Declares and main
    // statements keep their source order.
    Program Run() {
        Program program;
        for (;;) {
            SkipEmptyLines();
            const Token& token = Peek();
            if (token.kind == TokenKind::EndOfFile)
                break;
            // From here on the tests must call Peek again: token still refers to the word seen
            // before the modifiers were skipped.
            SkipModifiers();
            if (Peek().is("Sub")) {
                SubDef sub = ParseSub();
                // The map is keyed by the folded name, so Sub Draw and Sub DRAW collide. The count
                // check comes first because emplace would keep the old entry and drop the new one
                // without a word.
                const std::string key = Folded(sub.name);
                if (program.subs.count(key))
                    throw BasicError(sub.line, "Sub " + sub.name + " is defined twice");
                program.subs.emplace(key, std::move(sub));
            } else if (Peek().is("Declare")) {
                program.declarations.push_back(ParseDeclare());
            } else if (Peek().is("Function")) {
                throw BasicError(Peek().line, "Function procedures are not supported; expected a Sub");
            } else {
                // An Option line yields null and must not reach the statement list.
                if (auto statement = ParseStatement())
                    program.main.push_back(std::move(statement));
            }
        }
        return program;
    }

private:
    // --- tokens ---------------------------------------------------------------
    const Token& Peek(std::size_t ahead = 0) const {
        // Looking past the end gives the last token again. With 5 tokens and m_pos at 4, Peek(2)
        // takes min(6, 4) and returns token 4, so callers may look ahead without a bounds check.
        const std::size_t index = std::min(m_pos + ahead, m_tokens.size() - 1);
        return m_tokens[index];
    }
    // Returns the token it steps over. The last token is never passed, so repeated calls at the
    // end keep returning it. The reference stays valid after later calls because m_tokens does not
    // change once the parser is built.
    const Token& Next() {
        const Token& token = Peek();
        if (m_pos < m_tokens.size() - 1)
            ++m_pos;
        return token;
    }
    // Consumes the token only on a match, so optional words can be tried one after another and a
    // failed try leaves the position as it was.
    bool AcceptKeyword(const char* keyword) {
        if (!Peek().is(keyword))
            return false;
        Next();
        return true;
    }
    bool AcceptOperator(const char* op) {
        if (!Peek().isOperator(op))
            return false;
        Next();
        return true;
    }
    // Describes the current token, so it must be called before the offending token is consumed.
    // Being noreturn lets ParsePrimary end with it without returning a value.
    [[noreturn]] void Expected(const std::string& what) const {
        const Token& token = Peek();
        std::string found = token.kind == TokenKind::EndOfLine   ? "the end of the line"
                            : token.kind == TokenKind::EndOfFile ? "the end of the program"
                            : token.kind == TokenKind::String    ? "\"" + token.text + "\""
                                                                 : "'" + token.text + "'";
        throw BasicError(token.line, "expected " + what + ", found " + found);
    }
    void ExpectKeyword(const char* keyword, const std::string& where) {
        if (!AcceptKeyword(keyword))
            Expected(std::string(keyword) + " " + where);
    }
    void ExpectOperator(const char* op, const std::string& where) {
        if (!AcceptOperator(op))
            Expected(std::string("'") + op + "' " + where);
    }
    // Keywords are Name tokens too and are accepted here; the check against reserved words is made
    // in ParsePostfix and ParsePrimary.
    std::string ExpectName(const std::string& what) {
        if (Peek().kind != TokenKind::Name)
            Expected(what);
        return Next().text;
    }
    // Consumes a line end, but leaves EndOfFile and Else in place. Else has to stay so that
    // ParseIf can find it after the first statement of a one-line If; anywhere else ParseStatement
    // refuses it.
    void EndOfStatement() {
        if (Peek().kind == TokenKind::EndOfLine) {
            Next();
            return;
        }
        if (Peek().kind != TokenKind::EndOfFile && !Peek().is("Else"))
            Expected("the end of the statement");
    }
    void SkipEmptyLines() {
        while (Peek().kind == TokenKind::EndOfLine)
            Next();
    }
    // The modifiers leave no trace in the Program. The loop lets several stand together, as in
    // Private Static Sub.
    void SkipModifiers() {
        while (Peek().is("Private") || Peek().is("Public") || Peek().is("Static"))
            Next();
    }

    // --- procedures -------------------------------------------------------------
    std::vector<Parameter> ParseParameters() {
        // A missing list and an empty () both give no parameters. A parameter is by reference
        // unless ByVal is written, and its type stays empty when no As follows.
        std::vector<Parameter> params;
        if (!AcceptOperator("("))
            return params;
        if (AcceptOperator(")"))
            return params;
        do {
            Parameter param;
            if (AcceptKeyword("ByVal"))
                param.byRef = false;
            else
                AcceptKeyword("ByRef");
            param.name = ExpectName("a parameter name");
            // The array mark is not recorded: x() As Single and x As Single give equal Parameters.
            if (AcceptOperator("(")) // an array parameter: x() As Single
                ExpectOperator(")", "after the array parameter's (");
            if (AcceptKeyword("As"))
                param.type = Folded(ExpectName("a type after As"));
            params.push_back(std::move(param));
        } while (AcceptOperator(","));
        ExpectOperator(")", "to end the parameter list");
        return params;
    }

    // The body runs to an End that has another word after it. If that word is not Sub, say a stray
    // End If, the error names the line where the Sub began.
    SubDef ParseSub() {
        SubDef sub;
        sub.line = Next().line; // Sub
        sub.name = ExpectName("the Sub's name");
        sub.params = ParseParameters();
        EndOfStatement();
        sub.body = ParseBlock({"End"});
        // Taken before the two accepts below, which may move past the line in question.
        const int line = Peek().line;
        if (!AcceptKeyword("End") || !AcceptKeyword("Sub"))
            throw BasicError(line, "expected End Sub to close the Sub of line " + std::to_string(sub.line));
        EndOfStatement();
        return sub;
    }

    // Declare Function F Lib "L" Alias "E" (ByVal a As Long) As Long gives name F, library L,
    // entry E, one parameter and result type "long". Only the syntax is checked here; whether the
    // library and entry exist is for the run environment to decide.
    Declaration ParseDeclare() {
        Declaration declaration;
        declaration.line = Next().line; // Declare
        const bool function = AcceptKeyword("Function");
        if (!function && !AcceptKeyword("Sub"))
            Expected("Function or Sub after Declare");
        declaration.name = ExpectName("the declared name");
        ExpectKeyword("Lib", "after the declared name");
        if (Peek().kind != TokenKind::String)
            Expected("the library's name in quotes after Lib");
        declaration.library = Next().text;
        // Without an Alias the entry is the declared name itself.
        declaration.entry = declaration.name;
        if (AcceptKeyword("Alias")) {
            if (Peek().kind != TokenKind::String)
                Expected("the entry's name in quotes after Alias");
            declaration.entry = Next().text;
        }
        declaration.params = ParseParameters();
        // A Function without As returns a "variant"; a Sub without As keeps the empty result type
        // that marks it as having none.
        if (AcceptKeyword("As"))
            declaration.resultType = Folded(ExpectName("a type after As"));
        else if (function)
            declaration.resultType = "variant";
        EndOfStatement();
        return declaration;
    }

    // --- statements -------------------------------------------------------------
    // Statements up to (not including) a line that starts with one of ends.
    Block ParseBlock(std::initializer_list<const char*> ends) {
        Block block;
        for (;;) {
            SkipEmptyLines();
            // Running out of tokens is no error here: the caller finds its closing word missing
            // and can name the line of the statement left open.
            if (Peek().kind == TokenKind::EndOfFile)
                return block;
            // The closing word is not consumed, because callers such as ParseIf must see which of
            // several ended the block. An End with nothing after it on its line does not close
            // one.
            for (const char* end : ends)
                if (Peek().is(end) && !(std::string(end) == "End" && IsEndStatement()))
                    return block;
            if (auto statement = ParseStatement())
                block.push_back(std::move(statement));
        }
    }

    // "End" alone ends the program; "End Sub" / "End If" close blocks.
    bool IsEndStatement() const {
        return Peek().is("End") &&
               (Peek(1).kind == TokenKind::EndOfLine || Peek(1).kind == TokenKind::EndOfFile);
    }

    // The line comes from the current token, so this must be called before the statement's keyword
    // is consumed.
    std::unique_ptr<Stmt> NewStatement(StmtKind kind) {
        auto statement = std::make_unique<Stmt>();
        statement->kind = kind;
        statement->line = Peek().line;
        return statement;
    }

    std::unique_ptr<Stmt> ParseStatement() {
        Nesting nesting(*this);
        SkipModifiers();
        const Token& token = Peek();
        if (token.is("Option")) { // Option Explicit and the like change nothing here
            while (Peek().kind != TokenKind::EndOfLine && Peek().kind != TokenKind::EndOfFile)
                Next();
            EndOfStatement();
            return nullptr;
        }
        if (token.is("Const") || (token.is("Global") && Peek(1).is("Const")))
            return ParseConst();
        if (token.is("Dim") || token.is("Global"))
            return ParseDim();
        if (token.is("For"))
            return ParseFor();
        if (token.is("If"))
            return ParseIf();
        if (token.is("While"))
            return ParseWhile();
        if (token.is("Exit")) {
            auto statement = NewStatement(StmtKind::ExitSub);
            Next();
            if (AcceptKeyword("For"))
                statement->kind = StmtKind::ExitFor;
            else if (!AcceptKeyword("Sub"))
                Expected("Sub or For after Exit");
            EndOfStatement();
            return statement;
        }
        if (token.is("Sub") || token.is("Declare"))
            throw BasicError(token.line,
                             std::string("expected End Sub before ") + (token.is("Sub") ? "Sub" : "Declare"));
        if (token.is("Next") || token.is("Else") || token.is("ElseIf") || token.is("Wend") ||
            (token.is("End") && !IsEndStatement()))
            throw BasicError(token.line, "'" + token.text + "' without the statement it closes");
        if (token.is("Call")) {
            auto statement = NewStatement(StmtKind::Call);
            Next();
            statement->args.push_back(ParsePostfix());
            EndOfStatement();
            return statement;
        }
        if (token.is("Print") || (token.is("Debug") && Peek(1).isOperator(".") && Peek(2).is("Print")))
            return ParsePrint();
        return ParseAssignmentOrCall();
    }

    // Fills names and types in step, one type for each name: Dim a As Integer, b gives names a, b
    // and types "integer", "variant".
    std::unique_ptr<Stmt> ParseDim() {
        auto statement = NewStatement(StmtKind::Dim);
        Next();
        do {
            statement->names.push_back(ExpectName("a variable name after Dim"));
            if (Peek().isOperator("("))
                throw BasicError(Peek().line, "arrays are not supported; expected a plain variable");
            statement->types.push_back(AcceptKeyword("As") ? Folded(ExpectName("a type after As"))
                                                           : "variant");
        } while (AcceptOperator(","));
        EndOfStatement();
        return statement;
    }

    // [Global] Const NAME [As TYPE] = value [, NAME [As TYPE] = value]
    std::unique_ptr<Stmt> ParseConst() {
        auto statement = NewStatement(StmtKind::Const);
        AcceptKeyword("Global");
        Next(); // Const
        do {
            statement->names.push_back(ExpectName("a constant's name after Const"));
            if (AcceptKeyword("As")) // the value's own type serves
                ExpectName("a type after As");
            ExpectOperator("=", "after the constant's name");
            statement->args.push_back(ParseExpression());
        } while (AcceptOperator(","));
        EndOfStatement();
        return statement;
    }

    // The = is taken on its own before the start value is parsed, so it is not read as a
    // comparison. Without Step, statement->step stays null.
    std::unique_ptr<Stmt> ParseFor() {
        auto statement = NewStatement(StmtKind::For);
        const int line = Next().line;
        statement->target = NameExpr(ExpectName("the loop variable after For"), line);
        ExpectOperator("=", "after the loop variable");
        statement->value = ParseExpression();
        ExpectKeyword("To", "after the For loop's start value");
        statement->limit = ParseExpression();
        if (AcceptKeyword("Step"))
            statement->step = ParseExpression();
        EndOfStatement();
        statement->body = ParseBlock({"Next"});
        if (!AcceptKeyword("Next"))
            throw BasicError(Peek().line, "expected Next to close the For of line " + std::to_string(line));
        // The name after Next is optional. If given, it must match the innermost open For,
        // compared without case, so crossed loops are caught here.
        if (Peek().kind == TokenKind::Name) {
            statement->loopName = Next().text;
            if (Folded(statement->loopName) != Folded(statement->target->text))
                throw BasicError(Peek().line, "expected Next " + statement->target->text + ", found Next " +
                                                  statement->loopName);
        }
        EndOfStatement();
        return statement;
    }

    // Also parses an ElseIf, as its first Next takes either word. What follows Then picks the
    // form: more on the same line means the one-line form, a line end means a block.
    std::unique_ptr<Stmt> ParseIf() {
        auto statement = NewStatement(StmtKind::If);
        const int line = Next().line; // If or ElseIf
        statement->value = ParseExpression();
        ExpectKeyword("Then", "after the If condition");
        if (Peek().kind != TokenKind::EndOfLine && Peek().kind != TokenKind::EndOfFile) {
            // One line: If c Then statement [Else statement]
            statement->body.push_back(ParseSimpleStatement());
            // An Else on the same line belongs to this If; one on a later line
            // to a block around it.
            if (m_tokens[m_pos - 1].kind != TokenKind::EndOfLine && AcceptKeyword("Else"))
                statement->otherwise.push_back(ParseSimpleStatement());
            return statement;
        }
        EndOfStatement();
        // "End" is listed so that End If stops the block. A different pair such as End Sub stops
        // it too and is reported below with the line of this If.
        statement->body = ParseBlock({"ElseIf", "Else", "End"});
        if (Peek().is("ElseIf")) {
            // An ElseIf becomes a single If inside the Else part: If a, ElseIf b, Else gives an If
            // on a whose otherwise holds an If on b, which in turn holds the last part.
            statement->otherwise.push_back(ParseIf());
            return statement; // the inner If took the End If
        }
        if (AcceptKeyword("Else")) {
            EndOfStatement();
            // Only End closes an Else part, so an ElseIf or a second Else after it is refused by
            // ParseStatement.
            statement->otherwise = ParseBlock({"End"});
        }
        if (!(Peek().is("End") && Peek(1).is("If")))
            throw BasicError(Peek().line, "expected End If to close the If of line " + std::to_string(line));
        Next();
        Next();
        EndOfStatement();
        return statement;
    }

    // For and While would go on to read the following lines as their body, and an inner If would
    // claim the Else of the outer one, so they are refused before ParseStatement can accept them.
    std::unique_ptr<Stmt> ParseSimpleStatement() {
        if (Peek().is("If") || Peek().is("For") || Peek().is("While") || Peek().is("Dim"))
            Expected("a simple statement after Then or Else on the same line");
        auto statement = ParseStatement();
        return statement;
    }

    // The condition must end its line. A missing Wend is reported with the line of the While,
    // which can lie far above the place where parsing stopped.
    std::unique_ptr<Stmt> ParseWhile() {
        auto statement = NewStatement(StmtKind::While);
        const int line = Next().line;
        statement->value = ParseExpression();
        EndOfStatement();
        statement->body = ParseBlock({"Wend"});
        if (!AcceptKeyword("Wend"))
            throw BasicError(Peek().line, "expected Wend to close the While of line " + std::to_string(line));
        EndOfStatement();
        return statement;
    }

    std::unique_ptr<Stmt> ParsePrint() {
        auto statement = NewStatement(StmtKind::Print);
        // ParseStatement has already checked for Debug, a point and Print, so after Debug two
        // tokens can be dropped unseen; a plain Print is one token.
        if (Next().is("Debug")) {
            Next();
            Next();
        }
        // The line end is tested again after each separator, so Print a; is complete with one
        // item. Which separator was written is not kept.
        while (Peek().kind != TokenKind::EndOfLine && Peek().kind != TokenKind::EndOfFile) {
            statement->args.push_back(ParseExpression());
            if (!AcceptOperator(";") && !AcceptOperator(","))
                break;
        }
        EndOfStatement();
        return statement;
    }

    // Reads only a name, member or call first, not a whole expression. In a = b = c the first =
    // therefore assigns and the second, read by ParseExpression, compares.
    std::unique_ptr<Stmt> ParseAssignmentOrCall() {
        const int line = Peek().line;
        if (Peek().kind != TokenKind::Name)
            Expected("a statement");
        ExprPtr target = ParsePostfix();
        if (AcceptOperator("=")) {
            if (target->kind != ExprKind::Name && target->kind != ExprKind::Member)
                throw BasicError(line, "expected a variable or a property before =");
            auto statement = std::make_unique<Stmt>();
            statement->kind = StmtKind::Assign;
            statement->line = line;
            statement->target = std::move(target);
            statement->value = ParseExpression();
            EndOfStatement();
            return statement;
        }
        auto statement = std::make_unique<Stmt>();
        statement->kind = StmtKind::Call;
        statement->line = line;
        // A bare name followed by more on its line is a call with arguments, so Draw -1 passes -1
        // and does not subtract. A bare name with nothing after it stays a Name expression in
        // args[0].
        if (target->kind == ExprKind::Name && Peek().kind != TokenKind::EndOfLine &&
            Peek().kind != TokenKind::EndOfFile) {
            // A Sub called without Call and without parentheses: Name a, b
            auto call = std::make_unique<Expr>();
            call->kind = ExprKind::Call;
            call->line = line;
            call->text = target->text;
            do
                call->operands.push_back(ParseExpression());
            while (AcceptOperator(","));
            target = std::move(call);
        }
        // Only a Member can fail this, since ParsePostfix returns a Name, a Member or a Call: a
        // property standing alone is no statement.
        if (target->kind != ExprKind::Name && target->kind != ExprKind::Call)
            throw BasicError(line, "expected = after " + target->object + "." + target->text);
        statement->args.push_back(std::move(target));
        EndOfStatement();
        return statement;
    }

    // --- expressions ------------------------------------------------------------
    static ExprPtr NameExpr(const std::string& name, int line) {
        auto expr = std::make_unique<Expr>();
        expr->kind = ExprKind::Name;
        expr->text = name;
        expr->line = line;
        return expr;
    }
    // A long chain of operators builds a deep tree without deep parsing;
    // evaluating it recurses as deep, so it is held to the same bound.
    static void Deepen(Expr& expr) {
        // A leaf has depth 1, so a + b has 2 and a + b + c, built as (a + b) + c, has 3. A chain
        // of 255 plus signs reaches 256 and passes; one more is refused.
        for (const ExprPtr& operand : expr.operands)
            expr.depth = std::max(expr.depth, operand->depth + 1);
        if (expr.depth > kMaxNesting)
            throw BasicError(expr.line, "statements or expressions nest too deeply");
    }
    static ExprPtr Binary(std::string op, ExprPtr left, ExprPtr right, int line) {
        auto expr = std::make_unique<Expr>();
        expr->kind = ExprKind::Binary;
        expr->op = std::move(op);
        expr->line = line;
        expr->operands.push_back(std::move(left));
        expr->operands.push_back(std::move(right));
        Deepen(*expr);
        return expr;
    }
    static ExprPtr Unary(std::string op, ExprPtr operand, int line) {
        auto expr = std::make_unique<Expr>();
        expr->kind = ExprKind::Unary;
        expr->op = std::move(op);
        expr->line = line;
        expr->operands.push_back(std::move(operand));
        Deepen(*expr);
        return expr;
    }

    // The entry for a full expression, also used for parentheses and arguments. From here the
    // levels run from the loosest binding operator to the tightest: each parses its operands with
    // the next one down and loops over its own operators, which groups them from the left.
    ExprPtr ParseExpression() {
        Nesting nesting(*this);
        return ParseLogical(0);
    }

    // Xor, Or, And, in rising precedence.
    ExprPtr ParseLogical(int level) {
        static const char* const kLevels[] = {"Xor", "Or", "And"};
        if (level == 3)
            return ParseNot();
        ExprPtr left = ParseLogical(level + 1);
        while (Peek().is(kLevels[level])) {
            const int line = Next().line;
            left = Binary(Folded(kLevels[level]), std::move(left), ParseLogical(level + 1), line);
        }
        return left;
    }
    // Not binds looser than comparison, so Not a = b negates the result of a = b. It needs a guard
    // of its own because Not Not Not a recurses without passing through ParseExpression.
    ExprPtr ParseNot() {
        Nesting nesting(*this);
        if (Peek().is("Not")) {
            const int line = Next().line;
            return Unary("not", ParseNot(), line);
        }
        return ParseComparison();
    }
    ExprPtr ParseComparison() {
        ExprPtr left = ParseConcat();
        for (;;) {
            // The reference still points at the operator after Next has moved on, so token.line
            // below is the operator's line.
            const Token& token = Peek();
            if (token.kind != TokenKind::Operator ||
                (token.text != "=" && token.text != "<>" && token.text != "<" && token.text != ">" &&
                 token.text != "<=" && token.text != ">="))
                return left;
            const std::string op = Next().text;
            left = Binary(op, std::move(left), ParseConcat(), token.line);
        }
    }
    // & binds looser than +, so "n" & 1 + 2 joins "n" with 3.
    ExprPtr ParseConcat() {
        ExprPtr left = ParseAdditive();
        while (Peek().isOperator("&")) {
            const int line = Next().line;
            left = Binary("&", std::move(left), ParseAdditive(), line);
        }
        return left;
    }
    // The loop groups from the left: 10 - 4 - 3 becomes (10 - 4) - 3, which is 3; recursing on the
    // right would give 9.
    ExprPtr ParseAdditive() {
        ExprPtr left = ParseMod();
        while (Peek().isOperator("+") || Peek().isOperator("-")) {
            const Token& op = Next();
            left = Binary(op.text, std::move(left), ParseMod(), op.line);
        }
        return left;
    }
    // Mod binds looser than \, * and /: 17 Mod 5 * 2 is 17 Mod 10, which is 7.
    ExprPtr ParseMod() {
        ExprPtr left = ParseIntegerDivision();
        while (Peek().is("Mod")) {
            const int line = Next().line;
            left = Binary("mod", std::move(left), ParseIntegerDivision(), line);
        }
        return left;
    }
    ExprPtr ParseIntegerDivision() {
        ExprPtr left = ParseMultiplicative();
        while (Peek().isOperator("\\")) {
            const int line = Next().line;
            left = Binary("\\", std::move(left), ParseMultiplicative(), line);
        }
        return left;
    }
    ExprPtr ParseMultiplicative() {
        ExprPtr left = ParseUnary();
        while (Peek().isOperator("*") || Peek().isOperator("/")) {
            const Token& op = Next();
            left = Binary(op.text, std::move(left), ParseUnary(), op.line);
        }
        return left;
    }
    // A sign binds tighter than * but looser than ^, and may repeat, as in - -a. Each sign is one
    // recursion, hence the guard.
    ExprPtr ParseUnary() {
        Nesting nesting(*this);
        if (Peek().isOperator("-") || Peek().isOperator("+")) {
            const Token& op = Next();
            return Unary(op.text, ParseUnary(), op.line);
        }
        return ParsePower();
    }
    // Powers group from the left as well: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, which is 64.
    ExprPtr ParsePower() {
        ExprPtr left = ParsePrimary();
        while (Peek().isOperator("^")) {
            const int line = Next().line;
            // -2 ^ 2 is -(2 ^ 2); 2 ^ -1 takes its sign.
            ExprPtr right = Peek().isOperator("-") ? ParseUnary() : ParsePrimary();
            left = Binary("^", std::move(left), std::move(right), line);
        }
        return left;
    }
    ExprPtr ParsePrimary() {
        const Token& token = Peek();
        if (token.kind == TokenKind::Number) {
            auto expr = std::make_unique<Expr>();
            expr->kind = ExprKind::Number;
            expr->number = token.number;
            expr->line = token.line;
            Next();
            return expr;
        }
        if (token.kind == TokenKind::String) {
            auto expr = std::make_unique<Expr>();
            expr->kind = ExprKind::String;
            expr->text = token.text;
            expr->line = token.line;
            Next();
            return expr;
        }
        // Parentheses get no node of their own; the shape of the tree carries the grouping.
        if (AcceptOperator("(")) {
            ExprPtr inner = ParseExpression();
            ExpectOperator(")", "to close the (");
            return inner;
        }
        if (token.kind == TokenKind::Name && !IsReserved(token))
            return ParsePostfix();
        Expected("a value");
    }

    // These words cannot stand for a value, so If x = Then fails with "expected a value, found
    // 'Then'" and does not read a variable called Then. Words outside the list pass as names.
    static bool IsReserved(const Token& token) {
        for (const char* word :
             {"Then", "To", "Step", "Else", "And", "Or", "Xor", "Not", "Mod", "Next", "End"})
            if (token.is(word))
                return true;
        return false;
    }

    // name, name(arguments), object.name
    ExprPtr ParsePostfix() {
        const Token& token = Peek();
        if (token.kind != TokenKind::Name || IsReserved(token))
            Expected("a name");
        const int line = token.line;
        std::string name = Next().text;
        if (AcceptOperator(".")) {
            auto member = std::make_unique<Expr>();
            member->kind = ExprKind::Member;
            member->object = name;
            member->text = ExpectName("a property name after " + name + ".");
            member->line = line;
            return member;
        }
        if (AcceptOperator("(")) {
            auto call = std::make_unique<Expr>();
            call->kind = ExprKind::Call;
            call->text = name;
            call->line = line;
            if (!AcceptOperator(")")) {
                do
                    call->operands.push_back(ParseExpression());
                while (AcceptOperator(","));
                ExpectOperator(")", "to close the arguments of " + name);
            }
            Deepen(*call);
            return call;
        }
        return NameExpr(name, line);
    }

    // Blocks in blocks and parentheses in parentheses recurse: a program
    // nested deeper than any written by hand is refused before the stack is
    // at risk.
    class Nesting {
    public:
        // Counts one level for as long as the object lives. If this throws, the destructor does
        // not run and m_depth stays raised, which no longer matters as the exception ends the
        // parse.
        explicit Nesting(Parser& parser) : m_parser(parser) {
            if (++m_parser.m_depth > kMaxNesting)
                throw BasicError(m_parser.Peek().line, "statements or expressions nest too deeply");
        }
        ~Nesting() { --m_parser.m_depth; }

    private:
        Parser& m_parser;
    };
    // Bounds both m_depth while parsing and Expr::depth in the finished tree. One pair of
    // parentheses costs three levels, for ParseExpression, ParseNot and ParseUnary, so x = 1 may
    // wrap its 1 in 84 pairs: 1 + 3 + 3 * 84 is 256.
    static constexpr int kMaxNesting = 256;

    std::vector<Token> m_tokens;
    // Index of the next token to read; it only moves forward.
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

// A parser serves one source: its position is not reset, so each call builds a new one.
Program Parse(const std::string& source) {
    return Parser(Tokenize(source)).Run();
}

} // namespace basic
