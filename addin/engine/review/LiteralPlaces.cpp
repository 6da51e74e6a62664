/*
 * Walks a tokenized statement text and records, for each string literal and each comment token,
 * where it stands: the call and argument it is passed as, the enclosing call and argument, the
 * assignment target, the statement's leading word, the token before it, and whether it meets a
 * comparison. find runs a small state machine over the statement's leading name chain beside a
 * stack of frames, one per open parenthesis, and the frames share the waiting_ list of literals
 * not yet compared. Each argument list gets a flag in lists_ that is raised when one of its
 * literals is a code name, and a last pass copies that flag onto every literal of the list. at
 * looks a place up by token position, which works because the single forward pass stores places in
 * text order.
 */
#include "engine/review/LiteralPlaces.h"

#include <algorithm>
#include <cstdint>

#include "engine/review/CodeNames.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

// Matching ignores case, so "Call", "CALL" and "call" all match.
bool is_Any(std::string_view word, std::initializer_list<std::string_view> keywords) {
    for (std::string_view k : keywords)
        if (qj::equals_NoCase(word, k)) return true;
    return false;
}

// A lone "=" counts here, but find consumes an assigning "=" after the leading chain before this
// is asked.
bool is_Comparison(std::string_view op) {
    return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
}

}  // namespace

