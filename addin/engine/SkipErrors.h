#pragma once
// The add-in's procedures run statement by statement, a failing statement
// skipped and the next one run: each step goes through this helper, which
// swallows the error of that step only. An error is what the development
// environment and the library raise (QJ_Language::Error); anything else (no
// memory, a broken assumption of our own) is no failed statement and goes on
// up to the caller.
#include <QJ_Language/Error.h>

#include <string>

namespace QJ_Language_AddIn {

// Runs step; true when it finished, false when it raised an Error.
template <typename F>
bool skip_Errors(F&& step) {
    try {
        step();
        return true;
    } catch (const QJ_Language::Error&) {
        return false;
    }
}

// The same, keeping what the error said for a step whose failure is told.
template <typename F>
bool skip_Errors(F&& step, std::string& why) {
    try {
        step();
        return true;
    } catch (const QJ_Language::Error& e) {
        why = e.what();
        return false;
    }
}

}  // namespace QJ_Language_AddIn
