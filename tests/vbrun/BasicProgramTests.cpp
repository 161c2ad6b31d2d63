// The Visual Basic interpreter of vbrun --basic, by tables of small programs:
// what each prints, and for faulty ones the line and what was expected.
#include "tools/vbrun/basic/Interpreter.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using basic::Value;

// An object "Box" whose properties are remembered and a function "Twice";
// every member set is logged.
class FakeEnvironment : public basic::Environment {
public:
    void Declare(const basic::Declaration& declaration) override {
        if (basic::Folded(declaration.entry) != "twice")
            throw basic::BasicError(declaration.line, "no export " + declaration.entry);
    }
    bool HasObject(const std::string& object) override { return object == "box"; }
    Value GetMember(const std::string&, const std::string& member, int) override {
        return properties[basic::Folded(member)];
    }
    void SetMember(const std::string&, const std::string& member, const Value& value, int) override {
        properties[basic::Folded(member)] = value;
        log += member + "=" + value.text() + ";";
    }
    std::optional<Value> Call(const std::string& name, const std::vector<Value>& arguments,
                              int line) override {
        if (basic::Folded(name) != "twice")
            return std::nullopt;
        return 2 * arguments.at(0).number(line);
    }

    std::map<std::string, Value> properties;
    std::string log;
};

std::string RunProgram(const std::string& program, FakeEnvironment& environment) {
    std::ostringstream out;
    const basic::Program parsed = basic::Parse(program);
    basic::Interpreter interpreter(parsed, environment, out);
    interpreter.Run();
    return out.str();
}

struct Case {
    const char* name;
    const char* program;
    const char* output;
};

class Programs : public ::testing::TestWithParam<Case> {};

TEST_P(Programs, PrintWhatTheyCompute) {
    FakeEnvironment environment;
    EXPECT_EQ(RunProgram(GetParam().program, environment), GetParam().output);
}

const Case kCases[] = {
    {"Arithmetic", "Debug.Print 1 + 2 * 3, (1 + 2) * 3, 7 / 2, 7 \\ 2, 7 Mod 3, 2 ^ 3, -2 ^ 2",
     "793.5318-4\n"},
    {"Comparisons", "Print 1 < 2; 2 <= 1; \"a\" = \"a\"; 3 <> 3; Not 0", "-10-10-1\n"},
    {"StringsAndConcatenation", "s$ = \"ab\" & 12 & \"\"\"\"\nPrint s$; Len(s$); \"x\" + \"y\"",
     "ab12\"5xy\n"},
    {"SuffixesNameOneVariable", "n% = 4\nn = n + 1\nPrint n%; 1.5! + 1.5#", "53\n"},
    {"ForWithStepAndNext", "For i% = 10 To 1 Step -4\nPrint i%\nNext i%\nPrint i%", "10\n6\n2\n-2\n"},
    {"ForThatNeverRuns", "For i = 3 To 1\nPrint \"never\"\nNext\nPrint i", "3\n"},
    {"BlockIfElseIfElse",
     "For i = 1 To 3\nIf i = 1 Then\nPrint \"one\"\nElseIf i = 2 Then\nPrint \"two\"\nElse\nPrint "
     "\"many\"\nEnd If\nNext",
     "one\ntwo\nmany\n"},
    {"OneLineIf", "x = 5\nIf x > 3 Then Print \"big\" Else Print \"small\"\nIf x > 9 Then Print \"huge\"",
     "big\n"},
    {"OneLineIfInsideABlock", "If 1 Then\nIf 0 Then Print \"no\"\nElse\nPrint \"else\"\nEnd If", ""},
    {"SubsWithByRefAndByVal",
     "Sub Bump(n, ByVal m)\nn = n + 1\nm = m + 1\nEnd Sub\na = 1: b = 1\nCall Bump(a, b)\nBump a, b\nPrint "
     "a; b",
     "31\n"},
    {"ExitSubAndExitFor",
     "Sub Early()\nPrint \"in\"\nExit Sub\nPrint \"not\"\nEnd Sub\nCall Early\nFor i = 1 To 9\nIf i = 3 Then "
     "Exit For\nNext\nPrint i",
     "in\n3\n"},
    {"LineContinuationAndComments", "' a comment\nx = 1 + _\n    2 ' trailing\nRem another\nPrint x", "3\n"},
    {"BuiltinsAndConstants", "Print RGB(255, 0, 1); CInt(2.5); Fix(-2.7); Int(-2.7); Str$(5); True; OPAQUE",
     "657912-2-3 5-12\n"},
    {"ObjectPropertiesAndFunctions", "Box.Width = Twice(21)\nPrint Box.Width + 1", "43\n"},
    {"MainRunsAfterTheTopLevel", "Sub Main()\nPrint \"main\"\nEnd Sub\nPrint \"top\"", "top\nmain\n"},
    {"WhileWend", "n = 0\nWhile n < 3\nn = n + 1\nWend\nPrint n", "3\n"},
    {"DimAndDeclare",
     "Declare Function Twice Lib \"X\" (ByVal v As Single) As Single\nDim a As Integer, b As String\nPrint "
     "a; \"[\" & b & \"]\"",
     "0[]\n"},
    {"ConstantsModuleAndLocal",
     "Global Const KIND = 9\nConst A As Integer = 1, B = \"x\" & Chr$(13)\nSub Show()\nConst KIND = 2\nPrint "
     "KIND\nEnd Sub\nFor i = 1 To 2\nConst AGAIN = 3\nNext\nCall Show\nPrint KIND; A; Len(B); AGAIN",
     "2\n9123\n"},
};

