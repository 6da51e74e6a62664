// The hold rules: which literals the keyword lists let through are held for
// review, and for what reason, judged by where they stand in the statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/keywords/KeywordMatcher.h"
#include "engine/literals/LiteralRules.h"
#include "engine/review/ComparedNames.h"
#include "engine/review/LiteralPlaces.h"

using namespace QJ_Language_AddIn;

namespace {

// The verdict on each literal of the line with no keyword lists: "take", or
// the hold reason.
std::vector<std::string> verdicts(const std::string& line) {
    KeywordMatcher none({}, {});
    std::vector<std::string> out;
    for (const LiteralVerdict& v : classify(line, none))
        out.push_back(v.rule == LiteralRule::Rewrite ? "take"
                      : v.rule == LiteralRule::Held  ? v.detail
                                                     : "ignored");
    return out;
}

// The verdicts (a held literal's reason, or "take") of the first `count`
// lines, judged after the module pass has learnt from all of `lines`.
std::vector<std::string> judged_AfterModule(const std::vector<std::string>& lines, std::size_t count) {
    ComparedNames compared;
    for (const std::string& line : lines) compared.learn(line);
    KeywordMatcher none({}, {});
    LiteralClassifier classifier(none);
    classifier.use_Compared(&compared);
    std::vector<std::string> got;
    std::vector<LiteralVerdict> out;
    for (std::size_t i = 0; i < count; ++i) {
        Statement statement;
        bool inEnum = false;
        statement.assign(static_cast<long>(i + 1), {lines[i]}, inEnum);
        classifier.begin(statement);
        classifier.classify(static_cast<long>(i + 1), out);
        for (const LiteralVerdict& v : out) got.push_back(v.rule == LiteralRule::Held ? v.detail : "take");
    }
    return got;
}

}  // namespace

