#include "engine/review/HoldRules.h"

#include <array>
#include <initializer_list>

#include "engine/review/CodeNames.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

std::string_view member(std::string_view chain, int k) {
    return chain_Member(chain, k);
}

bool one_Of(std::string_view word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (qj::equals_NoCase(word, w)) return true;
    return false;
}

bool called(const LiteralPlace& p, std::initializer_list<std::string_view> names) {
    return !p.callee_name.empty() && one_Of(p.callee_name, names);
}

bool assigned(const LiteralPlace& p, std::initializer_list<std::string_view> names) {
    return !p.target_name.empty() && one_Of(p.target_name, names);
}

bool contains_NoCase(std::string_view text, std::string_view part) {
    if (part.empty()) return true;
    if (part.size() > text.size()) return false;
    const char first = qj::ascii_Lower(part.front());
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (qj::ascii_Lower(text[i]) == first && qj::equals_NoCase(text.substr(i, part.size()), part))
            return true;
    return false;
}

bool has_Blank(std::string_view v) {
    return v.find(' ') != std::string_view::npos || v.find('\t') != std::string_view::npos;
}

// A name made of one of the prefixes code puts before a variable's stem
// (m, m_, g, o, p, ado, dao, or none), one of `stems`, then its end, a
// capital, a digit or an underscore: rsOrders, mcolItems, m_dictKeys.
bool is_PrefixedName(std::string_view name, std::initializer_list<std::string_view> stems) {
    for (std::string_view prefix : {"", "o", "m", "g", "p", "m_", "ado", "dao"})
        for (std::string_view stem : stems) {
            const std::size_t n = prefix.size() + stem.size();
            if (name.size() < n || !qj::starts_WithNoCase(name, prefix) ||
                !qj::equals_NoCase(name.substr(prefix.size(), stem.size()), stem))
                continue;
            if (name.size() == n) return true;
            const char next = name[n];
            if ((next >= 'A' && next <= 'Z') || qj::is_Digit(next) || next == '_') return true;
        }
    return false;
}

// rs, rst, rsOrders, adoRs, mrsData, recCustomer: the names code gives a
// recordset, whose call with a name reads a field.
bool is_RecordsetName(std::string_view name) {
    return is_PrefixedName(name, {"rst", "rs", "rec"}) || qj::equals_NoCase(name, "recordset");
}

// col, colItems, mcolOrders, dictPrices, m_dicKeys: a Collection or a
// Dictionary, whose call with a string finds an item by its key.
bool is_CollectionName(std::string_view name) {
    return is_PrefixedName(name, {"col", "coll", "dict", "dic"}) ||
           one_Of(name, {"collection", "dictionary"});
}

// One word of letters and digits with no blank: what a name, key or code
// value looks like, and a short word for a person too; the rules that take
// it say why it is no text.
bool is_Word(std::string_view v) {
    if (v.empty()) return false;
    for (char c : v)
        if (!qj::is_AsciiLetter(c) && !qj::is_Digit(c) && c != '_') return false;
    return true;
}

// ReadIni, GetIniValue, IniWrite: "Ini" as a word of a name written in
// mixed case, not the start of "Init" or "Initial".
bool names_IniFile(std::string_view name) {
    for (std::size_t i = name.find("Ini"); i != std::string_view::npos; i = name.find("Ini", i + 1)) {
        const bool starts = i == 0 || !(name[i - 1] >= 'A' && name[i - 1] <= 'Z');
        const bool ends = i + 3 == name.size() || !(name[i + 3] >= 'a' && name[i + 3] <= 'z');
        if (starts && ends) return true;
    }
    return qj::equals_NoCase(name, "ini") ||
           (name.size() > 3 && qj::equals_NoCase(name.substr(0, 3), "ini") && name[3] == '_');
}

// ---- where it stands ----

