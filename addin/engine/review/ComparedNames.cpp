#include "engine/review/ComparedNames.h"

#include <algorithm>

#include "engine/SkipErrors.h"
#include "engine/Statement.h"
#include "engine/review/CodeNames.h"
#include "environment/Model.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

std::string lowered(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = qj::ascii_Lower(c);
    return out;
}

bool is_NameChar(char c) {
    return qj::is_AsciiLetter(c) || qj::is_Digit(c) || c == '_';
}

// The name `text` starts with, its "$" left off.
std::string_view leading_Name(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && is_NameChar(text[n])) ++n;
    return text.substr(0, n);
}

// `text` without the word it starts with when that is one of `words`.
bool drop_Word(std::string_view& text, std::initializer_list<std::string_view> words) {
    const std::string_view word = leading_Name(text);
    for (std::string_view w : words)
        if (!word.empty() && qj::equals_NoCase(word, w)) {
            text = qj::trim_SpacesAndTabs(text.substr(word.size()));
            return true;
        }
    return false;
}

// The member a Select Case subject ends with, through the calls that only
// change its case or blanks: "Text" of LCase$(Trim$(cboKind.Text)), "List" of
// lst.List(lst.ListIndex). Empty when it ends with no name.
std::string subject_Member(std::string_view subject) {
    subject = qj::trim_SpacesAndTabs(subject);
    if (const std::size_t quote = subject.find('\''); quote != std::string_view::npos)
        subject = qj::trim_SpacesAndTabs(subject.substr(0, quote));
    for (bool unwrapped = true; unwrapped;) {
        unwrapped = false;
        for (std::string_view call : {"lcase", "ucase", "trim", "ltrim", "rtrim"}) {
            std::string_view rest = subject;
            if (!qj::starts_WithNoCase(rest, call)) continue;
            rest.remove_prefix(call.size());
            if (!rest.empty() && rest.front() == '$') rest.remove_prefix(1);
            if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')') {
                subject = qj::trim_SpacesAndTabs(rest.substr(1, rest.size() - 2));
                unwrapped = true;
            }
        }
    }
    return std::string(chain_Member(subject, 0));
}

// Whether a statement starts with the two words (Select Case, End Select).
bool starts_With(std::string_view text, std::string_view first, std::string_view second) {
    text = qj::trim_SpacesAndTabs(text);
    if (!qj::starts_WithNoCase(text, first) || text.size() == first.size() ||
        !qj::is_SpaceOrTab(text[first.size()]))
        return false;
    text = qj::trim_SpacesAndTabs(text.substr(first.size()));
    return qj::starts_WithNoCase(text, second) &&
           (text.size() == second.size() ||
            !(qj::is_AsciiLetter(text[second.size()]) || qj::is_Digit(text[second.size()]) ||
              text[second.size()] == '_'));
}

// Whether the statement may compare: a comparison operator other than the
// "=" of an assignment, outside literals, or a statement that tests (If,
// Case, While, Until). Most statements do not, and are not tokenized.
bool may_Compare(std::string_view statement) {
    const std::string_view t = qj::trim_SpacesAndTabs(statement);
    const std::string_view first = leading_Name(t);
    for (std::string_view word : {"if", "elseif", "case", "while", "do", "loop"})
        if (qj::equals_NoCase(first, word)) return true;
    int equals = 0;
    bool quoted = false;
    for (char c : t) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '<' || c == '>' || (c == '=' && ++equals > 1)) return true;
        if (c == '\'') break;  // a comment
    }
    return qj::starts_WithNoCase(t, "like ") || t.find(" Like ") != std::string_view::npos ||
           t.find(" like ") != std::string_view::npos || t.find(":") != std::string_view::npos;
}

}  // namespace

std::optional<std::string> select_Subject(std::string_view statement) {
    if (!starts_With(statement, "select", "case")) return std::nullopt;
    std::string_view subject = qj::trim_SpacesAndTabs(qj::trim_SpacesAndTabs(statement).substr(6));
    subject.remove_prefix(4);  // "Case"
    return subject_Member(subject);
}

bool ends_Select(std::string_view statement) {
    return starts_With(statement, "end", "select");
}

