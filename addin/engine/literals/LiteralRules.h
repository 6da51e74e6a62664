#pragma once
// Which string literals of a code line are rewritten as Translate calls, and
// why the others are left: the rules alone, over the text of a statement,
// with no module, file or window.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Statement.h"
#include "engine/review/LiteralPlaces.h"

namespace QJ_Language_AddIn {

class ComparedNames;
class KeywordMatcher;

// The rules in the order they are tried; the first that fires decides.
enum class LiteralRule {
    Rewrite,           // none fired: the literal becomes a Translate call
    NoAlphaChar,       // no letter nor "#", "&", "@", "|"
    LibraryCall,       // the statement calls the translation library
    NoLetter,          // no letter
    NeedsConstant,     // VB requires a constant expression there
    InstrKeyword,      // the statement holds an Instr keyword
    TooShort,          // one character or none
    SeparatedKeyword,  // the statement holds a Separated keyword's words
    TooLong,           // does not fit one text of the language file
    Held,              // the lists let it through, but where it stands it is no text for a person
};

struct LiteralVerdict {
    std::size_t at = 0;        // where the literal starts in its line
    std::string_view literal;  // with its quotes, a view of the line
    LiteralRule rule = LiteralRule::Rewrite;
    // The keyword of InstrKeyword and SeparatedKeyword, the reason of TooLong
    // and of Held.
    std::string detail;
};

// The ignored log's words for a rule that keeps a literal (" ignored because
// ..."); empty for the rules whose entry names more (the keyword rules,
// TooLong) and for Rewrite.
[[nodiscard]] std::string_view ignored_Because(LiteralRule rule);

// The literals of the lines of one statement. A literal is judged by its own
// line first, then by the statement's other lines in order (a continued call
// of the library, a keyword on the next line); each filter's answer for a
// line is worked out once, when first needed, so a statement of many lines
// costs its length once however many literals it holds.
class LiteralClassifier {
public:
    explicit LiteralClassifier(KeywordMatcher& matcher) : matcher_(matcher) {}
    // The statement the next calls judge; it must outlive them. The
    // statements of a module are begun in order, so that a Case knows its
    // Select Case.
    void begin(const Statement& statement);
    // What the module compares with literals, learnt before its statements
    // are begun (nullptr: nothing known); it must outlive the calls.
    void use_Compared(const ComparedNames* compared) { compared_ = compared; }
    // The literals of physical line `number` of the statement, in order, each
    // with the rule that decides it (none for a comment line).
    void classify(long number, std::vector<LiteralVerdict>& verdicts);

private:
    // One filter's answer per line of the statement: unknown, fires, quiet.
    struct LineFilter {
        std::vector<char> state;
        std::vector<std::string> answer;  // the keyword of a line that fires
        std::size_t first = 0;            // the first other line that fires; see firing()
        void reset(std::size_t lines);
        template <typename F>
        const std::string* firing(std::size_t own, F&& compute);
        template <typename F>
        bool fires(std::size_t i, F& compute);
    };
    const std::string& lowered(std::size_t k);

    KeywordMatcher& matcher_;
    const Statement* statement_ = nullptr;
    LiteralPlaces places_;  // of the statement, found when a literal first reaches the hold rules
    bool places_found_ = false;
    LineFilter library_, instr_, separated_;
    std::vector<std::optional<std::string>> lowered_;  // per line of the statement, when first needed
    // Per Select Case open around the statement, in order: the member its
    // subject ends with ("Text" of Select Case cboKind.Text), which tells
    // whether its Case values are data or what a control shows.
    std::vector<std::string> selects_;
    const ComparedNames* compared_ = nullptr;
};

// The literals of a line that is a statement of its own (outside an Enum block).
[[nodiscard]] std::vector<LiteralVerdict> classify(std::string_view line, KeywordMatcher& matcher);

}  // namespace QJ_Language_AddIn