bool message_Box(const LiteralPlace& p, std::string_view) {
    return called(p, {"msgbox"}) && (p.argument == 0 || p.argument == 2);
}
bool input_Box(const LiteralPlace& p, std::string_view) {
    return called(p, {"inputbox"}) && p.argument >= 0 && p.argument <= 2;
}
bool shown_Property(const LiteralPlace& p, std::string_view) {
    return p.callee.empty() && assigned(p, {"caption", "text", "tooltiptext", "title", "simpletext",
                                            "dialogtitle", "statustext", "prompt"});
}
bool list_Item(const LiteralPlace& p, std::string_view) {
    return called(p, {"additem"}) && p.argument == 0;
}
bool in_Comment(const LiteralPlace& p, std::string_view) {
    return p.in_comment;
}
bool send_Keys(const LiteralPlace& p, std::string_view) {
    return called(p, {"sendkeys"}) && p.argument == 0;
}
bool app_Activate(const LiteralPlace& p, std::string_view) {
    return called(p, {"appactivate"}) && p.argument == 0;
}
bool prog_Id(const LiteralPlace& p, std::string_view) {
    return (called(p, {"createobject", "getobject"}) && (p.argument == 0 || p.argument == 1)) ||
           (called(p, {"add"}) && qj::equals_NoCase(p.callee_owner, "controls") && p.argument == 0);
}
// Shell "notepad.exe " & f, WshShell.Run "cmd /c ...", ShellExecute 0, "open", f
bool command_Line(const LiteralPlace& p, std::string_view) {
    return called(p, {"shell", "shellexecute", "winexec"}) ||
           (called(p, {"run", "exec"}) && !p.callee_owner.empty() && p.argument == 0);
}
// FindWindow("Notepad", vbNullString), GetProcAddress(h, "Entry"): names
// Windows looks up as written.
bool api_Name(const LiteralPlace& p, std::string_view) {
    return (called(p, {"findwindow", "findwindowa", "findwindoww"}) && p.argument <= 1) ||
           (called(p, {"findwindowex", "findwindowexa", "findwindowexw"}) && p.argument >= 2) ||
           (called(p, {"getprocaddress"}) && p.argument == 1) ||
           called(p, {"registerwindowmessage", "registerclipboardformat", "getmodulehandle", "loadlibrary"});
}
// LinkExecute "[Open(...)]", LinkPoke, LinkRequest: what another program is told.
bool dde_Command(const LiteralPlace& p, std::string_view) {
    return called(p, {"linkexecute", "linkpoke", "linkrequest", "linksend"});
}
bool web_Address(const LiteralPlace& p, std::string_view) {
    return called(p, {"navigate", "navigate2", "openurl"}) && p.argument == 0;
}
bool declared_Library(const LiteralPlace& p, std::string_view) {
    return one_Of(p.before, {"lib", "alias"});
}
bool file_Call(const LiteralPlace& p, std::string_view) {
    if (p.callee.empty()) return false;
    // The Open statement, not an object's Open method.
    if (qj::equals_NoCase(p.callee, "open")) return p.argument == 0;
    return called(p, {"dir",          "kill",         "filecopy",    "mkdir",        "rmdir",
                      "chdir",        "chdrive",      "loadpicture", "savepicture",  "filelen",
                      "filedatetime", "getattr",      "setattr",     "opentextfile", "createtextfile",
                      "fileexists",   "folderexists", "driveexists", "deletefile",   "deletefolder",
                      "copyfile",     "movefile",     "copyfolder",  "movefolder",   "getfile",
                      "getfolder",    "createfolder", "loadfile",    "savefile",     "opendatabase",
                      "loadresstring"}) ||
           (qj::equals_NoCase(p.callee, "name") && p.statement == p.callee);
}
bool object_Open(const LiteralPlace& p, std::string_view) {
    return called(p, {"open", "openrecordset", "openresultset", "execute"}) && !p.callee_owner.empty();
}
// rs.Find "Code = 'A1'", rs.Filter = ...: a condition on the data's fields.
bool search_Condition(const LiteralPlace& p, std::string_view v) {
    return (called(p, {"find", "findfirst", "findnext", "findlast", "findprevious", "seek"}) &&
            !p.callee_owner.empty() && p.argument == 0) ||
           (p.callee.empty() && assigned(p, {"filter"}) && !contains_NoCase(p.target, "dlg") &&
            !contains_NoCase(p.target, "dialog") && v.find('|') == std::string_view::npos);
}
bool environment_Variable(const LiteralPlace& p, std::string_view) {
    return called(p, {"environ"});
}
// The value a setting gets or falls back to is stored, not shown, while it
// reads as a code word ("True", "English", "0"); words with blanks
// ("Hillside Tool Hire") are a default text a person reads, judged on.
bool stored_Code(int argument, int value, std::string_view v) {
    return argument != value || !has_Blank(v);
}
bool settings_Store(const LiteralPlace& p, std::string_view v) {
    if (called(p, {"getsetting", "savesetting"})) return stored_Code(p.argument, 3, v);
    if (called(p, {"deletesetting", "getallsettings"})) return true;
    // The project's own wrappers of the store: ReadSetting "LastUser", GetConfig("Server").
    const std::string_view name = p.callee_name;
    return p.callee_owner.empty() && (contains_NoCase(name, "setting") || contains_NoCase(name, "config")) &&
           (p.argument < 2 || !has_Blank(v));
}
// GetPrivateProfileString "Options", "Language", ..., App.Path & "\app.ini",
// and the project's wrappers of it: ReadIni, GetIniValue, IniWrite.
bool ini_File(const LiteralPlace& p, std::string_view v) {
    if (p.callee.empty()) return false;
    const std::string_view name = p.callee_name;
    if (contains_NoCase(name, "privateprofile") || contains_NoCase(name, "profilestring") ||
        contains_NoCase(name, "profileint") || contains_NoCase(name, "profilesection"))
        return stored_Code(p.argument, 2, v);
    return p.callee_owner.empty() && names_IniFile(name) && (p.argument < 2 || !has_Blank(v));
}
bool registry_Call(const LiteralPlace& p, std::string_view) {
    const std::string_view name = p.callee_name;
    return !name.empty() && (qj::starts_WithNoCase(name, "reg") || contains_NoCase(name, "registry")) &&
           (contains_NoCase(name, "key") || contains_NoCase(name, "value") ||
            contains_NoCase(name, "registry") || qj::equals_NoCase(name, "regread") ||
            qj::equals_NoCase(name, "regwrite"));
}
// The names Format knows for its patterns.
bool is_NamedFormat(std::string_view v) {
    return one_Of(qj::trim_Spaces(v),
                  {"general number", "currency", "fixed", "standard", "percent", "scientific", "yes/no",
                   "true/false", "on/off", "general date", "long date", "medium date", "short date",
                   "long time", "medium time", "short time"});
}
bool format_Call(const LiteralPlace& p, std::string_view v) {
    if ((called(p, {"format"}) && p.argument == 1) ||
        assigned(p, {"format", "numberformat", "dataformat", "customformat", "mask"}))
        return true;
    // sFmt = "Long Date", FormatAmount(x, "Currency"): a variable or the
    // project's own call for a pattern.
    const bool variable = p.callee.empty() && !p.target.empty() &&
                          p.target.find('.') == std::string_view::npos &&
                          (contains_NoCase(p.target, "fmt") || contains_NoCase(p.target, "format"));
    const bool helper = !p.callee.empty() && contains_NoCase(p.callee_name, "format") && p.argument >= 1;
    return (variable && (is_NamedFormat(v) || !has_Blank(v))) || (helper && is_NamedFormat(v));
}
// DateAdd("ww", 1, d), DateDiff("yyyy", a, b): an interval's code.
bool date_Interval(const LiteralPlace& p, std::string_view) {
    return called(p, {"dateadd", "datediff", "datepart"}) && p.argument == 0;
}
bool field_Name(const LiteralPlace& p, std::string_view) {
    if (p.callee.empty() || p.argument != 0) return false;
    if (called(p, {"fields", "parameters", "columns", "tabledefs", "querydefs", "indexes", "relations",
                   "properties", "createparameter", "createfield", "createindex", "createtabledef",
                   "createquerydef", "createrelation"}))
        return true;
    // rs.Fields.Append "Qty", adInteger
    if (called(p, {"append"}) && qj::equals_NoCase(p.callee_owner, "fields")) return true;
    // rs("Name"): a call of the recordset itself, by its name or as the module declares it.
    return p.callee_owner.empty() && (is_RecordsetName(p.callee_name) || p.recordset_call);
}
bool control_Name(const LiteralPlace& p, std::string_view) {
    return called(p, {"controls", "forms"}) && p.argument == 0;
}
bool collection_Key(const LiteralPlace& p, std::string_view) {
    if (called(p, {"add"})) {
        const std::string_view owner = p.callee_owner;
        if (qj::equals_NoCase(owner, "nodes")) return p.argument == 0 || p.argument == 2;
        // A Dictionary takes the key first: dict.Add "k", item.
        if (is_PrefixedName(owner, {"dict", "dic"}) || qj::equals_NoCase(owner, "dictionary"))
            return p.argument == 0;
        return p.argument == 1;
    }
    if (p.argument != 0) return false;
    // colItems("first"), dictPrices("A1"): the collection called with its key.
    if (is_CollectionName(p.callee_name)) return true;
    return called(p, {"item", "remove", "exists", "buttons", "panels", "listitems", "nodes", "tabs",
                      "columnheaders", "listsubitems", "bands", "comboitems", "listimages", "panes",
                      "worksheets", "sheets", "workbooks", "bookmarks", "formfields"});
}
// Array("ItemCode", "ItemName", "Qty"): one word in a list whose other
// words are written as code names is a name like them.
bool array_Names(const LiteralPlace& p, std::string_view v) {
    return called(p, {"array"}) && p.names_beside && is_Word(v);
}
// rs.AddNew Array("Qty", "Code"), Array(5, "A1"); rs.Update "Qty", 5: the
// fields and the values they get.
bool field_List(const LiteralPlace& p, std::string_view) {
    const auto data_Call = [](std::string_view callee) {
        return !member(callee, 1).empty() && one_Of(member(callee, 0), {"addnew", "update"});
    };
    return (!p.callee.empty() && data_Call(p.callee)) ||
           (called(p, {"array"}) && !p.outer_callee.empty() && data_Call(p.outer_callee));
}
// Err.Raise Number, "modData.Save", ...: where the error comes from.
bool error_Source(const LiteralPlace& p, std::string_view) {
    return called(p, {"raise"}) && qj::equals_NoCase(p.callee_owner, "err") && p.argument == 1;
}
// InStr(s, "Total"), Replace(s, "%NAME%", x): what code looks for in a text.
bool searched_Value(const LiteralPlace& p, std::string_view) {
    return called(p, {"instr", "instrrev", "instrb"}) || (called(p, {"replace"}) && p.argument == 1);
}
bool member_Name(const LiteralPlace& p, std::string_view) {
    return called(p, {"callbyname"}) && p.argument == 1;
}
bool compared_Call(const LiteralPlace& p, std::string_view) {
    return called(p, {"strcomp"}) || (called(p, {"split", "join", "filter"}) && p.argument == 1);
}
bool debug_Output(const LiteralPlace& p, std::string_view) {
    return qj::equals_NoCase(p.callee_owner, "debug");
}
bool field_Value(const LiteralPlace& p, std::string_view) {
    if (p.target.empty() || !p.callee.empty()) return false;
    if (p.target.find('!') != std::string_view::npos || contains_NoCase(p.target, ".fields(")) return true;
    return p.target.back() == ')' && member(p.target, 1).empty() && is_RecordsetName(p.target_name);
}
bool query_Property(const LiteralPlace& p, std::string_view) {
    return p.callee.empty() &&
           assigned(p, {"recordsource", "commandtext", "connectionstring", "connect", "sql", "sort", "index",
                        "source", "rowsource", "activeconnection"});
}
bool font_Name(const LiteralPlace& p, std::string_view) {
    return p.callee.empty() && (assigned(p, {"fontname", "selfontname"}) ||
                                (assigned(p, {"name", "font"}) && contains_NoCase(p.target, "font")));
}
bool name_Property(const LiteralPlace& p, std::string_view) {
    // A worksheet's name is the tab the person reads.
    if (assigned(p, {"name"}) && contains_NoCase(p.target, "sheet")) return false;
    return p.callee.empty() &&
           assigned(p, {"datafield",    "datamember", "databasename", "defaultext", "initdir",
                        "helpfile",     "linktopic",  "linkitem",     "tag",        "name",
                        "key",          "progid",     "url",          "path",       "pattern",
                        "mousepointer", "password",   "username",     "server",     "listfield",
                        "boundcolumn",  "remotehost", "hostname",     "classname",  "settings"});
}
bool query_Variable(const LiteralPlace& p, std::string_view) {
    if (p.target.empty() || !p.callee.empty()) return false;
    const std::string_view name = p.target_name;
    return contains_NoCase(name, "sql") || contains_NoCase(name, "query") || contains_NoCase(name, "where") ||
           contains_NoCase(name, "criteria");
}
bool compared_Value(const LiteralPlace& p, std::string_view) {
    // Compared with what a control shows, it is that text, and goes with it.
    if (p.compared && one_Of(p.compared_with, {"text", "caption", "list"})) return false;
    return p.compared || (qj::equals_NoCase(p.statement, "case") && p.callee == p.statement);
}
// Account = "CASH" where the module tests If Account <> "CASH"; ShowList
// "unpaid" where ShowList's parameter meets Select Case. One word, as code
// values are; a phrase a person reads may also be tested against.
bool compared_Elsewhere(const LiteralPlace& p, std::string_view v) {
    return p.compared_elsewhere && is_Word(v);
}
// Write # writes data for a program to read back. Print # writes what the
// file's reader sees: data lines and their headers ("Order;Customer;Total",
// codes in capitals) are held, while words written in lower case ("Dear ",
// a letter's sentence, a report's "Total: ") are for the person reading
// the printed or opened file, judged on.
bool file_Output(const LiteralPlace& p, std::string_view v) {
    if (!one_Of(p.callee, {"print", "write"}) || p.argument < 1 || p.statement != p.callee) return false;
    if (qj::equals_NoCase(p.callee, "write")) return true;
    bool lower = false;
    for (char c : v) lower = lower || (c >= 'a' && c <= 'z');
    return !lower || v.find_first_of(";|\t") != std::string_view::npos ||
           (v.find(',') != std::string_view::npos && !has_Blank(v));
}
// WriteLog "ISSUE" & vbTab & code, App.LogEvent "Started": an entry of the
// application's log, for whoever keeps the program running, as Debug's
// output is for the developer; its codes are read back by tools.
bool log_Entry(const LiteralPlace& p, std::string_view) {
    const std::string_view name = p.callee_name;
    if (name.empty()) return false;
    if (qj::equals_NoCase(name, "logevent") && qj::equals_NoCase(p.callee_owner, "app")) return true;
    if (!p.callee_owner.empty()) return false;
    // "Log" as a word of a name written in mixed case: WriteLog, LogLine,
    // AddToLog, Log; not Login, Logo, Dialog or Catalog.
    for (std::size_t i = name.find("Log"); i != std::string_view::npos; i = name.find("Log", i + 1)) {
        const bool starts = i == 0 || (name[i - 1] >= 'a' && name[i - 1] <= 'z') || name[i - 1] == '_';
        const bool ends = i + 3 == name.size() || !(name[i + 3] >= 'a' && name[i + 3] <= 'z');
        if (starts && ends) return true;
    }
    return qj::equals_NoCase(name, "log") || qj::equals_NoCase(name, "writelog") ||
           qj::equals_NoCase(name, "logwrite");
}
// mSection = "Orders", strTable = "Customers": a variable named for a name it holds.
bool name_Variable(const LiteralPlace& p, std::string_view) {
    if (p.target.empty() || !p.callee.empty()) return false;
    const std::string_view name = p.target_name;
    for (std::string_view part :
         {"section", "keyname", "regkey", "table", "field", "filename", "progid", "dsn"})
        if (contains_NoCase(name, part)) return true;
    return false;
}
// mMode = "view", strAction = "delete": one word for a variable that holds a
// mode or an action, which code tests rather than shows.
bool mode_Variable(const LiteralPlace& p, std::string_view v) {
    if (p.target.empty() || !p.callee.empty() || !is_Word(v)) return false;
    const std::string_view name = p.target_name;
    // lblMode = "Edit" sets what a label shows.
    if (is_ControlName(name)) return false;
    return contains_NoCase(name, "mode") || contains_NoCase(name, "action");
}

