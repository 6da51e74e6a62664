#include "engine/review/HoldRules.h"

#include <array>
#include <initializer_list>

#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

bool is_NameChar(char c) {
    return qj::is_AsciiLetter(c) || qj::is_Digit(c) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The k-th name of a chain from its end (0: the last), its "$" left off, the
// parentheses of a call on the way skipped: member("rs.Fields", 1) is "rs".
// Empty when the chain has no such name.
std::string_view member(std::string_view chain, int k) {
    std::size_t i = chain.size();
    for (int n = 0;; ++n) {
        while (i > 0 && chain[i - 1] == ')') {
            int depth = 0;
            do {
                --i;
                if (chain[i] == ')') ++depth;
                if (chain[i] == '(') --depth;
            } while (i > 0 && depth > 0);
        }
        const std::size_t end = i;
        while (i > 0 && is_NameChar(chain[i - 1])) --i;
        std::string_view name = chain.substr(i, end - i);
        if (!name.empty() && name.back() == '$') name.remove_suffix(1);
        if (n == k) return name;
        if (i == 0 || (chain[i - 1] != '.' && chain[i - 1] != '!')) return {};
        --i;
    }
}

bool one_Of(std::string_view word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (qj::equals_NoCase(word, w)) return true;
    return false;
}

bool called(const LiteralPlace& p, std::initializer_list<std::string_view> names) {
    return !p.callee.empty() && one_Of(member(p.callee, 0), names);
}

bool assigned(const LiteralPlace& p, std::initializer_list<std::string_view> names) {
    return !p.target.empty() && one_Of(member(p.target, 0), names);
}

bool contains_NoCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (qj::equals_NoCase(text.substr(i, part.size()), part)) return true;
    return false;
}

bool has_Blank(std::string_view v) {
    return v.find(' ') != std::string_view::npos || v.find('\t') != std::string_view::npos;
}

