#pragma once
// String literals of a component's code: judged by the literal rules, stored
// under new indexes and replaced by Translate calls with marker comments.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

class CodeModule;
class KeywordMatcher;
class LineRewrite;
class RunState;
class VBComponent;

class LiteralRewriter {
public:
    explicit LiteralRewriter(RunState& state) : state_(state) {}

    void extract_SourceCode(VBComponent& component, const std::string& language, bool askConfirmation,
                            bool simulation, KeywordMatcher& matcher);
    // Replaces the literal found at byte `at` of the line being rewritten by
    // a Translate call under a new index, whose text (stored when `store`) is
    // the literal's value; false, storing nothing, when the line does not
    // hold the literal there.
    bool build_TranslateLine(long lineNumber, LineRewrite& rewrite, std::size_t at, std::string_view literal,
                             const std::string& language, bool store);

private:
    void rewrite_Literal(CodeModule& module, long n, std::size_t at, std::string_view literal,
                         const std::string& line, const std::string& language,
                         const std::function<std::string()>& prefix, LineRewrite& rewrite,
                         std::string& pending);

    RunState& state_;
};

// The ignored-log entry of a line a keyword excludes.
void log_Excluded(RunState& state, VBComponent& component, long lineNumber, std::string_view line,
                  const std::string& keyword);

}  // namespace QJ_Language_AddIn
