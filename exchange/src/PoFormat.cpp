// PO through gettext's own libgettextpo: it writes the file (quoting,
// wrapping, references) and reads files from any tool, reporting errors by
// file and line.
#include <gettext-po.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <string>

#include "FormatCodecs.h"
#include "qj/Ascii.h"
#include "qj/FileIO.h"
#include "qj_exchange/Formats.h"

namespace qj::exchange {

namespace {

// The library calls back with problems; a fatal one must not return, so it
// jumps back to the call that began the operation. Only plain data lives
// between that call and the jump.
struct Problems {
    std::string first_error;
    std::jmp_buf fatal;
};
thread_local Problems* t_problems = nullptr;

void note_Problem(int severity, po_message_t, const char* filename, size_t lineno, size_t, int,
                  const char* text) {
    Problems* p = t_problems;
    if (severity == PO_SEVERITY_WARNING || !p) return;
    if (p->first_error.empty()) {
        if (filename) {
            p->first_error = filename;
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

// libgettextpo writes to a named file only: a private temporary, read back.
struct TempFile {
    std::string path;
    TempFile() {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/qj-exchange-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            throw ExchangeError("cannot create a temporary file in " + pattern.substr(0, pattern.rfind('/')));
        ::close(fd);
        path = pattern;
    }
    ~TempFile() { ::unlink(path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
};

}  // namespace

std::string write_Po(const Catalogue& catalogue) {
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
            po_message_add_filepos(m, e.parameter.c_str(), static_cast<size_t>(e.index));
            if (e.needs_review && !e.target.empty()) po_message_set_fuzzy(m, 1);
            po_message_insert(it.get(), m);
        }
    }
    TempFile temp;
    Problems problems;
    if (!guarded_Write(file.get(), temp.path.c_str(), problems))
        throw ExchangeError("the PO file could not be written: " + problems.first_error);
    auto bytes = qj::read_File(temp.path);
    if (!bytes) throw ExchangeError(bytes.error().describe());
    return std::move(bytes).value();
}

Catalogue read_Po(const std::string& path) {
    if (const qj::Status readable = qj::check_Readable(path); !readable)
        throw ExchangeError(readable.error().describe());
    Problems problems;
    PoFile file(guarded_Read(path.c_str(), problems));
    if (!file || !problems.first_error.empty())
        throw ExchangeError(problems.first_error.empty() ? path + ": not a PO file" : problems.first_error);
    // A copy the caller frees, whatever its const says.
    const std::unique_ptr<char, decltype(&std::free)> header_copy(
        const_cast<char*>(po_file_domain_header(file.get(), nullptr)), &std::free);
    const char* header = header_copy.get();
    const std::string type = header_Field(header, "Content-Type");
    const std::size_t charset = type.find("charset=");
    if (charset != std::string::npos) {
        const std::string name = type.substr(charset + 8);
        // "utf8" is how some editors spell UTF-8 in the header.
        if (!qj::equals_NoCase(name, "UTF-8") && !qj::equals_NoCase(name, "UTF8") && !qj::equals_NoCase(name, "ASCII") &&
            !qj::equals_NoCase(name, "CHARSET"))
            throw ExchangeError(path + ": the texts are in " + name +
                                ", not UTF-8 (convert the file with msgconv)");
    }
    Catalogue out;
    out.source_language = header_Field(header, "X-Source-Language");
    out.target_language = header_Field(header, "X-Target-Language");
    out.origin = header_Field(header, "Project-Id-Version");
    PoIterator it(po_message_iterator(file.get(), nullptr));
    while (po_message_t m = po_next_message(it.get())) {
        const char* context = po_message_msgctxt(m);
        const char* id = po_message_msgid(m);
        if (po_message_is_obsolete(m) || (!context && id && !*id)) continue;  // old entries, the header
        Entry e;
        if (!context || !read_Context(context, e)) {
            // Not ours, or a tool dropped the context: the reference still says "PARAMETER:INDEX".
            if (po_filepos_t pos = po_message_filepos(m, 0)) {
                e.parameter = po_filepos_file(pos);
                const size_t line = po_filepos_start_line(pos);
                if (line != static_cast<size_t>(-1) && line <= 0x7FFFFFFF)
                    e.index = static_cast<std::int32_t>(line);
            }
        }
        e.source = id ? id : "";
        const char* str = po_message_msgstr(m);
        e.target = str ? str : "";
        e.needs_review = po_message_is_fuzzy(m) != 0;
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
