#pragma once
// Where each string literal of a statement stands: the call and the
// argument it is passed to, what it is assigned to, whether it meets a
// comparison, the statement's leading word and the token before it. One
// pass over the statement's tokens, with a stack of the parentheses open.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/review/VbTokens.h"

namespace QJ_Language_AddIn {

struct LiteralPlace {
    std::size_t at = 0;        // where the literal starts in the statement text
    std::string_view literal;  // with its quotes
    std::string_view callee;   // the called name as written ("rs.Fields", ".Add", "SendKeys"); empty: none
    int argument = -1;         // its argument, from 0; -1 when named or none
    std::string_view callee_name;   // the callee's last name, its "$" left off ("Fields" of rs.Fields)
    std::string_view callee_owner;  // the name before it ("rs"); empty: none
    // The call that the call it is passed to is passed to, and that one's
    // argument: in rs.AddNew Array("Qty"), "rs.AddNew" and 0.
    std::string_view outer_callee;
    int outer_argument = -1;
    // A literal of the same argument list (its own included) is a name as
    // code writes it (Array("ItemCode", "Qty")).
    bool names_beside = false;
    std::string_view target;       // what the statement assigns it to ("lblStatus.Caption"); empty: none
    std::string_view target_name;  // its last name ("Caption")
    std::string_view statement;    // the statement's leading word ("If", "Case", "Open")
    std::string_view before;       // the token just before it
    bool compared = false;         // an operand of =, <>, <, >, Like, Is (not the assignment)
    // The member compared with it when that is a name (lstOrders.Text = "x": "Text").
    std::string_view compared_with;
    bool in_comment = false;
    // Assigned to a name, or passed to a parameter of the module's own
    // procedure, that the module compares with literals elsewhere (set by
    // the classifier, which knows the module).
    bool compared_elsewhere = false;
    // The name it is passed to is one the module declares or sets as a
    // recordset (Dim loans As DAO.Recordset), so loans("Due") reads a field.
    bool recordset_call = false;
};

class LiteralPlaces {
public:
    // The places of the literals of `text` (a statement text); the views
    // point into it, so it must outlive their use.
    void find(std::string_view text);
    // The place of the literal starting at `at`; nullptr when none does.
    [[nodiscard]] const LiteralPlace* at(std::size_t at) const;
    [[nodiscard]] const std::vector<LiteralPlace>& all() const { return places_; }

private:
    struct Frame {
        std::string_view callee;
        int argument = -1;
        std::string_view target;
        bool compared = false;           // the current operand follows a comparison
        std::string_view compared_with;  // the name the comparison's left side ends with
        std::size_t pending = 0;         // places_ from here on wait for the operand's end
        std::size_t chain_start = 0;     // the enclosing chain's start, restored at ")"
        bool chain = false;
        std::string_view outer_callee;
        int outer_argument = -1;
        std::size_t list = 0;  // its argument list, in lists_
    };

    std::vector<VbToken> tokens_;
    std::vector<LiteralPlace> places_;
    std::vector<Frame> frames_;
    std::vector<std::size_t> waiting_;   // places whose operand has not ended, per frame in order
    std::vector<char> lists_;            // per argument list: one of its literals is a code name
    std::vector<std::size_t> lists_of_;  // per place: its argument list
};

}  // namespace QJ_Language_AddIn
