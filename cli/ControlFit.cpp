#include "ControlFit.h"

#include "Command.h"
#include "QJ_Language/Records.h"
#include "qj_review/FitReview.h"
#include "qj_review/TableMeasurer.h"

namespace qjlang {

void print_ControlFit(const std::string& file, const QJ_Language::ConfigurationFile& record, std::ostream& out) {
    if (file == "-") return;
    qj::Result<qj::review::RoomTable> rooms = qj::review::read_FitFile(file);
    if (!rooms) throw_Failure(rooms.error());
    if (rooms.value().empty()) return;
    // No window system here: the carried widths of the fonts that keep the
    // metrics of the forms' fonts (TableMeasurer.h says which).
    qj::review::TableMeasurer measurer;
    out << "control rooms: " << rooms.value().size() << " (" << qj::review::fit_FileName(file)
        << "; measured with carried font widths)\n";
    for (const qj::review::LanguageFit& l : qj::review::fit_Of(record, rooms.value(), measurer))
        out << l.name << ": " << l.flagged << " of " << l.checked << " control texts do not fit their control\n";
}

}  // namespace qjlang
