// The operations of admin_client.cpp done with the library itself on the
// build machine, so that scripts/test-com.sh can compare the bytes the COM
// server saved with the bytes the library writes for the same database.
//   admin_reference NAME SAVED OUT
// NAME is the LanguageFileName the client used (it is stored in the file);
// SAVED is the client's file, whose date stamp is taken over; OUT is written.
#include <cstdio>
#include <fstream>
#include <string>

#include "QJ_Language/Admin.h"
#include "QJ_Language/LanguageFile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: admin_reference NAME SAVED OUT\n");
        return 2;
    }
    const auto read = QJ_Language::read_LanguageFile(argv[2]);
    if (!read) {
        std::fprintf(stderr, "admin_reference: %s\n", read.error().describe().c_str());
        return 1;
    }
    const QJ_Language::ConfigurationFile& saved = read.value();

    // Keep in step with build_Database in admin_client.cpp.
    QJ_Language::Admin admin;
    QJ_Language::ConfigurationFile db;
    db.LanguageFileName = argv[1];
    db = admin.append_Info("Project1", "Form1", "", "Caption", "Hello", "English", std::move(db));
    db = admin.append_Info("Project1", "Form1", "Command1", "Caption", "OK", "English", std::move(db));
    admin.set_Language("Deutsch", db);
    db = admin.append_Info("Project1", "Form1", "", "Caption", "Hallo", "Deutsch", std::move(db));
    const std::string slot = std::to_string(admin.get_FirstAvailableIniIndex(db));
    db = admin.append_Slot(slot, "Literal \"text\"", "English", std::move(db));
    db = admin.append_Slot(slot, "W\xc3\xb6rtlich", "Deutsch", std::move(db));
    db = admin.update_Slot("1", "Hallo Welt", "Deutsch", std::move(db));
    db = admin.delete_Index(2, std::move(db));

    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    const QJ_Language::Status written = QJ_Language::save_LanguageFile(db, saved.UpdateDate, out);
    if (!written || !out.flush()) {
        std::fprintf(stderr, "admin_reference: %s\n",
                     written ? "cannot write" : written.error().describe().c_str());
        return 1;
    }
    return 0;
}
