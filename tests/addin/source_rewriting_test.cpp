// Source literals: which are taken, why the others are not, and how the
// lines are rewritten (markers, continued statements, constant contexts).
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/LineRewrite.h"
#include "engine/literals/LiteralRewriter.h"

using namespace engine_test;

namespace {

// ModuleRun puts one standard module holding the given code into a fresh Fixture, then opens the
// window and runs it, all inside the constructor. Every check can therefore read the results right
// after the object is built, and each instance starts with empty logs and counters.
struct ModuleRun {
    Fixture f;
    MemoryComponent* module = nullptr;
    // The first list is passed to the Fixture as its first keyword list and the second as its
    // second. By default each holds only "zzqq-none", which no test line contains, so no literal
    // is turned down for a keyword unless a test passes its own lists.
    ModuleRun(std::vector<std::string> code, std::vector<std::string> instr = {"zzqq-none"},
              std::vector<std::string> separated = {"zzqq-none"})
        : f(instr, separated) {
        // The pointer refers to the component inside the project, so lines() reads the code as the
        // run left it and not the code that was passed in.
        module = &f.project.add_Component("Module1", ComponentType::StdModule).with_Code(std::move(code));
        f.open();
        f.run();
    }
    const std::vector<std::string>& lines() { return module->code().lines(); }
    // The log is copied into a std::string so that tests can search it with find().
    std::string ignored() const { return std::string(f.window->IgnoredLog()); }
    // The text stored for index n in English.
    std::string text(int n) const { return f.window->indexed_Database().get_Translated("English", n); }
};

}  // namespace