void LiteralPlaces::find(std::string_view text) {
    tokenize_Statement(text, tokens_);
    places_.clear();
    lists_.clear();
    lists_of_.clear();
    enum class Lead { Start, Chain, Done } lead = Lead::Start;
    std::string_view statementWord;
    std::size_t leadStart = 0, leadEnd = 0;  // the statement's leading name chain
    std::size_t chainStart = 0;              // the name chain being read, for a call's name
    bool inChain = false;
    TokenKind prev = TokenKind::Separator;
    std::string_view prevText;

    // Each statement starts with one top frame and its own argument list. places_ is kept, so
    // literals from earlier statements stay recorded.
    const auto begin_Statement = [&] {
        frames_.assign(1, Frame{});
        frames_.back().list = lists_.size();
        lists_.push_back(0);
        waiting_.clear();
        lead = Lead::Start;
        statementWord = {};
        inChain = false;
    };
    // The operand ends: its literals met no comparison.
    const auto end_Operand = [&](Frame& f) {
        // Literals still waiting since the operand began met no comparison, so they are dropped
        // and keep compared false.
        waiting_.resize(f.pending);
        f.compared = false;
        f.compared_with = {};
    };
    // A comparison: the operand before it is compared, and so is the one after.
    const auto comparison = [&](Frame& f) {
        // Only literals from this operand, those at or past f.pending, are marked. In `"a" = x`
        // the literal "a" waits until the "=" reaches it.
        for (std::size_t i = f.pending; i < waiting_.size(); ++i) places_[waiting_[i]].compared = true;
        waiting_.resize(f.pending);
        f.compared = true;
        // compared_with is the name just before the operator. In `If x = "a"` it is "x", but in
        // `"a" = x` it is empty, because the token before "=" is a string.
        f.compared_with = prev == TokenKind::Name ? prevText : std::string_view();
    };
    begin_Statement();

    for (const VbToken& t : tokens_) {
        const std::string_view word = t.text(text);
        if (t.in_comment) {
            LiteralPlace& place = places_.emplace_back();
            place.at = t.begin;
            place.literal = word;
            place.in_comment = true;
            // Comments belong to no argument list, so names_beside stays false for them.
            lists_of_.push_back(SIZE_MAX);
            continue;
        }
        if (lead == Lead::Start) {
            // A line number and a leading Call, Set or Let are skipped before the statement word.
            // prev still advances, so later joins see them.
            const bool prefix = (t.kind == TokenKind::Number && statementWord.empty()) ||
                                (t.kind == TokenKind::Name && is_Any(word, {"call", "set", "let"}));
            if (prefix) {
                prev = t.kind;
                prevText = word;
                continue;
            }
            if (t.kind == TokenKind::Name || t.kind == TokenKind::Dot) {
                lead = Lead::Chain;
                statementWord = word;
                leadStart = chainStart = t.begin;
                leadEnd = t.end;
                inChain = true;
                prev = t.kind;
                prevText = word;
                continue;
            }
            // Anything else ends the leading chain at once. The token still goes through the
            // switch below.
            lead = Lead::Done;
        } else if (lead == Lead::Chain && frames_.size() == 1) {
            const bool joined = !t.space_before;
            const bool member = (t.kind == TokenKind::Dot || t.kind == TokenKind::Bang) && joined;
            const bool name =
                t.kind == TokenKind::Name && joined && (prev == TokenKind::Dot || prev == TokenKind::Bang);
            if (member || name) {
                leadEnd = t.end;
                prev = t.kind;
                prevText = word;
                continue;
            }
            if (t.kind == TokenKind::Operator && word == "=") {
                // The statement assigns to its leading chain.
                Frame& f = frames_.back();
                // The target is the text from the chain's start to the "=", so `x(1).Caption =
                // "a"` gives "x(1).Caption". The "=" skips the switch, so it is never taken as a
                // comparison.
                f.target = qj::trim_SpacesAndTabs(text.substr(leadStart, t.begin - leadStart));
                f.pending = waiting_.size();
                f.compared = false;
                lead = Lead::Done;
                inChain = false;
                prev = t.kind;
                prevText = word;
                continue;
            }
            // A joined "(" keeps the chain open as an indexed or called member. Any other token
            // makes the chain the statement's callee. For `MsgBox "x"`, "x" becomes argument 0 of
            // "MsgBox".
            if (!(t.kind == TokenKind::Open && joined)) {
                // The chain is called with what follows (MsgBox "x", Open "f" For ...).
                Frame& f = frames_.back();
                f.callee = text.substr(leadStart, leadEnd - leadStart);
                f.argument = 0;
                f.pending = waiting_.size();
                lead = Lead::Done;
            }
        }

        Frame& f = frames_.back();
        switch (t.kind) {
            case TokenKind::Separator:
                begin_Statement();
                break;
            case TokenKind::Name:
                if (is_Any(word, {"then", "else"})) {
                    begin_Statement();  // a one-line If runs another statement after it
                } else if (is_Any(word, {"like", "is"})) {
                    comparison(f);
                    inChain = false;
                } else if (is_Any(word, {"and", "or", "not", "xor", "eqv", "imp", "to", "step", "as", "for",
                                         "in", "each", "while", "until"})) {
                    end_Operand(f);
                    inChain = false;
                } else {
                    // A name continues the chain only when it touches a preceding Dot or Bang.
                    // Otherwise it starts a new chain at itself.
                    const bool joined =
                        !t.space_before && (prev == TokenKind::Dot || prev == TokenKind::Bang);
                    if (!joined || !inChain) chainStart = t.begin;
                    inChain = true;
                }
                break;
            case TokenKind::Dot:
            case TokenKind::Bang: {
                const bool joined = !t.space_before && (prev == TokenKind::Name || prev == TokenKind::Close);
                if (!joined || !inChain) chainStart = t.begin;
                inChain = true;
                break;
            }
            case TokenKind::Open: {
                Frame next;
                next.pending = waiting_.size();
                next.chain_start = chainStart;
                // A "(" touching a name in a chain opens a call. The frame keeps the enclosing
                // callee and argument as its outer ones and gets its own argument list.
                if (!t.space_before && prev == TokenKind::Name && inChain) {
                    next.callee = text.substr(chainStart, t.begin - chainStart);
                    next.argument = 0;
                    next.chain = true;
                    next.outer_callee = f.callee;
                    next.outer_argument = f.argument;
                    next.list = lists_.size();
                    lists_.push_back(0);
                } else {
                    // Parentheses around an expression pass the place on.
                    next.callee = f.callee;
                    next.argument = f.argument;
                    next.target = f.target;
                    next.compared = f.compared;
                    next.outer_callee = f.outer_callee;
                    next.outer_argument = f.outer_argument;
                    next.list = f.list;
                }
                frames_.push_back(next);
                inChain = false;
                break;
            }
            case TokenKind::Close:
                if (frames_.size() > 1) {
                    const Frame done = frames_.back();
                    frames_.pop_back();
                    // The literals inside a call are its arguments, not the outer operand.
                    if (done.chain) waiting_.resize(done.pending);
                    // After a call closes, the chain is restored so `a(1).b(2)` keeps its start at
                    // "a".
                    chainStart = done.chain_start;
                    inChain = done.chain;
                    if (lead == Lead::Chain && frames_.size() == 1) leadEnd = t.end;
                }
                break;
            case TokenKind::Comma:
                // Once an argument is passed by name it stays at -1, so later positions are not
                // counted.
                if (f.argument >= 0) ++f.argument;
                end_Operand(f);
                inChain = false;
                break;
            case TokenKind::NamedArg:
                f.argument = -1;  // by name: its position says nothing
                end_Operand(f);
                inChain = false;
                break;
            case TokenKind::Operator:
                if (is_Comparison(word)) comparison(f);
                inChain = false;
                break;
            case TokenKind::String: {
                LiteralPlace& place = places_.emplace_back();
                place.at = t.begin;
                place.literal = word;
                place.callee = f.callee;
                place.argument = f.argument;
                place.outer_callee = f.outer_callee;
                place.outer_argument = f.outer_argument;
                lists_of_.push_back(f.list);
                // The size check keeps the quote-stripping substr in range. The inner text decides
                // whether the whole list is flagged.
                if (word.size() >= 2 && is_CodeName(word.substr(1, word.size() - 2))) lists_[f.list] = 1;
                place.target = f.target;
                // The callee and target chains are split with chain_Member at indices 0 and 1.
                place.callee_name = chain_Member(f.callee, 0);
                place.callee_owner = chain_Member(f.callee, 1);
                place.target_name = chain_Member(f.target, 0);
                place.statement = statementWord;
                place.before = prevText;
                place.compared = f.compared;
                place.compared_with = f.compared_with;
                // A literal met before any comparison waits, so a comparison later in the same
                // operand can still mark it.
                if (!f.compared) waiting_.push_back(places_.size() - 1);
                inChain = false;
                break;
            }
            default:
                inChain = false;
        }
        prev = t.kind;
        prevText = word;
    }
    // A literal has names beside it when any literal of the same argument list was a code name.
    for (std::size_t i = 0; i < places_.size(); ++i)
        places_[i].names_beside = lists_of_[i] != SIZE_MAX && lists_[lists_of_[i]] != 0;
}

// The binary search needs places_ sorted by position, which find's forward pass provides. A
// position with no literal gives nullptr.
const LiteralPlace* LiteralPlaces::at(std::size_t at) const {
    const auto it = std::lower_bound(places_.begin(), places_.end(), at,
                                     [](const LiteralPlace& p, std::size_t where) { return p.at < where; });
    return it != places_.end() && it->at == at ? &*it : nullptr;
}

}  // namespace QJ_Language_AddIn