TEST(HoldRules, LiteralsAreJudgedByWhereTheyStand) {
    const std::string take = "take";
    const struct {
        std::string line;
        std::vector<std::string> expected;
    } cases[] = {
        // Calls and their arguments.
        {R"(SendKeys "^c", True)", {"a key string for SendKeys"}},
        {R"(WshShell.SendKeys "{ENTER}")", {"a key string for SendKeys"}},
        {R"(Set xl = CreateObject("Excel.Application"))", {"a ProgID for CreateObject or GetObject"}},
        {R"(Set doc = GetObject(, "Word.Document"))", {"a ProgID for CreateObject or GetObject"}},
        {R"(Open "notes.txt" For Input As #1)", {"a file name, pattern or path"}},
        {R"(f = Dir$("*.txt"))", {"a file name, pattern or path"}},
        {R"(Kill "temp.dat")", {"a file name, pattern or path"}},
        {R"(Name "old.log" As "new.log")", {"a file name, pattern or path", "a file name, pattern or path"}},
        {R"(DeleteSetting "Invoice", "Window")",
         {"an application, section or key of the settings store",
          "an application, section or key of the settings store"}},
        {R"(lbl = Format$(Total, "Currency"))", {"a Format pattern"}},
        {R"(x = rs("Name"))", {"a field or table name"}},
        {R"(x = rsOrders.Fields("Total").Value)", {"a field or table name"}},
        {R"(.Fields("Customer") = Trim(txtName))", {"a field or table name"}},
        {R"(Me.Controls("txtName").SetFocus)", {"the name of a control or form"}},
        {R"(Set n = tv.Nodes.Add("root", tvwChild, "k1", "Customers"))",
         {"a key that code looks items up by", "a key that code looks items up by", take}},
        {R"(lv.ListItems.Add , "k2", "Paid invoices")", {"a key that code looks items up by", take}},
        {R"(Set item = colItems.Item("first"))", {"a key that code looks items up by"}},
        {R"(v = CallByName(obj, "Refresh", VbMethod))", {"the name of a member for CallByName"}},
        {R"(p = Environ$("USERPROFILE"))", {"the name of an environment variable"}},
        {R"(Debug.Print "Saving now")", {"output for the developer (Debug)"}},
        // A log's entries are for whoever runs the program; a name with
        // "Log" as its own word, not Login or Dialog.
        {R"(WriteLog "ISSUE" & vbTab & code)",
         {"an entry of the application's log (WriteLog, App.LogEvent)"}},
        {R"(App.LogEvent "Started")", {"an entry of the application's log (WriteLog, App.LogEvent)"}},
        {R"(LogLine "STOP " & user)", {"an entry of the application's log (WriteLog, App.LogEvent)"}},
        {R"(ShowLogin "Please sign in")", {take}},
        {R"(OpenDialog "Choose a file")", {take}},
        // Print # writes data lines (held) and texts a reader of the file
        // sees (taken); Write # writes data only.
        {R"(Print #f, "Order;Customer;Total")", {"data written to a file (Write #, a data line of Print #)"}},
        {R"(Print #f, "DONE")", {"data written to a file (Write #, a data line of Print #)"}},
        {R"(Write #f, "Paid", 5)", {"data written to a file (Write #, a data line of Print #)"}},
        {R"(Print #f, "Dear " & name & ", thank you")", {take, take}},
        {R"(Print #f, "Please return them as soon as you can.")", {take}},
        {R"(mReadOnly = HasSwitch("/readonly"))", {"a command-line switch"}},
        {R"(x = "-debug")", {"a command-line switch"}},
        {R"(lblRange.Caption = "-- none --")", {take}},
        {R"(Set rs = db.OpenRecordset("Customers"))", {"a query, table or connection for a data object"}},
        {R"(Shell "notepad.exe " & f, vbNormalFocus)",
         {"a command line or program to run (Shell, Run, ShellExecute)"}},
        {R"(ShellExecute hWnd, "open", "manual.pdf", vbNullString, "", 1)",
         {"a command line or program to run (Shell, Run, ShellExecute)",
          "a command line or program to run (Shell, Run, ShellExecute)", "ignored"}},
        {R"(h = FindWindow("SciCalc", vbNullString))",
         {"a name Windows looks up (window class, entry point, message)"}},
        {R"(txtLink.LinkExecute "[Open(Orders)]")", {"a command or item for another program (DDE)"}},
        {R"(web.Navigate "about:blank")", {"a URL"}},
        {R"(Me.Controls.Add "VB.TextBox", "txtExtra")",
         {"a ProgID for CreateObject or GetObject", "a key that code looks items up by"}},
        {R"(s = ReadIni("Window", "Left", "Tool hire"))",
         {"a section, key or value of a settings file (INI)",
          "a section, key or value of a settings file (INI)", take}},
        {R"(GetPrivateProfileString "Options", "Lang", "English", buf, 255, App.Path & "pp.ini")",
         {"a section, key or value of a settings file (INI)",
          "a section, key or value of a settings file (INI)",
          "a section, key or value of a settings file (INI)",
          "a section, key or value of a settings file (INI)"}},
        {R"(v = GetSetting(App.Title, "Startup", "Greeting", "Good morning"))",
         {"an application, section or key of the settings store",
          "an application, section or key of the settings store", take}},
        {R"(SaveSetting "Rental", "Options", "Units", "Metric")",
         {"an application, section or key of the settings store",
          "an application, section or key of the settings store",
          "an application, section or key of the settings store",
          "an application, section or key of the settings store"}},
        {R"(x = GetConfig("Server"))", {"an application, section or key of the settings store"}},
        {R"(d = DateAdd("ww", 2, Date))", {"a date interval (DateAdd, DateDiff, DatePart)"}},
        {R"(If InStr(1, Name, "Ltd", vbTextCompare) > 0 Then)",
         {"a value searched for in a text (InStr, Replace)"}},
        {R"(s = Replace(s, "%NAME%", "Dear customer"))",
         {"a value searched for in a text (InStr, Replace)", take}},
        {R"(dictPrices.Add "A1", "Hammer drill")", {"a key that code looks items up by", take}},
        {R"(Set c = mcolItems("first"))", {"a key that code looks items up by"}},
        {R"(cols = Array("ItemCode", "ItemName", "Qty"))",
         {"a name in a list of names (Array of field or key names)",
          "a name in a list of names (Array of field or key names)",
          "a name in a list of names (Array of field or key names)"}},
        {R"(rs.AddNew Array("Qty", "State"), Array(5, "OUT"))",
         {"a field or value for the data (AddNew, Update)", "a field or value for the data (AddNew, Update)",
          "a field or value for the data (AddNew, Update)"}},
        {R"(rs.Fields.Append "Rate", adCurrency)", {"a field or table name"}},
        {R"(Err.Raise vbObjectError + 1, "modDb.Load", "The database cannot be found.")",
         {"where an error comes from, for the developer (Err.Raise)", take}},
        {R"(Open App.Path & "\Data\orders.txt" For Input As #1)", {"a file name, pattern or path"}},
        // Assignments.
        {R"(rs!Status = "Paid")", {"a value stored in a field of the data"}},
        {R"(rs("Status") = "Open")", {"a field or table name", "a value stored in a field of the data"}},
        {R"(strSQL = "UPDATE Orders SET Paid = 1")", {"SQL"}},
        {R"(Data1.RecordSource = "Orders")", {"a query, table or connection for a data object"}},
        {R"(txtTotal.DataField = "Total")", {"a name or setting the code needs, not a text"}},
        {R"(lbl.Font.Name = "Tahoma")", {"a font name"}},
        {R"(rs.Sort = "DueBack DESC")", {"a query, table or connection for a data object"}},
        {R"(sFmt = "Long Date")", {"a Format pattern"}},
        {R"(mMode = "browse")",
         {"one word assigned to a variable that holds a mode or action the code tests"}},
        {R"(strAction = "Delete the order")", {take}},
        {R"(lblMode = "Editing")", {take}},
        {R"(grd.FormatString = "<Tool|>Due back")", {take}},
        {R"(cdlFile.Filter = "Text files (*.txt)|*.txt")", {take}},
        {R"(lblStatus.Caption = "Ready")", {take}},
        {R"(cmdSave.ToolTipText = "Save the invoice")", {take}},
        // Comparisons with data.
        {R"(If Status = "Paid" Then lbl.Caption = "Done")", {"a value compared with data", take}},
        {R"(If "YES" = UCase$(Answer) Or Mode <> "Edit" Then)",
         {"a value compared with data", "a value compared with data"}},
        {R"(ElseIf Name Like "A*" Then)", {"a value compared with data"}},
        {R"(Case "Yes", "No")", {"a value compared with data", "a value compared with data"}},
        {R"(If MsgBox("Delete it?", vbYesNo) = vbYes Then Kill "old.bak")",
         {take, "a file name, pattern or path"}},
        {R"(i = StrComp(a, "Total", vbTextCompare))", {"a value compared with data"}},
        // Shapes.
        {R"(s = "hh:mm AM/PM")", {"a Format pattern"}},
        {R"(s = "yyyy-mm-dd hh:nn")", {"a Format pattern"}},
        {R"(s = "SELECT Name FROM Customers")", {"SQL"}},
        {R"(s = s & " WHERE Paid = 0")", {"SQL"}},
        {R"(s = "support@example.com")", {"an e-mail address"}},
        {R"(s = "ftp.example.com://x")", {"a URL"}},
        {R"(s = "HKEY_CURRENT_USER")", {"a registry path"}},
        {R"(s = "invoice.mdb")", {"a file name, pattern or path"}},
        {R"(s = App.Path & "\Reports")", {"a file name, pattern or path"}},
        {R"(s = "C:\Program Files\Rental")", {"a file name, pattern or path"}},
        {R"(s = "images/logo.gif")", {"a file name, pattern or path"}},
        {R"(ws.Range("A1:C1").Font.Bold = True)", {"a cell or range of a worksheet"}},
        {R"(Set ws = xl.Worksheets("Summary"))", {"a key that code looks items up by"}},
        {R"(http.setRequestHeader "Content-Type", "text/xml")",
         {"an HTTP header or its value", "an HTTP header or its value"}},
        {R"(s = "application/x-www-form-urlencoded")", {"a content type (MIME)"}},
        {R"(sConn = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")",
         {"a connection string for a database"}},
        {R"(s = s & "</td><td align=right>")", {"HTML or XML markup with no text of its own"}},
        {R"(s = "<br>")", {"HTML or XML markup with no text of its own"}},
        {R"(s = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}")", {"a class or interface id"}},
        {R"(s = "CustomerID")", {"a name as code writes it (no blank, a capital or underscore inside)"}},
        {R"(v = Val("&H" & s))", {"a separator or a single character"}},
        {R"(x = 1 ' see "Notes")", {"inside a comment, never shown"}},
        // Texts for a person stay taken.
        {R"(MsgBox "File saved to data.mdb", vbInformation, "Invoice")", {take, take}},
        {R"(s = InputBox("Customer number:", "Find"))", {take, take}},
        {R"(cboStatus.AddItem "Paid")", {take}},
        {R"(MsgBox "Invoice " & Number & " was saved.")", {take, take}},
        {R"(s = "Please select a customer")", {take}},
        {R"(s = "Ok")", {take}},
        {R"(Err.Raise vbObjectError + 1, , "The file is damaged")", {take}},
        {R"(s = Array("Tool", "Due back", "Rate"))", {take, take, take}},
        {R"(lv.ColumnHeaders.Add , "colRate", "Rate")", {"a key that code looks items up by", take}},
        {R"(Printer.Print "Delivery note for " & Customer)", {take}},
        {R"(sMsg = "Either\or")", {take}},
        {R"(xl.ActiveSheet.Name = "Takings")", {take}},
        {R"(s = "<none>")", {take}},
        {R"(s = "<b>Total</b>")", {take}},
        {R"(s = "Tom & Jerry's")", {take}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(verdicts(c.line), c.expected);
    }
}

TEST(HoldRules, AContinuedStatementIsJudgedAsOne) {
    // The call's name on the first line decides for the argument on the next.
    KeywordMatcher none({}, {});
    Statement statement;
    bool inEnum = false;
    statement.assign(3, {R"(Set xl = CreateObject( _)", R"(    "Excel.Application"))"}, inEnum);
    LiteralClassifier classifier(none);
    classifier.begin(statement);
    std::vector<LiteralVerdict> out;
    classifier.classify(4, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].rule, LiteralRule::Held);
    EXPECT_EQ(out[0].detail, "a ProgID for CreateObject or GetObject");
}

