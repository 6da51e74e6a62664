// PO through gettext's own libgettextpo: it writes the file (quoting,
// wrapping, references) and reads files from any tool, reporting errors by
// file and line.
#include <gettext-po.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "FormatCodecs.h"
#include "qj/Ascii.h"
#include "qj_exchange/Formats.h"

namespace qj::exchange {

namespace {

// The library calls back with problems; a fatal one must not return, so it
// jumps back to the call that began the operation. Only plain data lives
// between that call and the jump.
struct Problems {
    std::string first_error;
    std::jmp_buf fatal;
    // The library names the file it opened; messages name the user's.
    std::string opened, shown;
};
thread_local Problems* t_problems = nullptr;

void note_Problem(int severity, po_message_t, const char* filename, size_t lineno, size_t, int,
                  const char* text) {
    Problems* p = t_problems;
    if (severity == PO_SEVERITY_WARNING || !p) return;
    if (p->first_error.empty()) {
        if (filename) {
            p->first_error = filename == p->opened ? p->shown : std::string(filename);
            if (lineno != static_cast<size_t>(-1)) p->first_error += ":" + std::to_string(lineno);
            p->first_error += ": ";
        }
        p->first_error += text ? text : "error";
        while (!p->first_error.empty() && p->first_error.back() == '\n') p->first_error.pop_back();
    }
    if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(p->fatal, 1);
}

void note_Problem2(int severity, po_message_t m1, const char* f1, size_t l1, size_t c1, int ml1,
                   const char* t1, po_message_t, const char*, size_t, size_t, int, const char*) {
    note_Problem(severity, m1, f1, l1, c1, ml1, t1);
}

const po_xerror_handler kHandler = {note_Problem, note_Problem2};

struct FileFree {
    void operator()(po_file_t f) const { po_file_free(f); }
};
using PoFile = std::unique_ptr<std::remove_pointer_t<po_file_t>, FileFree>;
struct IteratorFree {
    void operator()(po_message_iterator_t i) const { po_message_iterator_free(i); }
};
using PoIterator = std::unique_ptr<std::remove_pointer_t<po_message_iterator_t>, IteratorFree>;

// Kept apart from any object with a destructor, for the jump.
po_file_t guarded_Read(const char* path, Problems& problems) {
    t_problems = &problems;
    po_file_t file = nullptr;
    if (setjmp(problems.fatal) == 0) file = po_file_read(path, &kHandler);
    t_problems = nullptr;
    return file;
}

bool guarded_Write(po_file_t file, const char* path, Problems& problems) {
    t_problems = &problems;
    bool written = false;
    if (setjmp(problems.fatal) == 0) written = po_file_write(file, path, &kHandler) != nullptr;
    t_problems = nullptr;
    return written && problems.first_error.empty();
}

std::string header_Of(const Catalogue& c) {
    return "Project-Id-Version: " + c.origin +
           "\n"
           "MIME-Version: 1.0\n"
           "Content-Type: text/plain; charset=UTF-8\n"
           "Content-Transfer-Encoding: 8bit\n"
           "Language: " +
           language_Tag(c.target_language) + "\nX-Source-Language: " + c.source_language +
           "\nX-Target-Language: " + c.target_language + "\n";
}

// A header field's value, empty when absent.
std::string header_Field(const char* header, const char* field) {
    if (!header) return {};
    char* value = po_header_field(header, field);
    std::string out = value ? value : "";
    std::free(value);
    return out;
}

// libgettextpo reads and writes named files only: a file in memory, named
// by its descriptor, that nothing outside the process sees or is left behind.
struct MemoryFile {
    int fd = -1;
    std::string path;
    MemoryFile() {
        fd = ::memfd_create("qj-exchange", MFD_CLOEXEC);
        if (fd < 0) throw ExchangeError(std::string("cannot make a file in memory: ") + std::strerror(errno));
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    ~MemoryFile() { ::close(fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    void fill(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                throw ExchangeError(std::string("cannot fill a file in memory: ") + std::strerror(errno));
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    std::string contents() const {
        std::string out;
        char buffer[1 << 16];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0)
                throw ExchangeError(std::string("cannot read a file in memory: ") + std::strerror(errno));
            if (n == 0) return out;
            out.append(buffer, static_cast<std::size_t>(n));
            at += n;
        }
    }
};

// gettext reads an escaped NUL ("\0", "\x00") in a string and cuts the
// text there without a word; so does a NUL byte. The line of the first, or 0.
std::size_t line_OfNul(std::string_view bytes) {
    std::size_t line = 1;
    for (std::size_t start = 0; start < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view text = bytes.substr(start, end - start);
        start = end + 1;
        if (text.find('\0') != std::string_view::npos) return line;
        // Only the strings of entries are read as strings: comments keep their backslashes.
        const std::size_t lead = text.find_first_not_of(" \t");
        if (lead == std::string_view::npos || (text[lead] != '"' && text.substr(lead, 3) != "msg")) continue;
        for (std::size_t i = text.find('"', lead); i != std::string_view::npos && i + 1 < text.size(); ++i) {
            if (text[i] != '\\') continue;
            const char kind = text[++i];
            unsigned value = 1;
            if (kind >= '0' && kind <= '7') {
                value = 0;
                for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7';
                     ++digits, ++i)
                    value = value * 8 + static_cast<unsigned>(text[i] - '0');
                --i;
            } else if (kind == 'x') {
                value = 0;
                bool any = false;
                while (i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
                    const char h = text[++i];
                    value = (value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h))
                                                                    ? h - '0'
                                                                    : (h | 0x20) - 'a' + 10)) &
                            0xFF;
                    any = true;
                }
                if (!any) value = 1;
            }
            if (value == 0) return line;
        }
    }
    return 0;
}

}  // namespace

