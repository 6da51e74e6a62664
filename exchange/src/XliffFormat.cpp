// XLIFF 1.2 through libxml2: its writer escapes, its reader parses. A file
// with a document type declaration is refused before any entity could be
// expanded, and nothing is fetched from the network.
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include <charconv>
#include <memory>
#include <string>

#include "FormatCodecs.h"
#include "QJ_Language/Codepage.h"
#include "qj/FileIO.h"
#include "qj_exchange/Formats.h"

namespace qj::exchange {

namespace {

constexpr const char* kXliffNs = "urn:oasis:names:tc:xliff:document:1.2";
// Our own attributes: the language names exactly as the language file writes them.
constexpr const char* kOwnNs = "urn:qj:language-file";
// The largest exchange file read: far beyond any application's texts.
constexpr std::uint64_t kMaxXliffBytes = std::uint64_t{1} << 30;

const xmlChar* x(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// XML 1.0 cannot hold most control characters, not even escaped.
void check_Writable(const Entry& e, const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = QJ_Language::next_Character(text, i);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
            throw ExchangeError("index " + std::to_string(e.index) + " (" + e.parameter +
                                "): the character " + hex + " cannot be written in XLIFF");
        }
    }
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
    for (const Entry& e : c.entries) {
        check_Writable(e, e.source);
        check_Writable(e, e.target);
        out.start("trans-unit");
        out.attribute("id", std::to_string(e.index));
        out.attribute("resname", e.parameter);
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

std::string text_Of(xmlTextReaderPtr r) {
    if (xmlTextReaderIsEmptyElement(r)) return {};
    xmlChar* v = xmlTextReaderReadString(r);
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
}

std::int32_t number_Of(const std::string& s) {
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && end == s.data() + s.size() && n > 0 ? n : 0;
}

// One trans-unit as read, before it is known which identification it carries.
struct Unit {
    Entry entry;
    std::string id, resname, ref_file, ref_line, context_type;
    bool header = false;
    bool in_reference = false;
};

Entry entry_Of(Unit& u) {
    Entry e = std::move(u.entry);
    if (!u.ref_line.empty()) {  // a po-reference: "PARAMETER:INDEX" as the PO file had it
        e.index = number_Of(u.ref_line);
        e.parameter = u.ref_file;
    } else {
        e.index = number_Of(u.id);
        e.parameter = u.resname;
    }
    return e;
}

}  // namespace

Catalogue read_Xliff(const std::string& path) {
    auto bytes = qj::read_File(path, kMaxXliffBytes);
    if (!bytes) throw ExchangeError(bytes.error().describe());
    const std::string& data = bytes.value();
    std::unique_ptr<xmlTextReader, ReaderFree> reader(
        xmlReaderForMemory(data.data(), static_cast<int>(data.size()), path.c_str(), nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!reader) throw ExchangeError(path + ": not an XML file");
    xmlTextReaderPtr r = reader.get();
    Catalogue out;
    Unit unit;
    bool in_unit = false;
    int rc;
    while ((rc = xmlTextReaderRead(r)) == 1) {
        const int type = xmlTextReaderNodeType(r);
        if (type == XML_READER_TYPE_DOCUMENT_TYPE)
            throw ExchangeError(path + ": a document type declaration is not accepted in an exchange file");
        const xmlChar* local = xmlTextReaderConstLocalName(r);
        const std::string name = local ? reinterpret_cast<const char*>(local) : "";
        if (type == XML_READER_TYPE_ELEMENT) {
            if (name == "file") {
                out.origin = attribute_Of(r, "original");
                out.source_language = attribute_Of(r, "source-language", kOwnNs);
                out.target_language = attribute_Of(r, "target-language", kOwnNs);
            } else if (name == "trans-unit") {
                unit = Unit{};
                in_unit = !xmlTextReaderIsEmptyElement(r);
                unit.id = attribute_Of(r, "id");
                unit.resname = attribute_Of(r, "resname");
                unit.header = attribute_Of(r, "restype") == "x-gettext-domain-header";
            } else if (in_unit && name == "source") {
                unit.entry.source = text_Of(r);
            } else if (in_unit && name == "target") {
                const std::string state = attribute_Of(r, "state");
                unit.entry.needs_review = state.starts_with("needs-review");
                unit.entry.target = text_Of(r);
            } else if (in_unit && name == "context-group") {
                unit.in_reference = attribute_Of(r, "name") == "po-reference";
            } else if (in_unit && unit.in_reference && name == "context") {
                const std::string kind = attribute_Of(r, "context-type");
                if (kind == "sourcefile") unit.ref_file = text_Of(r);
                if (kind == "linenumber") unit.ref_line = text_Of(r);
            }
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            if (name == "context-group") unit.in_reference = false;
            if (name == "trans-unit" && in_unit) {
                in_unit = false;
                if (!unit.header) out.entries.push_back(entry_Of(unit));
            }
        }
    }
    if (rc < 0) {
        const xmlError* err = xmlGetLastError();
        std::string where = path;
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