TEST(HoldRules, ACaseIsJudgedByTheSubjectOfItsSelect) {
    // Values of a control's text are what the control shows (its AddItem
    // texts); values of data stay held, also past a nested Select's end.
    KeywordMatcher none({}, {});
    LiteralClassifier classifier(none);
    const std::vector<std::string> lines = {R"(Select Case LCase$(cboReport.Text))",
                                            R"(Case "All orders")",
                                            R"(Select Case Status)",
                                            R"(Case "Paid")",
                                            R"(End Select)",
                                            R"(Case "Unpaid orders": s = "x")",
                                            R"(End Select)",
                                            R"(Select Case lst.List(lst.ListIndex))",
                                            R"(Case "Hammer drill")",
                                            R"(End Select)",
                                            R"(Case "OUT")"};
    std::vector<std::string> got;
    std::vector<LiteralVerdict> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Statement statement;
        bool inEnum = false;
        statement.assign(static_cast<long>(i + 1), {lines[i]}, inEnum);
        classifier.begin(statement);
        classifier.classify(static_cast<long>(i + 1), out);
        if (!out.empty()) got.push_back(out[0].rule == LiteralRule::Held ? out[0].detail : "take");
    }
    const std::string held = "a value compared with data";
    EXPECT_EQ(got, (std::vector<std::string>{"take", held, "take", "take", held}));
}