// The rules themselves are tested without a module (literal_rules_test);
// here each kind of verdict reaches the module and the logs.
TEST(SourceRewriting, EachLiteralIsTakenOrIgnoredWithItsReason) {
    // A Case with an empty reason means the literal must be replaced. Otherwise the reason is the
    // exact text the ignored log appends after the untouched line.
    struct Case {
        std::string line;
        std::string reason;  // "" = taken
    };
    // Each expected log entry is "Project1.Module1.line(1): " followed by the line, then the
    // reason. For the hWnd case, the keyword "hwnd" matches "Me.hWnd", so this match ignores case.
    const Case cases[] = {
        {R"(x = "Ok")", ""},
        {R"(x = "A")", " ignored because too short"},
        {R"(Private Const S = "abc")", " ignored because VB requires a constant here"},
        {R"(SendMessage Me.hWnd, WM_X, 0, ByVal "abc")", R"( ignored because contains "hwnd")"},
        {R"(Dim s As String: s = "abc")", R"( ignored because contains "dim")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new run for each case restarts the index numbering, so the one literal that is taken
        // always receives index "1".
        ModuleRun run({c.line}, {"hwnd"}, {"dim", "select&from"});
        if (c.reason.empty()) {
            EXPECT_EQ(run.f.window->Label_ReplacedCount(), 1);
            EXPECT_EQ(run.f.window->Label_IgnoredCount(), 0) << run.ignored();
            EXPECT_NE(run.lines()[0].find("MyQJ_Language.Translate(\"1\")"), std::string::npos);
        } else {
            EXPECT_EQ(run.f.window->Label_ReplacedCount(), 0);
            EXPECT_NE(run.ignored().find("Project1.Module1.line(1): " + c.line + c.reason), std::string::npos)
                << run.ignored();
            // A literal that is ignored leaves its line exactly as it was.
            EXPECT_EQ(run.lines()[0], c.line);
        }
    }
}

TEST(SourceRewriting, LinesAreRewrittenWithMarkersAndTextsStoredAsTheApplicationShowsThem) {
    // The five lines cover one literal, two literals on one line, a doubled quote, a line that is
    // wholly a comment, and a literal after a trailing comment mark.
    ModuleRun run({
        R"(MsgBox "Hello world", vbInformation)",
        R"(MsgBox "Saved", , "Title")",
        R"(s = "He said ""hi""")",
        R"(  ' MsgBox "a comment line")",
        R"(x = 1 ' "Trailing note")",
    });
    // The marker is appended after the rewritten code: a space, a comment mark, "QJ_Language->",
    // then the literal as it was written, quotes included.
    EXPECT_EQ(run.lines()[0],
              R"(MsgBox MyQJ_Language.Translate("1"), vbInformation ' QJ_Language-> "Hello world")");
    // The two literals take indexes 2 and 3 in the order they appear, and their markers follow in
    // that same order at the end of the line.
    EXPECT_EQ(
        run.lines()[1],
        R"(MsgBox MyQJ_Language.Translate("2"), , MyQJ_Language.Translate("3") ' QJ_Language-> "Saved" ' QJ_Language-> "Title")");
    // In the marker the literal keeps its doubled quotes, exactly as in the source.
    EXPECT_EQ(run.lines()[2], R"(s = MyQJ_Language.Translate("4") ' QJ_Language-> "He said ""hi""")");
    EXPECT_EQ(run.lines()[3], R"(  ' MsgBox "a comment line")");
    // A literal in a trailing comment is never shown: held, with the reason in the third log.
    EXPECT_EQ(run.lines()[4], R"(x = 1 ' "Trailing note")");
    EXPECT_NE(
        run.f.window->HeldLog().find(
            R"(Project1.Module1.line(5): x = 1 ' "Trailing note" held for review: inside a comment, never shown)"),
        std::string::npos)
        << run.f.window->HeldLog();
    EXPECT_EQ(run.f.window->Label_HeldCount(), 1);
    // The literal's value: no enclosing quotes, a doubled quote made one.
    EXPECT_EQ(run.text(1), "Hello world");
    EXPECT_EQ(run.text(4), "He said \"hi\"");
    // Four literals were taken, so there are four index entries, each named "#reserved".
    const auto& indexes = run.f.window->database().indexes;
    ASSERT_EQ(indexes.size(), 4u);
    for (const auto& entry : indexes) EXPECT_EQ(entry.Name, "#reserved");
    // The replaced log names each line as it was before any rewrite.
    EXPECT_NE(run.f.window->ReplacedLog().find(R"(Project1.Module1.line(2): MsgBox "Saved", , "Title")"),
              std::string::npos);
}

TEST(SourceRewriting, EachStatementOfALineHasItsOwnConstantContext) {
    // Keyword lists that exclude nothing: only the constant contexts keep a literal.
    const struct {
        // An empty expected vector means the code must come back unchanged and the ignored log
        // must give the constant-context reason.
        std::vector<std::string> code;
        std::vector<std::string> expected;
    } cases[] = {
        {{R"(Dim a As Long: Const M = "After colon")"}, {}},
        {{R"(10  Const N = "Numbered")"}, {}},
        {{R"(lbl: Const Q = "Labelled")"}, {}},
        {{R"(Dim a As Long: Const _)", R"(    M = "Split")"}, {}},
        {{R"(Const T = #12:30:00 PM#, S = "Timed")"}, {}},
        {{R"(Const P = "Kept": MsgBox "Taken")"},
         {R"(Const P = "Kept": MsgBox MyQJ_Language.Translate("1") ' QJ_Language-> "Taken")"}},
        // (Print # output is held for review now; the file number still is no date.)
        {{R"(Get #1, , rec: s = "Filed": Const F = "After file")"},
         {R"(Get #1, , rec: s = MyQJ_Language.Translate("1"): Const F = "After file" ' QJ_Language-> "Filed")"}},
        {{R"(20 MsgBox "Numbered call")"},
         {R"(20 MsgBox MyQJ_Language.Translate("1") ' QJ_Language-> "Numbered call")"}},
        {{R"(Enum E: A = 1: End Enum: MsgBox "After the block")"},
         {R"(Enum E: A = 1: End Enum: MsgBox MyQJ_Language.Translate("1") ' QJ_Language-> "After the block")"}},
    };
    // The cases show where a statement begins: after a colon, a line number, a label, or a line
    // continuation. The colons inside #12:30:00 PM# do not end the Const statement, so S is kept.
    // The "#1" after Get is not read as a date, so the colon after rec starts a new statement.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.front());
        ModuleRun run(c.code);
        EXPECT_EQ(run.lines(), c.expected.empty() ? c.code : c.expected);
        if (c.expected.empty()) {
            // This only checks that some entry gives the constant reason; it does not check which
            // line that entry names.
            EXPECT_NE(run.ignored().find(" ignored because VB requires a constant here"), std::string::npos);
        }
    }
}

TEST(SourceRewriting, ALiteralIsReplacedWhereTheScanFoundIt) {
    {
        SCOPED_TRACE("the same text in a constant before it");
        // "Hello there" appears first inside the Const. The replacement must go to the second
        // copy, the one the scan found, and not to the first matching text.
        ModuleRun run({R"(Const P = "Hello there": MsgBox "Hello there")"});
        EXPECT_EQ(
            run.lines()[0],
            R"(Const P = "Hello there": MsgBox MyQJ_Language.Translate("1") ' QJ_Language-> "Hello there")");
    }
    {
        SCOPED_TRACE("the same text inside a literal that was declined");
        // A Fixture is built by hand because the confirmation option must be set between open()
        // and run().
        Fixture f({"zzqq-none"}, {"zzqq-none"});
        auto& m = f.project.add_Component("Module1", ComponentType::StdModule)
                      .with_Code(std::vector<std::string>{R"(MsgBox "Say ""Hi"" now", , "Hi")"});
        f.open().Check_askconfirmationreplacing = 1;
        f.port.yes_no = {true, false, true};  // run confirmation, then No and Yes
        f.run();
        // Declining the first literal also leaves its inner "Hi" untouched. Only the standalone
        // "Hi" is replaced, and it takes index 1 because the declined literal stored nothing.
        EXPECT_EQ(m.code().lines()[0],
                  R"(MsgBox "Say ""Hi"" now", , MyQJ_Language.Translate("1") ' QJ_Language-> "Hi")");
    }
    {
        SCOPED_TRACE("both taken, the first holding the second's text");
        // When both are taken the numbering runs 1 and 2. The stored text of the first has its
        // doubled quotes collapsed to single ones.
        ModuleRun run({R"(MsgBox "Say ""Hi"" now", , "Hi")"});
        EXPECT_EQ(
            run.lines()[0],
            R"(MsgBox MyQJ_Language.Translate("1"), , MyQJ_Language.Translate("2") ' QJ_Language-> "Say ""Hi"" now" ' QJ_Language-> "Hi")");
        EXPECT_EQ(run.text(1), "Say \"Hi\" now");
        EXPECT_EQ(run.text(2), "Hi");
    }
}

TEST(SourceRewriting, ContinuedStatementsHoldTheirMarkersUntilTheStatementEnds) {
    // Markers for a statement split with " _" are not appended to its lines. They are written as
    // separate comment lines right after the statement ends, in the form 'QJ_Language->"..." with
    // no spaces.
    ModuleRun run({
        R"(MsgBox "First line" & _)", R"(    "Second line")", R"(x = "Alpha" & _)",
        R"(    "B")",         // too short: the held marker still follows the statement
        R"(MsgBox "Gamma")",  // pushed below the line count read at the start
    });
    // The five source lines become eight: the first statement gains two marker lines and the
    // second gains one.
    const std::vector<std::string> expected = {
        R"(MsgBox MyQJ_Language.Translate("1") & _)",
        R"(    MyQJ_Language.Translate("2"))",
        R"('QJ_Language->"First line")",
        R"('QJ_Language->"Second line")",
        R"(x = MyQJ_Language.Translate("3") & _)",
        R"(    "B")",
        R"('QJ_Language->"Alpha")",
        R"(MsgBox MyQJ_Language.Translate("4") ' QJ_Language-> "Gamma")",
    };
    EXPECT_EQ(run.lines(), expected);
}

TEST(SourceRewriting, AContinuedStatementIsFilteredOverAllItsLinesAsTheyStoodBefore) {
    // A constant split over lines, a default on a continued header, an SQL
    // text split over lines: nothing of them is rewritten.
    const std::vector<std::string> code = {
        R"(Private Const S = "abc" & _)",
        R"(    "def")",
        R"(Public Sub F(ByVal a As Long, _)",
        R"(    Optional ByVal s As String = "text"))",
        R"(End Sub)",
        R"(sql = " SELECT Name " & _)",
        R"(    " FROM Orders")",
        R"(Public Enum Colors)",
        R"(    Red = 1)",
        R"(End Enum)",
    };
    // "select" goes in the second keyword list, so only the split SQL text is turned down by a
    // keyword.
    ModuleRun run(code, {"zzqq-none"}, {"select"});
    // No line changes, even though some literals, such as "def", would be taken if they stood
    // alone.
    EXPECT_EQ(run.lines(), code);
    EXPECT_EQ(run.f.window->Label_ReplacedCount(), 0);
    const std::string log = run.ignored();
    EXPECT_NE(log.find(R"(line(2):     "def" ignored because VB requires a constant here)"),
              std::string::npos);
    EXPECT_NE(
        log.find(
            R"(line(4):     Optional ByVal s As String = "text") ignored because VB requires a constant here)"),
        std::string::npos);
    // The second half is excluded by the keyword of the first line, and its
    // entry names its own line.
    EXPECT_NE(log.find(R"(line(7):     " FROM Orders" ignored because contains "select")"),
              std::string::npos);
}

// Running a second time over code the first run rewrote must find nothing to take.
TEST(SourceRewriting, ARunOverRewrittenCodeTakesNothingAndChangesNoLine) {
    Fixture f;
    auto& module =
        f.project.add_Component("Module1", ComponentType::StdModule)
            .with_Code(std::vector<std::string>{R"(MsgBox "Hello" & _)", R"(    "World")", R"(x = "Again")"});
    f.open();
    f.run();
    // Snapshot of the rewritten lines and of the index count, taken before the second run.
    const std::vector<std::string> once = module.code().lines();
    const auto entries = f.window->database().indexes.size();
    // After the first run, the only quoted text left is the index arguments inside Translate(...)
    // calls and the marker comments.
    f.run();
    EXPECT_EQ(module.code().lines(), once);
    EXPECT_EQ(f.window->database().indexes.size(), entries);
    // The counter shows 0 after the second run, so it reflects only the latest run and does not
    // add up across runs.
    EXPECT_EQ(f.window->Label_ReplacedCount(), 0);
}

TEST(SourceRewriting, QuestionsAndSimulation) {
    {
        SCOPED_TRACE("No to the confirmation leaves line and database");
        Fixture f;
        auto& m = f.project.add_Component("Module1", ComponentType::StdModule)
                      .with_Code(std::vector<std::string>{R"(MsgBox "Hello", , "Title")"});
        f.open().Check_askconfirmationreplacing = 1;
        f.port.yes_no = {true, false, true};  // run confirmation, then one No and one Yes
        f.run();
        // The No refuses "Hello" and the Yes accepts "Title". "Title" gets index 1 because the
        // refused literal stored nothing.
        EXPECT_EQ(m.code().lines()[0],
                  R"(MsgBox "Hello", , MyQJ_Language.Translate("1") ' QJ_Language-> "Title")");
        // There are three questions: the confirmation for the run, then one question per literal.
        ASSERT_EQ(f.port.questions.size(), 3u);
        EXPECT_EQ(f.port.questions[1].title, "Confirmation requested");
        // Each prompt lists the line as it was before any rewrite, after "\r\n".
        EXPECT_EQ(f.port.questions[1].prompt,
                  "Do you allow to replace lines below?\r\nProject1.Module1.line(1): MsgBox \"Hello\", , "
                  "\"Title\"");
        EXPECT_EQ(f.window->Label_ReplacedCount(), 1);
        // A literal refused at the prompt is counted neither as replaced nor as ignored.
        EXPECT_EQ(f.window->Label_IgnoredCount(), 0);
    }
    {
        SCOPED_TRACE("simulation asks, changes nothing, stores no literal");
        Fixture f;
        // The form carries a Caption property, which becomes an index even in simulation.
        auto& m = f.project.add_Component("Form1", ComponentType::VBForm)
                      .with_Property("Caption", "Main")
                      .with_Code(std::vector<std::string>{R"(MsgBox "Hello")"});
        f.open();
        f.window->Check_askconfirmationreplacing = 1;
        f.window->Check_simulation = 1;
        f.run();
        EXPECT_EQ(m.code().lines()[0], R"(MsgBox "Hello")");
        // In simulation both questions are still asked: the one for the run and the one for the
        // literal.
        EXPECT_EQ(f.port.questions.size(), 2u);
        // No "#reserved" entry is stored, so the single index left is the caption's.
        for (const auto& entry : f.window->database().indexes) EXPECT_NE(entry.Name, "#reserved");
        EXPECT_EQ(f.window->database().indexes.size(), 1u);  // the form's caption
        // The run still reports that the language file was saved and that declarations were added,
        // although the code is unchanged.
        EXPECT_TRUE(f.window->last_Run().language_file_saved);
        EXPECT_TRUE(f.window->last_Run().declarations_added);
    }
}

TEST(SourceRewriting, ALiteralNotWhereTheScanFoundItLeavesTheLineAndStoresNothing) {
    Headless h;
    QJ_Language::ConfigurationFile db;  // an open language file: a text would be stored
    db.LanguageFileName = "C:\\P\\Project1.lan";
    db.Languages = {{1, "English", QJ_Language::False}};
    h.state.db.assign(std::move(db));
    LiteralRewriter literals(h.state);
    // "Other" starts at offset 4 and ends at 10, "Gone" starts at offset 17, and the line is 23
    // characters long.
    const std::string line = R"(x = "Other": y = "Gone")";
    LineRewrite rewrite;
    rewrite.reset(line);
    // The third argument is the offset where the literal should begin. Offset 4 holds "Other", so
    // asking for "Gone" there fails.
    EXPECT_FALSE(literals.build_TranslateLine(1, rewrite, 4, "\"Gone\"", "English", true));
    // Offset 5 is one past the opening quote, so even the right literal is refused there.
    EXPECT_FALSE(literals.build_TranslateLine(1, rewrite, 5, "\"Other\"", "English", true));
    // At offset 23, the end of the line, no literal can start, so the call fails.
    EXPECT_FALSE(literals.build_TranslateLine(1, rewrite, line.size(), "\"Gone\"", "English", true));
    EXPECT_FALSE(rewrite.changed());
    EXPECT_TRUE(h.state.db.record().indexes.empty());
    // Failed calls change no text, store no index, and leave last_rewritten_line at 0.
    EXPECT_EQ(h.state.last_rewritten_line, 0);
    // Once a literal is replaced, nothing before its end can be.
    ASSERT_TRUE(literals.build_TranslateLine(1, rewrite, 17, "\"Gone\"", "English", true));
    // "Other" really is at offset 4, but that lies before offset 23, where the replaced "Gone"
    // ended, so the call is refused.
    EXPECT_FALSE(literals.build_TranslateLine(1, rewrite, 4, "\"Other\"", "English", true));
    EXPECT_EQ(rewrite.text(), R"(x = "Other": y = MyQJ_Language.Translate("1"))");
    // Only the successful call stored a text.
    EXPECT_EQ(h.state.db.record().indexes.size(), 1u);
}
