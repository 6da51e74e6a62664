// XLIFF 1.2 through libxml2: its writer escapes; its reader streams the file
// and takes each trans-unit as a tree of its own, read by its structure. A
// file with a document type declaration is refused before any entity could
// be expanded, and nothing is fetched from the network.
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include <charconv>
#include <memory>
#include <string>
#include <string_view>

#include "FormatCodecs.h"
#include "QJ_Language/Codepage.h"
#include "qj_exchange/Formats.h"

namespace qj::exchange {

namespace {

constexpr const char* kXliffNs = "urn:oasis:names:tc:xliff:document:1.2";
// Our own attributes: the language names exactly as the language file writes them.
constexpr const char* kOwnNs = "urn:qj:language-file";

const xmlChar* x(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// XML 1.0 cannot hold most control characters, not even escaped.
const char* not_Xml(char32_t c) {
    if (const char* why = not_Unicode(c)) return why;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF)
        return "a character XML cannot hold";
    return nullptr;
}

struct Writer {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlTextWriterPtr w = buffer ? xmlNewTextWriterMemory(buffer, 0) : nullptr;
    bool ok = w != nullptr;
    ~Writer() {
        if (w) xmlFreeTextWriter(w);
        if (buffer) xmlBufferFree(buffer);
    }
    void check(int rc) { ok = ok && rc >= 0; }
    void start(const char* name) { check(xmlTextWriterStartElement(w, x(name))); }
    void end() { check(xmlTextWriterEndElement(w)); }
    void attribute(const char* name, const std::string& value) {
        check(xmlTextWriterWriteAttribute(w, x(name), x(value.c_str())));
    }
    void text(const std::string& value) { check(xmlTextWriterWriteString(w, x(value.c_str()))); }
    void element(const char* name, const std::string& value) {
        start(name);
        text(value);
        end();
    }
};

}  // namespace

std::string write_Xliff(const Catalogue& c) {
    Writer out;
    if (!out.ok) throw ExchangeError("out of memory writing XLIFF");
    xmlTextWriterSetIndent(out.w, 1);
    xmlTextWriterSetIndentString(out.w, x("  "));
    out.check(xmlTextWriterStartDocument(out.w, "1.0", "UTF-8", nullptr));
    out.start("xliff");
    out.attribute("version", "1.2");
    out.attribute("xmlns", kXliffNs);
    out.attribute("xmlns:qj", kOwnNs);
    out.start("file");
    out.attribute("original", c.origin.empty() ? std::string("language file") : c.origin);
    out.attribute("source-language", language_Tag(c.source_language));
    out.attribute("target-language", language_Tag(c.target_language));
    out.attribute("datatype", "plaintext");
    out.attribute("qj:source-language", c.source_language);
    out.attribute("qj:target-language", c.target_language);
    out.start("body");
    check_Carried(c, "XLIFF", not_Xml);
    for (const Entry& e : c.entries) {
        out.start("trans-unit");
        out.attribute("id", std::to_string(e.index));
        out.attribute("resname", e.parameter);
        // Approved is what tools count as translated; a text needing review is not.
        if (!e.target.empty()) out.attribute("approved", e.needs_review ? "no" : "yes");
        out.attribute("xml:space", "preserve");
        out.element("source", e.source);
        out.start("target");
        out.attribute("state", e.target.empty() ? "new"
                               : e.needs_review ? "needs-review-translation"
                                                : "translated");
        out.text(e.target);
        out.end();
        out.start("context-group");
        out.attribute("name", "po-reference");
        out.attribute("purpose", "location");
        out.start("context");
        out.attribute("context-type", "sourcefile");
        out.text(e.parameter);
        out.end();
        out.start("context");
        out.attribute("context-type", "linenumber");
        out.text(std::to_string(e.index));
        out.end();
        out.end();  // context-group
        out.end();  // trans-unit
    }
    out.check(xmlTextWriterEndDocument(out.w));
    out.check(xmlTextWriterFlush(out.w));
    if (!out.ok) throw ExchangeError("the XLIFF file could not be written");
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(out.buffer)),
                       static_cast<std::size_t>(xmlBufferLength(out.buffer)));
}

namespace {

struct ReaderFree {
    void operator()(xmlTextReaderPtr r) const { xmlFreeTextReader(r); }
};

std::string attribute_Of(xmlTextReaderPtr r, const char* name, const char* ns = nullptr) {
    xmlChar* v = ns ? xmlTextReaderGetAttributeNs(r, x(name), x(ns)) : xmlTextReaderGetAttribute(r, x(name));
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
}

std::string attribute_Of(xmlNodePtr node, const char* name) {
    xmlChar* v = xmlGetProp(node, x(name));
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
}

std::string text_Of(xmlNodePtr node) {
    xmlChar* v = xmlNodeGetContent(node);
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
}

bool is_Named(xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, x(name));
}

std::int32_t number_Of(const std::string& s) {
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && end == s.data() + s.size() && n > 0 ? n : 0;
}

// Whether a translation still asks for review: an explicit approval decides;
// without one, the state does (XLIFF's "needs-..." states and "new").
bool needs_Review(const std::string& approved, const std::string& state) {
    if (approved == "yes") return false;
    if (approved == "no") return true;
    return state.starts_with("needs-") || state == "new";
}

// The language part of <file> that units inherit.
struct FilePart {
    std::string language;  // our own attribute: the name as the language file writes it
    std::string tag;       // target-language
};