std::string write_Po(const Catalogue& catalogue) {
    check_Carried(catalogue, "PO", not_Unicode);
    PoFile file(po_file_create());
    {
        PoIterator it(po_message_iterator(file.get(), nullptr));
        po_message_t header = po_message_create();
        po_message_set_msgid(header, "");
        po_message_set_msgstr(header, header_Of(catalogue).c_str());
        po_message_insert(it.get(), header);
        for (const Entry& e : catalogue.entries) {
            po_message_t m = po_message_create();
            po_message_set_msgctxt(m, context_Of(e).c_str());
            po_message_set_msgid(m, e.source.c_str());
            po_message_set_msgstr(m, e.target.c_str());
            po_message_add_filepos(m, escape_Reference(e.parameter).c_str(), static_cast<size_t>(e.index));
            if (e.needs_review && !e.target.empty()) po_message_set_fuzzy(m, 1);
            po_message_insert(it.get(), m);
        }
    }
    MemoryFile out;
    Problems problems;
    problems.opened = out.path;
    problems.shown = "the PO file";
    if (!guarded_Write(file.get(), out.path.c_str(), problems))
        throw ExchangeError("the PO file could not be written: " + problems.first_error);
    return out.contents();
}

Catalogue read_Po(std::string_view bytes, const std::string& name) {
    if (const std::size_t line = line_OfNul(bytes))
        throw ExchangeError(name + ":" + std::to_string(line) +
                            ": a text holds the character NUL, which would cut it short");
    MemoryFile in;
    in.fill(bytes);
    Problems problems;
    problems.opened = in.path;
    problems.shown = name;
    PoFile file(guarded_Read(in.path.c_str(), problems));
    if (!file || !problems.first_error.empty())
        throw ExchangeError(problems.first_error.empty() ? name + ": not a PO file" : problems.first_error);
    // A copy the caller frees, whatever its const says.
    const std::unique_ptr<char, decltype(&std::free)> header_copy(
        const_cast<char*>(po_file_domain_header(file.get(), nullptr)), &std::free);
    const char* header = header_copy.get();
    const std::string type = header_Field(header, "Content-Type");
    const std::size_t charset = type.find("charset=");
    if (charset != std::string::npos) {
        const std::string encoding = type.substr(charset + 8);
        // "utf8" is how some editors spell UTF-8 in the header.
        if (!qj::equals_NoCase(encoding, "UTF-8") && !qj::equals_NoCase(encoding, "UTF8") &&
            !qj::equals_NoCase(encoding, "ASCII") && !qj::equals_NoCase(encoding, "CHARSET"))
            throw ExchangeError(name + ": the texts are in " + encoding +
                                ", not UTF-8 (convert the file with msgconv)");
    }
    Catalogue out;
    out.source_language = header_Field(header, "X-Source-Language");
    out.target_language = header_Field(header, "X-Target-Language");
    out.origin = header_Field(header, "Project-Id-Version");
    // A file of another tool names its language by tag only.
    const std::string tag = out.target_language.empty() ? header_Field(header, "Language") : std::string();
    PoIterator it(po_message_iterator(file.get(), nullptr));
    while (po_message_t m = po_next_message(it.get())) {
        const char* context = po_message_msgctxt(m);
        const char* id = po_message_msgid(m);
        if (po_message_is_obsolete(m) || (!context && id && !*id)) continue;  // old entries, the header
        Entry e;
        e.language_tag = tag;
        if (!context || !read_Context(context, e)) {
            // Not ours, or a tool dropped the context: the reference still
            // says "PARAMETER:INDEX", or (made from our XLIFF, whose unit ids
            // are the index numbers) the index alone.
            for (int i = 0; po_filepos_t pos = po_message_filepos(m, i); ++i) {
                const size_t line = po_filepos_start_line(pos);
                const std::string file = po_filepos_file(pos);
                if (line == static_cast<size_t>(-1) ? read_Index(file, e)
                                                    : read_Reference(file + ":" + std::to_string(line), e))
                    break;
            }
        }
        e.source = id ? id : "";
        const char* str = po_message_msgstr(m);
        e.target = str ? str : "";
        e.needs_review = po_message_is_fuzzy(m) != 0;
        if (po_message_msgid_plural(m))
            e.refused =
                "a plural entry (msgid_plural): a language file holds one text per index, not its forms";
        out.entries.push_back(std::move(e));
    }
    return out;
}

}  // namespace qj::exchange

// libgettextpo keeps a copy of each entry's context that it never frees;
// the leak checker of a sanitizer build is told so, and nothing else, and
// keeps quiet about it (a command's output stays its own).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgettextpo\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
