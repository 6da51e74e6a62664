// A processing run done in the host gives the files `qjlang process` gives
// on the same project with the same options: the add-in's window object
// works on the host's environment, the host marks the project and File >
// Save writes it.
#include <QJ_Language/LanguageFile.h>

#include <cstdlib>

#include "HostTestSupport.h"

using namespace host_test;

namespace {

// Every regular file below `root`, by its path relative to it.
std::map<std::string, std::string> files_Below(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            out[e.path().lexically_relative(root).string()] = read_Text(e.path().string());
    return out;
}

QJ_Language::ConfigurationFile read_Lan(const std::string& path) {
    auto db = QJ_Language::read_LanguageFile(path);
    if (!db) {
        ADD_FAILURE() << db.error().describe();
        return {};
    }
    return std::move(db).value();
}

}  // namespace

TEST_F(HostTest, ProcessingInTheHostWritesWhatQjlangWrites) {
    const std::string config = tmp.file("config.ini");
    // Both runs work in the same folder, so the paths stored agree.
    const std::string vbp = copy_Example("Project");
    const std::string cmd = "'" + std::string(QJLANG_EXE) + "' process '" + vbp + "' --yes --config '" +
                            config + "' >'" + tmp.file("qjlang.out") + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << read_Text(tmp.file("qjlang.out"));
    fs::rename(tmp.path / "Project", tmp.path / "ByQjlang");
    copy_Example("Project");

    auto w = make_Window();
    ASSERT_TRUE(w->open_Project(vbp));
    engine_test::ScriptedPort addin_port;  // answers every question with Yes
    QJ_Language_AddIn::frmAddIn form(addin_port, config);
    form.set_VBInstance(&w->model().environment());
    form.Form_Load();
    form.cmdProcessProject();
    ASSERT_TRUE(form.last_Run().ran);
    ASSERT_TRUE(form.last_Run().language_file_saved);
    ASSERT_GT(form.last_Run().literals_replaced, 0);

    w->sync_State(false);
    EXPECT_EQ(w->windowTitle(), "Invoice.vbp* - qjvbhost");
    // The declarations module the run added is in the tree.
    EXPECT_NE(w->findChild<QObject*>("Tree_Project"), nullptr);
    action(*w, "action_Save")->trigger();
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(w->windowTitle(), "Invoice.vbp - qjvbhost");

    const auto by_qjlang = files_Below(tmp.path / "ByQjlang");
    const auto by_host = files_Below(tmp.path / "Project");
    ASSERT_EQ(by_host.size(), by_qjlang.size());
    for (const auto& [name, bytes] : by_qjlang) {
        SCOPED_TRACE(name);
        ASSERT_EQ(by_host.count(name), 1u);
        if (fs::path(name).extension() == ".lan") {
            // The same record; only the save's time stamp differs.
            QJ_Language::ConfigurationFile a = read_Lan((tmp.path / "ByQjlang" / name).string());
            QJ_Language::ConfigurationFile b = read_Lan((tmp.path / "Project" / name).string());
            b.UpdateDate = a.UpdateDate;
            EXPECT_EQ(a.LanguageFileName, (tmp.path / "ByQjlang" / name).string());
            b.LanguageFileName = a.LanguageFileName;
            EXPECT_TRUE(a == b);
            EXPECT_FALSE(a.Translations.empty());
        } else {
            EXPECT_EQ(by_host.at(name), bytes);
        }
    }
    EXPECT_EQ(by_host.count("QJ_Language_shared.bas"), 1u);
}

TEST_F(HostTest, QjlangUsesTheConfigOfTheAddInLibraryBesideIt) {
    // An installed layout: bin/qjlang, and lib/ with the add-in library or without it.
    for (const bool with_library : {true, false}) {
        SCOPED_TRACE(with_library);
        const fs::path root = tmp.path / (with_library ? "with" : "without");
        fs::create_directories(root / "bin");
        fs::create_directories(root / "lib");
        fs::copy_file(QJLANG_EXE, root / "bin" / "qjlang");
        if (with_library) fs::copy_file(library, root / "lib" / fs::path(library).filename());
        const std::string cmd = "'" + (root / "bin" / "qjlang").string() +
                                "' keywords add --instr zzshared >'" + tmp.file("out.txt") + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << read_Text(tmp.file("out.txt"));
        const fs::path config = root / (with_library ? "lib" : "bin") / "config.ini";
        EXPECT_NE(read_Text(config.string()).find("zzshared"), std::string::npos);
        EXPECT_EQ(fs::exists(root / (with_library ? "bin" : "lib") / "config.ini"), false);
    }
}