void ComparedNames::learn_Module(const CodeModule& module) {
    long count = 0;
    if (!skip_Errors([&] { count = module.CountOfLines(); })) return;
    // Each statement's text as Statement::text() gives it (a continued
    // line's "_" made a blank, each line ended by a line feed when there
    // are several). Lines are asked for in blocks, one call and one text
    // for many, joined by CR LF as the module gives them.
    constexpr long kBlock = 512;
    std::string block, text;
    std::size_t at = 0;
    for (long n = 1; n <= count; ++n) {
        if ((n - 1) % kBlock == 0) {
            const long size = std::min(kBlock, count - n + 1);
            if (!skip_Errors([&] { block = module.Lines(n, size); })) block.clear();
            at = 0;
        }
        std::size_t end = block.find('\n', at);
        if (end == std::string::npos) end = block.size();
        std::string_view line =
            std::string_view(block).substr(std::min(at, block.size()), end - std::min(at, block.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        if (continues_Line(line) && n < count) {
            text += line;
            text.back() = ' ';
            text += '\n';
            continue;
        }
        if (text.empty()) {
            learn(line);
        } else {
            text += line;
            text += '\n';
            learn(text);
            text.clear();
        }
    }
}

void ComparedNames::learn(std::string_view statement) {
    if (std::optional<std::string> subject = select_Subject(statement)) {
        selects_.push_back(lowered(*subject));
        return;
    }
    if (ends_Select(statement)) {
        if (!selects_.empty()) selects_.pop_back();
        return;
    }
    learn_Parameters(statement);
    learn_Recordsets(statement);
    if (statement.find('"') == std::string_view::npos || !may_Compare(statement)) return;
    places_.find(statement);
    for (const LiteralPlace& p : places_.all()) {
        if (p.in_comment || p.literal.size() <= 2) continue;  // "" is compared with texts as well
        std::string name;
        if (p.compared && !p.compared_with.empty())
            name = lowered(p.compared_with);
        else if (!selects_.empty() && qj::equals_NoCase(p.statement, "case") && p.callee == p.statement)
            name = selects_.back();
        // What a control shows is compared with its own texts.
        if (!name.empty() && name != "text" && name != "caption" && name != "list" &&
            !is_ControlName(p.compared_with))
            names_.insert(std::move(name));
    }
}

// Public Function Unit(ByVal Kind As Integer, Optional Mode As String = "a,b") As String
void ComparedNames::learn_Parameters(std::string_view statement) {
    std::string_view t = qj::trim_SpacesAndTabs(statement);
    while (drop_Word(t, {"public", "private", "friend", "static"})) {
    }
    if (drop_Word(t, {"property"})) {
        if (!drop_Word(t, {"get", "let", "set"})) return;
    } else if (!drop_Word(t, {"sub", "function"})) {
        return;
    }
    const std::string_view name = leading_Name(t);
    t = qj::trim_SpacesAndTabs(t.substr(name.size()));
    if (name.empty() || t.empty() || t.front() != '(') return;
    std::vector<std::string>& parameters = procedures_[lowered(name)];
    parameters.clear();
    int depth = 0;
    bool quoted = false, expecting = true;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const char c = t[i];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth-- == 0) break;
        } else if (c == ',' && depth == 0) {
            expecting = true;
        } else if (expecting && is_NameChar(c)) {
            std::string_view rest = t.substr(i);
            while (drop_Word(rest, {"optional", "byval", "byref", "paramarray"})) {
            }
            const std::string_view parameter = leading_Name(rest);
            parameters.push_back(lowered(parameter));
            i = static_cast<std::size_t>(rest.data() - t.data()) + parameter.size() - 1;
            expecting = false;
        }
    }
}

// Dim rs As DAO.Recordset, item As Recordset; ByVal src As ADODB.Recordset;
// Set loans = gDb.OpenRecordset(...); Set rs = New ADODB.Recordset;
// Set rs = cn.Execute(...).
void ComparedNames::learn_Recordsets(std::string_view statement) {
    const std::string_view t = qj::trim_SpacesAndTabs(statement);
    const auto find_NoCase = [&](std::string_view part, std::size_t from) {
        for (std::size_t i = from; i + part.size() <= t.size(); ++i)
            if (qj::ascii_Lower(t[i]) == part.front() && qj::equals_NoCase(t.substr(i, part.size()), part))
                return i;
        return std::string_view::npos;
    };
    std::size_t at = find_NoCase("recordset", 0);
    const bool executes = find_NoCase(".execute", 0) != std::string_view::npos;
    if (at == std::string_view::npos && !executes) return;
    std::string_view rest = t;
    if (drop_Word(rest, {"set"})) {
        const std::string_view name = leading_Name(rest);
        rest = qj::trim_SpacesAndTabs(rest.substr(name.size()));
        if (!name.empty() && !rest.empty() && rest.front() == '=') recordsets_.insert(lowered(name));
        return;
    }
    // Each "As [New] [DAO.|ADODB.]Recordset": the name before the As.
    for (; at != std::string_view::npos; at = find_NoCase("recordset", at + 1)) {
        const std::size_t end = at + 9;
        if (end < t.size() && is_NameChar(t[end])) continue;  // Recordsets, RecordsetType
        std::size_t i = at;
        if (i > 0 && t[i - 1] == '.') {  // DAO.Recordset
            --i;
            while (i > 0 && is_NameChar(t[i - 1])) --i;
        }
        const auto word_Before = [&](std::size_t& k) {
            while (k > 0 && qj::is_SpaceOrTab(t[k - 1])) --k;
            const std::size_t stop = k;
            while (k > 0 && is_NameChar(t[k - 1])) --k;
            return t.substr(k, stop - k);
        };
        std::string_view word = word_Before(i);
        if (qj::equals_NoCase(word, "new")) word = word_Before(i);
        if (!qj::equals_NoCase(word, "as")) continue;
        std::size_t k = i;
        while (k > 0 && qj::is_SpaceOrTab(t[k - 1])) --k;
        // A Function's "...) As Recordset" names what it returns: calling it
        // with a text passes an argument, reads no field.
        if (k > 0 && t[k - 1] == ')') continue;
        const std::string_view name = word_Before(k);
        if (!name.empty() && !qj::is_Digit(name.front())) recordsets_.insert(lowered(name));
    }
}

bool ComparedNames::is_Recordset(std::string_view name) const {
    if (recordsets_.empty()) return false;
    key_.assign(name);
    for (char& c : key_) c = qj::ascii_Lower(c);
    return recordsets_.count(key_) != 0;
}

bool ComparedNames::is_Compared(std::string_view name) const {
    if (names_.empty()) return false;
    key_.assign(name);
    for (char& c : key_) c = qj::ascii_Lower(c);
    return names_.count(key_) != 0;
}

bool ComparedNames::compares_Parameter(std::string_view procedure, int argument) const {
    if (argument < 0 || names_.empty()) return false;
    key_.assign(procedure);
    for (char& c : key_) c = qj::ascii_Lower(c);
    const auto found = procedures_.find(key_);
    if (found == procedures_.end() || static_cast<std::size_t>(argument) >= found->second.size())
        return false;
    return names_.count(found->second[static_cast<std::size_t>(argument)]) != 0;
}

}  // namespace QJ_Language_AddIn
