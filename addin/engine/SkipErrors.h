#pragma once
// The add-in's procedures run statement by statement, a failing statement
// skipped and the next one run: each step goes through this helper, which
// swallows the error of that step only.
#include <exception>
#include <string>

namespace QJ_Language_AddIn {

// Runs step; true when it finished, false when it raised.
template <typename F>
bool skip_Errors(F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The same, keeping what the error said for a step whose failure is told.
template <typename F>
bool skip_Errors(F&& step, std::string& why) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

}  // namespace QJ_Language_AddIn
