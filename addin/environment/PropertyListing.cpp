#include "environment/PropertyListing.h"

#include <vector>

#include "environment/Errors.h"

namespace QJ_Language_AddIn {

std::string vb_Quoted(const std::string& s) {
    std::string out, run;
    bool open = false;
    auto flush = [&] {
        if (!open) return;
        if (!out.empty()) out += " & ";
        out += "\"" + run + "\"";
        run.clear();
        open = false;
    };
    auto piece = [&](const std::string& p) {
        flush();
        if (!out.empty()) out += " & ";
        out += p;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            piece("vbCrLf");
            ++i;
        } else if (c < 32 || c == 127) {
            piece("Chr(" + std::to_string(c) + ")");
        } else {
            open = true;
            run += c == '"' ? std::string("\"\"") : std::string(1, static_cast<char>(c));
        }
    }
    flush();
    return out.empty() ? "\"\"" : out;
}

std::string shown_Value(const PropertyValue& v) {
    switch (v.kind()) {
        case PropertyValue::Kind::Empty:
            return "Empty";
        case PropertyValue::Kind::Text:
            return vb_Quoted(v.as_Text());
        case PropertyValue::Kind::Number:
            return v.spelling().empty() ? v.as_Text() : v.spelling();
        case PropertyValue::Kind::Boolean:
            return v.as_Text();
        case PropertyValue::Kind::Token:
            return v.spelling();
        case PropertyValue::Kind::Object:
            return "<" + v.spelling() + ">";
    }
    return {};
}

namespace {

using Visit = std::function<void(const PropertyLine&)>;

// "name(i)" for each element of an indexed property; false when it has none.
bool list_Elements(Property& p, const std::string& name, bool member, const Visit& visit) {
    bool any = false;
    std::string element;
    for (int i = 0;; ++i) {
        PropertyValue v;
        try {
            v = p.IndexedValue(i);
        } catch (const QJ_Language::Error&) {
            break;
        }
        element = name + "(" + std::to_string(i) + ")";
        const std::string value = shown_Value(v);
        visit({element, value, member});
        any = true;
    }
    return any;
}

void list_Members(Properties& members, std::string name, const Visit& visit) {
    struct Level {
        Properties* list;
        std::size_t next;
        std::size_t name_size;  // name up to this level's members
    };
    std::vector<Level> stack{{&members, 0, name.size()}};
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next == top.list->Count()) {
            stack.pop_back();
            continue;
        }
        Property& m = top.list->at(top.next++);
        name.resize(top.name_size);
        name += m.Name();
        if (m.NumIndices() > 0) {
            list_Elements(m, name, true, visit);
            continue;
        }
        const std::string value = shown_Value(m.Value());
        visit({name, value, true});
        if (Properties* inner = m.Members()) {
            name += '.';
            stack.push_back({inner, 0, name.size()});
        }
    }
}

}  // namespace

void list_Properties(Properties& properties, const Visit& visit) {
    static const std::string kNoElements = "(no elements)";
    for (Property& p : properties) {
        const std::string name = p.Name();
        if (p.NumIndices() > 0) {
            if (!list_Elements(p, name, false, visit)) visit({name, kNoElements, false});
            continue;
        }
        const std::string value = shown_Value(p.Value());
        visit({name, value, false});
        if (Properties* members = p.Members()) list_Members(*members, name + ".", visit);
    }
}

std::string control_Title(VBControl& control) {
    std::string title = control.Properties().Item("Name").Value().as_Text();
    const PropertyValue index = control.Properties().Item("Index").Value();
    if (index.is_Number() && index.as_Number() >= 0) title += "(" + index.as_Text() + ")";
    return title;
}

}  // namespace QJ_Language_AddIn
