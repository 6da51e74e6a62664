#include "engine/state/RunDisplay.h"

namespace QJ_Language_AddIn {

void RunDisplay::set_Status(std::string_view text) {
    status_.assign(text);  // keeps its buffer: a run sets it for every line
    port_.set_StatusText(status_);
}

ProgressBarId RunDisplay::id_Of(const ProgressBar& bar) const {
    if (&bar == &main_) return ProgressBarId::ProgressBar_main;
    if (&bar == &extraction_) return ProgressBarId::ProgressBar_extraction;
    return ProgressBarId::ProgressBar_sub;
}

void RunDisplay::set_Visible(ProgressBar& bar, bool visible) {
    bar.Visible = visible;
    port_.set_ProgressVisible(id_Of(bar), visible);
}

void RunDisplay::set_Max(ProgressBar& bar, long maximum) {
    bar.Max = maximum;
    port_.set_ProgressMax(id_Of(bar), maximum);
}

void RunDisplay::set_Value(ProgressBar& bar, long value) {
    bar.Value = value;
    port_.set_ProgressValue(id_Of(bar), value);
}

}  // namespace QJ_Language_AddIn