// One trans-unit, read from its own children only: its <source>, its
// <target> and its po-reference; an <alt-trans> is a proposal (from a memory
// or a machine) and none of the unit's own text.
Entry entry_Of(xmlNodePtr unit, const FilePart& part) {
    Entry e;
    e.language = part.language;
    e.language_tag = part.language.empty() ? part.tag : std::string();
    bool has_source = false, has_target = false;
    std::string approved = attribute_Of(unit, "approved"), state, reference;
    for (xmlNodePtr child = unit->children; child; child = child->next) {
        if (is_Named(child, "source") && !has_source) {
            e.source = text_Of(child);
            has_source = true;
        } else if (is_Named(child, "target") && !has_target) {
            e.target = text_Of(child);
            state = attribute_Of(child, "state");
            has_target = true;
        } else if (is_Named(child, "context-group") && reference.empty() &&
                   attribute_Of(child, "name") == "po-reference") {
            // A tool that split "PARAMETER:INDEX" at its first colon: joined again, split at the last.
            std::string file, line;
            for (xmlNodePtr c = child->children; c; c = c->next) {
                if (!is_Named(c, "context")) continue;
                const std::string kind = attribute_Of(c, "context-type");
                if (kind == "sourcefile") file = text_Of(c);
                if (kind == "linenumber") line = text_Of(c);
            }
            if (!line.empty()) reference = file + ":" + line;
        }
    }
    // The reference is read without the escapes of a PO file: XLIFF holds the name as it is.
    Entry by_reference;
    if (!reference.empty()) {
        const std::size_t colon = reference.rfind(':');
        by_reference.index = number_Of(reference.substr(colon + 1));
        by_reference.parameter = reference.substr(0, colon);
    }
    if (by_reference.index > 0) {
        e.index = by_reference.index;
        e.parameter = std::move(by_reference.parameter);
    } else {
        e.index = number_Of(attribute_Of(unit, "id"));
        e.parameter = attribute_Of(unit, "resname");
    }
    e.needs_review = !e.target.empty() && needs_Review(approved, state);
    return e;
}

// The PO header a tool carried into XLIFF (po2xliff): our language names,
// when the <file> has none of its own.
void take_Header(xmlNodePtr unit, Catalogue& out) {
    for (xmlNodePtr child = unit->children; child; child = child->next) {
        if (!is_Named(child, "source")) continue;
        const std::string header = text_Of(child);
        auto field = [&](std::string_view name) {
            for (std::size_t at = 0; at < header.size();) {
                std::size_t end = header.find('\n', at);
                if (end == std::string::npos) end = header.size();
                const std::string_view line = std::string_view(header).substr(at, end - at);
                if (line.starts_with(name) && line.substr(name.size()).starts_with(": "))
                    return std::string(line.substr(name.size() + 2));
                at = end + 1;
            }
            return std::string();
        };
        out.target_language = field("X-Target-Language");
        if (out.source_language.empty()) out.source_language = field("X-Source-Language");
        return;
    }
}

}  // namespace

Catalogue read_Xliff(std::string_view data, const std::string& name) {
    std::unique_ptr<xmlTextReader, ReaderFree> reader(
        xmlReaderForMemory(data.data(), static_cast<int>(data.size()), name.c_str(), nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!reader) throw ExchangeError(name + ": not an XML file");
    xmlTextReaderPtr r = reader.get();
    Catalogue out;
    bool first_file = true;
    FilePart part;
    int rc = xmlTextReaderRead(r);
    while (rc == 1) {
        const int type = xmlTextReaderNodeType(r);
        if (type == XML_READER_TYPE_DOCUMENT_TYPE)
            throw ExchangeError(name + ": a document type declaration is not accepted in an exchange file");
        const xmlChar* local = xmlTextReaderConstLocalName(r);
        const std::string element = local ? reinterpret_cast<const char*>(local) : "";
        if (type == XML_READER_TYPE_ELEMENT && element == "file") {
            // Each <file> has its own languages, and its units take them.
            part = {attribute_Of(r, "target-language", kOwnNs), attribute_Of(r, "target-language")};
            if (first_file) {
                out.origin = attribute_Of(r, "original");
                out.source_language = attribute_Of(r, "source-language", kOwnNs);
                out.target_language = part.language;
                first_file = false;
            }
        } else if (type == XML_READER_TYPE_END_ELEMENT && element == "file") {
            part = {};
        } else if (type == XML_READER_TYPE_ELEMENT && element == "trans-unit") {
            // The unit alone as a tree, to be read by its structure; then past it.
            xmlNodePtr unit = xmlTextReaderExpand(r);
            if (!unit) break;
            if (attribute_Of(unit, "restype") != "x-gettext-domain-header")
                out.entries.push_back(entry_Of(unit, part));
            else if (out.target_language.empty())
                take_Header(unit, out);
            rc = xmlTextReaderNext(r);
            continue;
        }
        rc = xmlTextReaderRead(r);
    }
    if (rc != 0) {
        const xmlError* err = xmlGetLastError();
        std::string where = name;
        if (err && err->line > 0) where += ":" + std::to_string(err->line);
        std::string what = err && err->message ? err->message : "not well-formed XML";
        while (!what.empty() && what.back() == '\n') what.pop_back();
        // The parser's own advice names a switch of its own; the reader of
        // the message needs to know what in the file is too large.
        if (what.find("XML_PARSE_HUGE") != std::string::npos)
            what = "a text or name in the file is larger than an exchange file may hold (10,000,000 bytes)";
        throw ExchangeError(where + ": " + what);
    }
    return out;
}

}  // namespace qj::exchange
