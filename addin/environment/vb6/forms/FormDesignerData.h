#pragma once
// The storage behind a FormDesigner, shared by its accessors and the parser
// that fills it; not for other users.
#include <string>
#include <vector>

#include "environment/vb6/forms/FormDesigner.h"
#include "environment/vb6/forms/TextArena.h"

namespace QJ_Language_AddIn::vb6 {

struct FormDesigner::Data {
    std::string version;
    std::vector<ObjectLine> objects;
    std::vector<DesignerControl> controls;
    std::vector<DesignerProperty> properties;
    std::vector<DesignerValue> elements;
    std::vector<qj::Failure> warnings;
    std::uint32_t end_line = 0;
    std::size_t end_offset = 0;
    TextArena arena;
};

}  // namespace QJ_Language_AddIn::vb6
