#pragma once
// A text box shows every line end as one line break, while the texts of a
// VB6 application keep theirs as they were written (CR LF, or a lone CR or
// LF). These two carry a text into a box and back without changing what the
// translator did not touch.
#include <string>
#include <string_view>

namespace Babelbox {

// CR LF and a lone CR become LF.
std::string shown_LineEnds(std::string_view text);

// The text on one line of the grid: every line end (CR LF, a lone CR or a
// lone LF) becomes one visible mark "↵", so that a break the grid cannot draw
// on its one line (a lone CR draws as nothing at all) is still seen.
std::string marked_LineEnds(std::string_view text);

// The text of a box that was given shown_LineEnds(base), with the line ends of
// `base` where the text still matches it (the unchanged start and end), and
// CR LF for a line break typed in between.
std::string restore_LineEnds(std::string_view shown, std::string_view base);

}  // namespace Babelbox
