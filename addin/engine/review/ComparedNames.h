#pragma once
// What a module's code compares with literals, learnt in one pass over it
// before its literals are judged: the names compared with a literal
// (If Account <> "CASH", Select Case Mode ... Case "view"), and the
// parameters of its procedures. A literal assigned to such a name, or passed
// to such a parameter, is a value the code tests, not a text for a person,
// though the statement it stands in does not show it. It also learns the
// names the module declares or sets as recordsets, whatever they are called
// (Dim loans As DAO.Recordset; Set item = db.OpenRecordset(...)), as a
// recordset called with a name reads a field.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/review/LiteralPlaces.h"

namespace QJ_Language_AddIn {

class CodeModule;

// The member the subject of a Select Case statement ends with, through the
// calls that only change its case or blanks: "Text" of Select Case
// LCase$(Trim$(cboKind.Text)), "List" of lst.List(i), "Mode" of Mode; empty
// when it ends with no name. Nothing when the statement is no Select Case.
[[nodiscard]] std::optional<std::string> select_Subject(std::string_view statement);
// The statement is End Select.
[[nodiscard]] bool ends_Select(std::string_view statement);

class ComparedNames {
public:
    // Learns from each statement of `module`, in order.
    void learn_Module(const CodeModule& module);
    // Learns from one statement's text; statements are given in order.
    void learn(std::string_view statement);

    // `name` (a variable, parameter or function, any case) is compared with a literal.
    [[nodiscard]] bool is_Compared(std::string_view name) const;
    // The parameter at `argument` of the module's procedure `procedure` is.
    [[nodiscard]] bool compares_Parameter(std::string_view procedure, int argument) const;
    // `name` (any case) is declared or set as a recordset in the module.
    [[nodiscard]] bool is_Recordset(std::string_view name) const;

private:
    void learn_Parameters(std::string_view statement);
    void learn_Recordsets(std::string_view statement);

    std::unordered_set<std::string> names_;                                 // lower case
    std::unordered_set<std::string> recordsets_;                            // lower case
    std::unordered_map<std::string, std::vector<std::string>> procedures_;  // lower case: its parameters
    std::vector<std::string> selects_;  // the subjects of the Select Case blocks open, lower case
    LiteralPlaces places_;
    mutable std::string key_;  // the lower-case name asked for, its buffer kept
};

}  // namespace QJ_Language_AddIn