// ---- its shape ----

bool url_Shape(const LiteralPlace&, std::string_view v) {
    v = qj::trim_Spaces(v);
    return v.find("://") != std::string_view::npos || qj::starts_WithNoCase(v, "www.");
}
bool email_Shape(const LiteralPlace&, std::string_view v) {
    v = qj::trim_Spaces(v);
    const std::size_t at = v.find('@');
    return !has_Blank(v) && at != std::string_view::npos && at > 0 &&
           v.find('@', at + 1) == std::string_view::npos && v.find('.', at) != std::string_view::npos &&
           v.back() != '.';
}
// ws.Range("A1:C1"), xl.Range("Total"): a cell, a range or a range's name.
bool cell_Range(const LiteralPlace& p, std::string_view) {
    return called(p, {"range"}) && !p.callee_owner.empty() && (p.argument == 0 || p.argument == 1);
}
// http.setRequestHeader "Content-Type", "text/xml": what the protocol reads.
bool http_Header(const LiteralPlace& p, std::string_view) {
    return called(p, {"setrequestheader", "getresponseheader"});
}
// "<tr><td>", "</table>", "<br>", "&nbsp;": markup with no word of its own
// left once its tags and entities are taken out. A lone tag that HTML does
// not know ("<none>", "<New>") is a word for a person in brackets.
bool markup_Shape(const LiteralPlace&, std::string_view v) {
    int tags = 0;
    bool entity = false, known = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '<' || c == '&') {
            const std::size_t end = v.find(c == '<' ? '>' : ';', i + 1);
            if (end == std::string_view::npos) return false;
            const std::string_view inner = v.substr(i + 1, end - i - 1);
            if (c == '&') {
                entity = true;
            } else {
                ++tags;
                std::size_t n = 0;
                while (n < inner.size() && (qj::is_AsciiLetter(inner[n]) || qj::is_Digit(inner[n]))) ++n;
                known = known || inner.empty() || inner.front() == '/' || inner.front() == '!' ||
                        inner.front() == '?' || inner.find('=') != std::string_view::npos ||
                        one_Of(inner.substr(0, n),
                               {"html", "head", "body", "table", "tr",    "td",     "th",   "br", "p",
                                "b",    "i",    "u",    "hr",    "div",   "span",   "font", "ul", "ol",
                                "li",   "pre",  "img",  "a",     "title", "center", "h1",   "h2", "h3"});
            }
            i = end;
        } else if (qj::is_AsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return entity || tags >= 2 || (tags == 1 && known);
}
// Provider=...;Data Source=, DSN=Orders;UID=, Driver={SQL Server};
bool connection_Shape(const LiteralPlace&, std::string_view v) {
    if (v.find('=') == std::string_view::npos) return false;
    for (std::string_view part :
         {"provider=", "dsn=", "driver={", "data source=", "initial catalog=", "dbq="})
        if (contains_NoCase(v, part)) return true;
    return false;
}
// {831FDD16-0C5C-11D2-A9FC-0000F8754DA1}: a class or interface id.
bool guid_Shape(const LiteralPlace&, std::string_view v) {
    v = qj::trim_Spaces(v);
    if (v.size() != 38 || v.front() != '{' || v.back() != '}') return false;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? v[i] != '-' : qj::hex_Digit(v[i]) < 0) return false;
    }
    return true;
}
// text/plain, application/x-www-form-urlencoded: a content type.
bool mime_Shape(const LiteralPlace&, std::string_view v) {
    v = qj::trim_Spaces(v);
    if (has_Blank(v)) return false;
    for (std::string_view type : {"text/", "application/", "image/", "multipart/", "audio/", "video/"})
        if (qj::starts_WithNoCase(v, type) && v.size() > type.size()) return true;
    return false;
}
bool registry_Shape(const LiteralPlace&, std::string_view v) {
    v = qj::trim_Spaces(v);
    return qj::starts_WithNoCase(v, "hkey_") || qj::starts_WithNoCase(v, "hklm\\") ||
           qj::starts_WithNoCase(v, "hkcu\\") || qj::starts_WithNoCase(v, "software\\");
}
// SQL as code writes it: a statement, or a clause to join to one (" WHERE
// ...", " AND x = "), its keyword in capitals.
bool sql_Shape(const LiteralPlace&, std::string_view v) {
    const std::string_view t = qj::trim_Spaces(v);
    std::size_t n = 0;
    while (n < t.size() && qj::is_AsciiLetter(t[n])) ++n;
    const std::string_view first = t.substr(0, n);
    if (first.empty()) return false;
    const auto has = [&](std::string_view part) { return contains_NoCase(t, part); };
    if (qj::equals_NoCase(first, "select")) return has(" from ") || t.size() == n || has("*");
    if (qj::equals_NoCase(first, "insert")) return has(" into ");
    if (qj::equals_NoCase(first, "update")) return has(" set ");
    if (qj::equals_NoCase(first, "delete")) return has(" from ") || has("* from");
    if (one_Of(first, {"create", "drop", "alter"}))
        return has(" table ") || has(" index ") || has(" view ") || has(" procedure ");
    // A condition to finish with a value: "Code = '", "Qty > ".
    if (const std::size_t op = t.find_last_of("=<>"); op != std::string_view::npos && op > 0) {
        std::string_view rest = qj::trim_Spaces(t.substr(op + 1));
        const std::string_view left = qj::trim_Spaces(t.substr(0, t.find_first_of("=<>")));
        bool name = !left.empty();
        for (char c : left) name = name && (qj::is_AsciiLetter(c) || qj::is_Digit(c) || c == '_' || c == '.');
        if (name && (rest.empty() || rest == "'" || rest == "#")) return true;
    }
    bool capitals = true;
    for (char c : first) capitals = capitals && c >= 'A' && c <= 'Z';
    if (!capitals ||
        !one_Of(first, {"where", "and", "or", "order", "group", "having", "set", "values", "from", "inner",
                        "left", "join", "on", "like", "in", "not", "between", "union"}))
        return false;
    // A clause goes on: an operator, a quote for a value, BY, or the blank before more.
    return has("=") || has("<") || has(">") || has("'") || has(" BY") || has(" LIKE") || has(" IN") ||
           v.back() == ' ' || v.front() == ' ';
}
// #,##0.00  0.0%  yyyy-mm-dd  dd/mm/yyyy hh:nn:ss  hh:mm AM/PM
bool format_Shape(const LiteralPlace&, std::string_view v) {
    bool separator = false, digit = false, letter = false;
    char run = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = qj::ascii_Lower(v[i]);
        if (c == 'a' &&
            (qj::starts_WithNoCase(v.substr(i), "am/pm") || qj::starts_WithNoCase(v.substr(i), "ampm"))) {
            i += qj::starts_WithNoCase(v.substr(i), "am/pm") ? 4 : 3;
            run = 0;
            continue;
        }
        if (c == '#' || c == '0' || c == '%') {
            digit = true;
            run = 0;
        } else if (c == ',' || c == '.' || c == '-' || c == '/' || c == ':' || c == ';' || c == ' ') {
            separator = c != ' ' || separator;
            run = 0;
        } else if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's' || c == 'q' ||
                   c == 'w') {
            // Date parts come in runs of one letter: dd, mmm, yyyy.
            if (run != 0 && run != c) return false;
            run = c;
            letter = true;
        } else {
            return false;
        }
    }
    return (digit && !letter) || (letter && separator);
}
// data.mdb, *.txt, report?.rpt: no blank, an extension of 2 to 4 letters or a wildcard.
bool file_Shape(const LiteralPlace&, std::string_view v) {
    v = qj::trim_Spaces(v);
    if (v.empty() || has_Blank(v)) return false;
    if (v.front() == '.' && v.size() >= 3 && v.size() <= 5) {  // an extension: .bak
        for (char c : v.substr(1))
            if (!qj::is_AsciiLetter(c) && !qj::is_Digit(c)) return false;
        return true;
    }
    if (v.find('*') != std::string_view::npos || v.find('?') != std::string_view::npos)
        return v.find('.') != std::string_view::npos;
    const std::size_t dot = v.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view ext = v.substr(dot + 1);
    if (ext.size() < 2 || ext.size() > 4) return false;
    for (char c : ext)
        if (!qj::is_AsciiLetter(c) && !qj::is_Digit(c)) return false;
    for (char c : v.substr(0, dot))
        if (!qj::is_AsciiLetter(c) && !qj::is_Digit(c) && c != '_' && c != '-' && c != '.' && c != '~' &&
            c != '/')
            return false;
    return true;
}
// C:\Data\orders.mdb, \\server\share, \Reports\, Data\rental.mdb: a path,
// with a drive or a share (whose folder names may have blanks), or with no
// blank and a backslash at an end, two of them or a file's dot; a word\word
// alone may be a person's "either\or".
bool path_Shape(const LiteralPlace&, std::string_view v) {
    v = qj::trim_Spaces(v);
    const bool drive = v.size() >= 3 && qj::is_AsciiLetter(v[0]) && v[1] == ':' && v[2] == '\\';
    const bool share = v.size() >= 3 && v[0] == '\\' && v[1] == '\\' && qj::is_AsciiLetter(v[2]);
    if (drive || share) return true;
    const std::size_t slash = v.find('\\');
    if (slash == std::string_view::npos || has_Blank(v) || v.find_first_of("<>|\"") != std::string_view::npos)
        return false;
    bool letter = false;
    for (char c : v) letter = letter || qj::is_AsciiLetter(c);
    return letter &&
           (v.front() == '\\' || v.back() == '\\' || v.find('\\', slash + 1) != std::string_view::npos ||
            v.find('.') != std::string_view::npos);
}
// /readonly, -debug, /NOSPLASH: a switch of a command line, looked for in Command$.
bool switch_Shape(const LiteralPlace&, std::string_view v) {
    v = qj::trim_Spaces(v);
    if (v.size() < 3 || (v.front() != '/' && v.front() != '-')) return false;
    for (char c : v.substr(1))
        if (!qj::is_AsciiLetter(c)) return false;
    return true;
}
bool name_Shape(const LiteralPlace&, std::string_view v) {
    return is_CodeName(v);
}
bool separator_Shape(const LiteralPlace&, std::string_view v) {
    const std::string_view t = qj::trim_Spaces(v);
    if (t.size() <= 1) return true;
    if (t.size() > 2) return false;
    return !qj::is_AsciiLetter(t[0]) || !qj::is_AsciiLetter(t[1]);
}

