#pragma once
// What a run shows while it works: the status bar's text and the three
// progress bars, each kept in a field (the window's controls) and told to
// the port.
#include <string>
#include <string_view>

#include "engine/AddInPort.h"

namespace QJ_Language_AddIn {

struct ProgressBar {
    bool Visible = false;
    long Max = 100;
    long Value = 0;
};

class RunDisplay {
public:
    RunDisplay(AddInPort& port, std::string& status, ProgressBar& main, ProgressBar& extraction,
               ProgressBar& sub)
        : port_(port), status_(status), main_(main), extraction_(extraction), sub_(sub) {}

    void set_Status(std::string_view text);
    void set_Visible(ProgressBar& bar, bool visible);
    void set_Max(ProgressBar& bar, long maximum);
    void set_Value(ProgressBar& bar, long value);

    [[nodiscard]] ProgressBar& main() { return main_; }
    [[nodiscard]] ProgressBar& extraction() { return extraction_; }
    [[nodiscard]] ProgressBar& sub() { return sub_; }

private:
    [[nodiscard]] ProgressBarId id_Of(const ProgressBar& bar) const;

    AddInPort& port_;
    std::string& status_;
    ProgressBar& main_;
    ProgressBar& extraction_;
    ProgressBar& sub_;
};

// The fields of a display that no window shows.
struct HeadlessDisplay {
    explicit HeadlessDisplay(AddInPort& port) : display(port, status, main, extraction, sub) {}
    std::string status;
    ProgressBar main, extraction, sub;
    RunDisplay display;
};

}  // namespace QJ_Language_AddIn