TEST(HoldRules, AWordForANameTheModuleComparesElsewhereIsHeld) {
    // Learnt from the whole module first: Account and Mode (a parameter of
    // Show, through its Select Case) meet literals; Title meets only "", and
    // lblState is a label, whose default property shows what it is given.
    const std::vector<std::string> lines = {
        R"(Account = "CASH")",
        R"(Show "edit")",
        R"(Show "Edit the order", "x")",
        R"(Title = "Orders")",
        R"(lblState = "Ready")",
        R"(Private Sub Show(ByVal Mode As String, Optional ByVal Note As String = "a, b"))",
        R"(Select Case Mode)",
        R"(Case "edit")",
        R"(End Select)",
        R"(If Account <> "CASH" Or Title = "" Or lblState = "Ready" Then Exit Sub)",
        R"(End Sub)"};
    const std::string held = "one word for a name or parameter the module compares with such values";
    EXPECT_EQ(judged_AfterModule(lines, 5),
              (std::vector<std::string>{held, held, "take", "take", "take", "take"}));
}

TEST(HoldRules, ANameTheModuleDeclaresAsARecordsetReadsAField) {
    // loans and item are recordsets by their declarations, src by its Set,
    // though code gives them no recordset's name; Report is a procedure.
    const std::vector<std::string> lines = {
        R"(loans("Due") = due)",
        R"(x = item("LoanType"))",
        R"(y = src("Title"))",
        R"(Report("Overdue items"))",
        R"(Dim item As DAO.Recordset, loans As Recordset)",
        R"(Set src = gDb.OpenRecordset("Titles"))",
        R"(Private Function Report(ByVal Heading As String) As Recordset)"};
    EXPECT_EQ(judged_AfterModule(lines, 4),
              (std::vector<std::string>{"a field or table name", "a field or table name",
                                        "a field or table name", "take"}));
}

TEST(HoldRules, PlacesOfAStatementOfManyLiteralsAreFoundInOnePass) {
    // A generated statement: every literal is found, in order, each compared.
    std::string text = "If x = \"a0\"";
    for (int i = 1; i < 2000; ++i) text += " Or x = \"a" + std::to_string(i) + "\"";
    text += " Then";
    LiteralPlaces places;
    places.find(text);
    ASSERT_EQ(places.all().size(), 2000u);
    for (const LiteralPlace& p : places.all()) EXPECT_TRUE(p.compared) << p.literal;
}