constexpr std::array kRules = {
    HoldRule{"message", "shown by MsgBox", false, message_Box},
    HoldRule{"input", "shown by InputBox", false, input_Box},
    HoldRule{"shown-property", "shown by a control (Caption, Text, ToolTipText)", false, shown_Property},
    HoldRule{"list-item", "an item of a list the user sees (AddItem)", false, list_Item},
    HoldRule{"comment", "inside a comment, never shown", true, in_Comment},
    HoldRule{"sendkeys", "a key string for SendKeys", true, send_Keys},
    HoldRule{"appactivate", "the title of another program's window (AppActivate)", true, app_Activate},
    HoldRule{"progid", "a ProgID for CreateObject or GetObject", true, prog_Id},
    HoldRule{"command-line", "a command line or program to run (Shell, Run, ShellExecute)", true,
             command_Line},
    HoldRule{"api-name", "a name Windows looks up (window class, entry point, message)", true, api_Name},
    HoldRule{"dde", "a command or item for another program (DDE)", true, dde_Command},
    HoldRule{"web-address", "a URL", true, web_Address},
    HoldRule{"declare", "a library or entry name of a Declare", true, declared_Library},
    HoldRule{"file-call", "a file name, pattern or path", true, file_Call},
    HoldRule{"data-open", "a query, table or connection for a data object", true, object_Open},
    HoldRule{"search", "a search condition on the data", true, search_Condition},
    HoldRule{"environ", "the name of an environment variable", true, environment_Variable},
    HoldRule{"settings", "an application, section or key of the settings store", true, settings_Store},
    HoldRule{"ini-file", "a section, key or value of a settings file (INI)", true, ini_File},
    HoldRule{"registry-call", "a registry key or value name", true, registry_Call},
    HoldRule{"format-call", "a Format pattern", true, format_Call},
    HoldRule{"date-interval", "a date interval (DateAdd, DateDiff, DatePart)", true, date_Interval},
    HoldRule{"field-name", "a field or table name", true, field_Name},
    HoldRule{"control-name", "the name of a control or form", true, control_Name},
    HoldRule{"key", "a key that code looks items up by", true, collection_Key},
    HoldRule{"array-names", "a name in a list of names (Array of field or key names)", true, array_Names},
    HoldRule{"field-list", "a field or value for the data (AddNew, Update)", true, field_List},
    HoldRule{"error-source", "where an error comes from, for the developer (Err.Raise)", true, error_Source},
    HoldRule{"searched", "a value searched for in a text (InStr, Replace)", true, searched_Value},
    HoldRule{"member-name", "the name of a member for CallByName", true, member_Name},
    HoldRule{"compared-call", "a value compared with data", true, compared_Call},
    HoldRule{"debug", "output for the developer (Debug)", true, debug_Output},
    HoldRule{"file-output", "data written to a file (Write #, a data line of Print #)", true, file_Output},
    HoldRule{"log", "an entry of the application's log (WriteLog, App.LogEvent)", true, log_Entry},
    HoldRule{"field-value", "a value stored in a field of the data", true, field_Value},
    HoldRule{"query-property", "a query, table or connection for a data object", true, query_Property},
    HoldRule{"font", "a font name", true, font_Name},
    HoldRule{"name-property", "a name or setting the code needs, not a text", true, name_Property},
    HoldRule{"sql-variable", "SQL", true, query_Variable},
    HoldRule{"name-variable", "assigned to a variable that holds a name (Section, Table, FileName)", true,
             name_Variable},
    HoldRule{"mode-variable", "one word assigned to a variable that holds a mode or action the code tests",
             true, mode_Variable},
    HoldRule{"compared", "a value compared with data", true, compared_Value},
    HoldRule{"cell-range", "a cell or range of a worksheet", true, cell_Range},
    HoldRule{"http-header", "an HTTP header or its value", true, http_Header},
    HoldRule{"compared-elsewhere", "one word for a name or parameter the module compares with such values",
             true, compared_Elsewhere},
    HoldRule{"url", "a URL", true, url_Shape},
    HoldRule{"connection", "a connection string for a database", true, connection_Shape},
    HoldRule{"markup", "HTML or XML markup with no text of its own", true, markup_Shape},
    HoldRule{"guid", "a class or interface id", true, guid_Shape},
    HoldRule{"content-type", "a content type (MIME)", true, mime_Shape},
    HoldRule{"email", "an e-mail address", true, email_Shape},
    HoldRule{"registry-path", "a registry path", true, registry_Shape},
    HoldRule{"path", "a file name, pattern or path", true, path_Shape},
    HoldRule{"sql", "SQL", true, sql_Shape},
    HoldRule{"format", "a Format pattern", true, format_Shape},
    HoldRule{"file", "a file name, pattern or path", true, file_Shape},
    HoldRule{"switch", "a command-line switch", true, switch_Shape},
    HoldRule{"identifier", "a name as code writes it (no blank, a capital or underscore inside)", true,
             name_Shape},
    HoldRule{"separator", "a separator or a single character", true, separator_Shape},
};

}  // namespace

std::span<const HoldRule> hold_Rules() {
    return kRules;
}

const HoldRule* judge_Literal(const LiteralPlace& place, std::string_view value) {
    for (const HoldRule& rule : kRules)
        if (rule.applies(place, value)) return &rule;
    return nullptr;
}

}  // namespace QJ_Language_AddIn