// rs, rst, rsOrders, adoRs, mrsData, recCustomer: the names code gives a
// recordset, whose call with a name reads a field.
bool is_RecordsetName(std::string_view name) {
    for (std::string_view prefix : {"", "o", "m", "g", "p", "m_", "ado", "dao"})
        for (std::string_view stem : {"rst", "rs", "rec"}) {
            const std::size_t n = prefix.size() + stem.size();
            if (name.size() < n || !qj::starts_WithNoCase(name, prefix) ||
                !qj::equals_NoCase(name.substr(prefix.size(), stem.size()), stem))
                continue;
            if (name.size() == n) return true;
            const char next = name[n];
            if ((next >= 'A' && next <= 'Z') || qj::is_Digit(next) || next == '_') return true;
        }
    return qj::equals_NoCase(name, "recordset");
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
    return called(p, {"createobject", "getobject"}) && (p.argument == 0 || p.argument == 1);
}
bool declared_Library(const LiteralPlace& p, std::string_view) {
    return one_Of(p.before, {"lib", "alias"});
}
bool file_Call(const LiteralPlace& p, std::string_view) {
    if (p.callee.empty()) return false;
    // The Open statement, not an object's Open method.
    if (qj::equals_NoCase(p.callee, "open")) return p.argument == 0;
    return called(p, {"dir",          "kill",         "filecopy",     "mkdir",
                      "rmdir",        "chdir",        "chdrive",      "loadpicture",
                      "savepicture",  "filelen",      "filedatetime", "getattr",
                      "setattr",      "shell",        "opentextfile", "createtextfile",
                      "fileexists",   "folderexists", "driveexists",  "deletefile",
                      "deletefolder", "copyfile",     "movefile",     "copyfolder",
                      "movefolder",   "getfile",      "getfolder",    "createfolder",
                      "loadfile",     "savefile",     "opendatabase", "loadresstring"}) ||
           (qj::equals_NoCase(p.callee, "name") && p.statement == p.callee);
}
bool object_Open(const LiteralPlace& p, std::string_view) {
    return called(p, {"open", "openrecordset", "openresultset", "execute"}) && !member(p.callee, 1).empty();
}
// rs.Find "Code = 'A1'", rs.Filter = ...: a condition on the data's fields.
bool search_Condition(const LiteralPlace& p, std::string_view) {
    return (called(p, {"find", "findfirst", "findnext", "findlast", "findprevious", "seek"}) &&
            !member(p.callee, 1).empty() && p.argument == 0) ||
           (p.callee.empty() && assigned(p, {"filter"}) && !contains_NoCase(p.target, "dlg") &&
            !contains_NoCase(p.target, "dialog"));
}
bool environment_Variable(const LiteralPlace& p, std::string_view) {
    return called(p, {"environ"});
}
bool settings_Store(const LiteralPlace& p, std::string_view) {
    return called(p, {"getsetting", "savesetting", "deletesetting", "getallsettings"});
}
bool registry_Call(const LiteralPlace& p, std::string_view) {
    const std::string_view name = member(p.callee, 0);
    return !name.empty() && (qj::starts_WithNoCase(name, "reg") || contains_NoCase(name, "registry")) &&
           (contains_NoCase(name, "key") || contains_NoCase(name, "value") ||
            contains_NoCase(name, "registry") || qj::equals_NoCase(name, "regread") ||
            qj::equals_NoCase(name, "regwrite"));
}
bool format_Call(const LiteralPlace& p, std::string_view) {
    return (called(p, {"format"}) && p.argument == 1) ||
           assigned(p, {"format", "numberformat", "dataformat"});
}
bool field_Name(const LiteralPlace& p, std::string_view) {
    if (p.callee.empty() || p.argument != 0) return false;
    if (called(p, {"fields", "parameters", "columns", "tabledefs", "querydefs", "indexes", "relations"}))
        return true;
    // rs("Name"): a call of the recordset itself.
    return member(p.callee, 1).empty() && is_RecordsetName(member(p.callee, 0));
}
bool control_Name(const LiteralPlace& p, std::string_view) {
    return called(p, {"controls", "forms"}) && p.argument == 0;
}
bool collection_Key(const LiteralPlace& p, std::string_view) {
    if (called(p, {"add"})) {
        if (qj::equals_NoCase(member(p.callee, 1), "nodes")) return p.argument == 0 || p.argument == 2;
        return p.argument == 1;
    }
    return p.argument == 0 &&
           called(p, {"item", "remove", "exists", "buttons", "panels", "listitems", "nodes", "tabs",
                      "columnheaders", "listsubitems", "bands", "comboitems", "listimages", "panes"});
}
bool member_Name(const LiteralPlace& p, std::string_view) {
    return called(p, {"callbyname"}) && p.argument == 1;
}
bool compared_Call(const LiteralPlace& p, std::string_view) {
    return called(p, {"strcomp"}) || (called(p, {"split", "join", "filter"}) && p.argument == 1);
}
bool debug_Output(const LiteralPlace& p, std::string_view) {
    return qj::equals_NoCase(member(p.callee, 1), "debug");
}
bool field_Value(const LiteralPlace& p, std::string_view) {
    if (p.target.empty() || !p.callee.empty()) return false;
    if (p.target.find('!') != std::string_view::npos || contains_NoCase(p.target, ".fields(")) return true;
    return p.target.back() == ')' && member(p.target, 1).empty() && is_RecordsetName(member(p.target, 0));
}
bool query_Property(const LiteralPlace& p, std::string_view) {
    return p.callee.empty() &&
           assigned(p, {"recordsource", "commandtext", "connectionstring", "connect", "sql"});
}
bool font_Name(const LiteralPlace& p, std::string_view) {
    return p.callee.empty() && (assigned(p, {"fontname"}) ||
                                (assigned(p, {"name", "font"}) && contains_NoCase(p.target, "font")));
}
bool name_Property(const LiteralPlace& p, std::string_view) {
    return p.callee.empty() &&
           assigned(p, {"datafield", "datamember", "databasename", "defaultext", "initdir", "helpfile",
                        "linktopic", "linkitem", "tag", "name", "key", "progid", "url", "path", "pattern",
                        "mousepointer", "password", "username", "server"});
}
bool query_Variable(const LiteralPlace& p, std::string_view) {
    if (p.target.empty() || !p.callee.empty()) return false;
    const std::string_view name = member(p.target, 0);
    return contains_NoCase(name, "sql") || contains_NoCase(name, "query") || contains_NoCase(name, "where") ||
           contains_NoCase(name, "criteria");
}
bool compared_Value(const LiteralPlace& p, std::string_view) {
    // Compared with what a control shows, it is that text, and goes with it.
    if (p.compared && one_Of(p.compared_with, {"text", "caption", "list"})) return false;
    return p.compared || (qj::equals_NoCase(p.statement, "case") && p.callee == p.statement);
}
bool file_Output(const LiteralPlace& p, std::string_view) {
    return one_Of(p.callee, {"print", "write"}) && p.argument >= 1 && p.statement == p.callee;
}
// mSection = "Orders", strTable = "Customers": a variable named for a name it holds.
bool name_Variable(const LiteralPlace& p, std::string_view) {
    if (p.target.empty() || !p.callee.empty()) return false;
    const std::string_view name = member(p.target, 0);
    for (std::string_view part :
         {"section", "keyname", "regkey", "table", "field", "filename", "progid", "dsn"})
        if (contains_NoCase(name, part)) return true;
    return false;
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
        if (!qj::is_AsciiLetter(c) && !qj::is_Digit(c) && c != '_' && c != '-' && c != '.' && c != '~')
            return false;
    return true;
}
// CustomerID, cust_name, orders_: an identifier, as code names things.
bool name_Shape(const LiteralPlace&, std::string_view v) {
    if (v.empty() || has_Blank(v)) return false;
    bool inner = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (!qj::is_AsciiLetter(c) && !qj::is_Digit(c) && c != '_') return false;
        if (c == '_') inner = true;
        if (i > 0 && c >= 'A' && c <= 'Z' && v[i - 1] >= 'a' && v[i - 1] <= 'z') inner = true;
    }
    return inner;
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
    HoldRule{"declare", "a library or entry name of a Declare", true, declared_Library},
    HoldRule{"file-call", "a file name, pattern or path", true, file_Call},
    HoldRule{"data-open", "a query, table or connection for a data object", true, object_Open},
    HoldRule{"search", "a search condition on the data", true, search_Condition},
    HoldRule{"environ", "the name of an environment variable", true, environment_Variable},
    HoldRule{"settings", "an application, section or key of the settings store", true, settings_Store},
    HoldRule{"registry-call", "a registry key or value name", true, registry_Call},
    HoldRule{"format-call", "a Format pattern", true, format_Call},
    HoldRule{"field-name", "a field or table name", true, field_Name},
    HoldRule{"control-name", "the name of a control or form", true, control_Name},
    HoldRule{"key", "a key that code looks items up by", true, collection_Key},
    HoldRule{"member-name", "the name of a member for CallByName", true, member_Name},
    HoldRule{"compared-call", "a value compared with data", true, compared_Call},
    HoldRule{"debug", "output for the developer (Debug)", true, debug_Output},
    HoldRule{"file-output", "written to a file (Print #, Write #)", true, file_Output},
    HoldRule{"field-value", "a value stored in a field of the data", true, field_Value},
    HoldRule{"query-property", "a query, table or connection for a data object", true, query_Property},
    HoldRule{"font", "a font name", true, font_Name},
    HoldRule{"name-property", "a name or setting the code needs, not a text", true, name_Property},
    HoldRule{"sql-variable", "SQL", true, query_Variable},
    HoldRule{"name-variable", "assigned to a variable that holds a name (Section, Table, FileName)", true,
             name_Variable},
    HoldRule{"compared", "a value compared with data", true, compared_Value},
    HoldRule{"url", "a URL", true, url_Shape},
    HoldRule{"email", "an e-mail address", true, email_Shape},
    HoldRule{"registry-path", "a registry path", true, registry_Shape},
    HoldRule{"sql", "SQL", true, sql_Shape},
    HoldRule{"format", "a Format pattern", true, format_Shape},
    HoldRule{"file", "a file name, pattern or path", true, file_Shape},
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