INSTANTIATE_TEST_SUITE_P(Basic, Programs, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    const char* program;
    int line;
    const char* message;
};

class Faults : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Faults, NameTheLineAndWhatWasExpected) {
    FakeEnvironment environment;
    try {
        RunProgram(GetParam().program, environment);
        FAIL() << "no error";
    } catch (const basic::BasicError& error) {
        EXPECT_EQ(error.line(), GetParam().line) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

const ErrorCase kFaults[] = {
    {"IfWithoutThen", "x = 1\nIf x = 1\nEnd If", 2, "expected Then after the If condition"},
    {"ForWithoutNext", "For i = 1 To 2\nPrint i\n", 2, "expected Next to close the For of line 1"},
    {"NextOfAnotherVariable", "For i = 1 To 2\nNext j", 2, "expected Next i"},
    {"UnclosedString", "Print \"abc", 1, "closing \""},
    {"MissingParenthesis", "x = (1 + 2", 1, "expected ')' to close the ("},
    {"IfWithoutEndIf", "If 1 Then\nPrint 1\n", 2, "expected End If to close the If of line 1"},
    {"SubWithoutEndSub", "Sub A()\nPrint 1\n", 2, "End Sub"},
    {"TypeMismatch", "\n\nx = \"abc\" * 2", 3, "type mismatch"},
    {"DivisionByZero", "x = 0\ny = 1 / x", 2, "division by zero"},
    {"UnknownSub", "Call Nowhere(1)", 1, "no Sub, function or declared export named Nowhere"},
    {"UnknownObject", "Form2.Caption = \"x\"", 1, "no object Form2"},
    {"DeclareOfAnUnknownExport", "Declare Sub Missing Lib \"X\" ()", 1, "no export Missing"},
    {"AssignToAConstant", "True = 1", 1, "constant True"},
    {"AssignToADeclaredConstant", "Const LIMIT = 3\nLIMIT = 4", 2, "constant LIMIT"},
    {"LoopOverADeclaredConstant", "Const N = 1\nFor N = 1 To 2\nNext", 2, "constant N"},
    {"ConstOfAVariable", "x = 1\nConst x = 2", 2, "x is a variable already"},
    {"ConstWithoutValue", "Const N", 1, "expected '=' after the constant's name"},
    {"StepZero", "For i = 1 To 2 Step 0\nNext", 1, "Step must not be 0"},
    {"StrayNext", "Next", 1, "without the statement it closes"},
};

TEST(BasicLimits, DeepNestingIsAnErrorNotACrash) {
    FakeEnvironment environment;
    const std::string parentheses = "x = " + std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_THROW(RunProgram(parentheses, environment), basic::BasicError);
    std::string loops;
    for (int i = 0; i < 5000; ++i)
        loops += "If 1 Then\n";
    EXPECT_THROW(RunProgram(loops, environment), basic::BasicError);
    EXPECT_THROW(RunProgram("x = " + std::string(100000, '-') + "1", environment), basic::BasicError);
    std::string chain = "x = 1";
    for (int i = 0; i < 100000; ++i)
        chain += " + 1";
    EXPECT_THROW(RunProgram(chain, environment), basic::BasicError);
    EXPECT_EQ(RunProgram("Print " + std::string(50, '(') + "7" + std::string(50, ')'), environment), "7\n");
}

INSTANTIATE_TEST_SUITE_P(Basic, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BasicEvents, AHandlerRunsWhenTheControlCallsIt) {
    FakeEnvironment environment;
    std::ostringstream out;
    const basic::Program program = basic::Parse("Sub Zenta1_PrintEvent()\nPrint \"printing\"\nEnd Sub\n");
    basic::Interpreter interpreter(program, environment, out);
    interpreter.Run();
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(interpreter.CallSubIfDefined("zenta1_printevent"));
    EXPECT_FALSE(interpreter.CallSubIfDefined("Zenta1_PreviewClosing"));
    EXPECT_EQ(out.str(), "printing\n");
}

} // namespace
