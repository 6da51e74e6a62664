#pragma once
// Person ports for code that may only show messages (the add-in's
// connection, an add-in while it is registered, the host's model): the
// messages are recorded, and a question or an input box fails the test.
#include <gtest/gtest.h>

#include <qj_dialogs/PersonPort.h>

#include <string>
#include <vector>

namespace person_test {

// A port of kind `Port` that asks nothing: a question or an input box fails
// the test; the status text and the busy sign are ignored.
template <class Port>
struct AsksNothing : Port {
    bool ask_YesNo(std::string_view prompt, std::string_view, qj_dialogs::Icon) override {
        ADD_FAILURE() << "unexpected question: " << prompt;
        return false;
    }
    std::string ask_Input(std::string_view prompt, std::string_view, std::string_view) override {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return {};
    }
    void show_Status(std::string_view) override {}
    void set_Busy(bool) override {}
};

struct MessagesOnly : AsksNothing<qj_dialogs::PersonPort> {
    std::vector<std::string> shown;
    std::vector<qj_dialogs::Icon> icons;

    void show_Message(std::string_view text, std::string_view, qj_dialogs::Icon icon) override {
        shown.emplace_back(text);
        icons.push_back(icon);
    }
};

}  // namespace person_test
