// Each language's texts in its own code page: the rule that picks it, a file
// of four languages in four code pages, and the refusal of a text its code
// page cannot hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "QJ_Language/Admin.h"
#include "QJ_Language/CodepagesFile.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/LanguageFile.h"
#include "QJ_Language/LanguageFileJson.h"
#include "QJ_Language/Main.h"
#include "lan/FileCodepages.h"
#include "lan/LanFormat.h"
#include "qj/Process.h"

using namespace QJ_Language;

namespace {

const Codepage& page(const char* name) {
    return *Codepage::get(name);
}

Translations text(const char* language, std::int32_t id, const char* name, const char* value) {
    return {{0, language, False}, {id, name, False}, False, value};
}

ConfigurationFile four_Languages() {
    ConfigurationFile db;
    db.LanguageFileName = "app.lan";
    db.version = "1.0";
    db.indexes = {{1, "Caption", False}, {2, "Msg", False}};
    db.Languages = {{1, "English", False}, {2, "Russian", False}, {3, "Greek", False}, {4, "日本語", False}};
    db.Translations = {
        text("English", 1, "Caption", "Settings"),
        text("Russian", 1, "Caption", "Настройки"),
        text("Greek", 1, "Caption", "Ρυθμίσεις"),
        text("日本語", 1, "Caption", "表示ソ|ポ"),
        text("English", 2, "Msg", "Invoice not saved"),
        text("Russian", 2, "Msg", "Счёт не сохранён"),
        text("Greek", 2, "Msg", "Δεν αποθηκεύτηκε"),
        text("日本語", 2, "Msg", "請求書は保存されていません"),
    };
    return db;
}

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(LanguageCodepages, OneRuleForEveryLanguage) {
    CodepageChoice choice(page("windows-1252"));
    for (const char* assignment : {"Klingon = cp1251", "Greek=1252"}) {
        const QJ_Language::Status added = add_LanguageCodepage(assignment, choice);
        ASSERT_TRUE(added) << added.error().describe();
    }
    struct Case {
        const char* language;
        const char* page;
    };
    const Case cases[] = {
        {"Russian", "windows-1251"},
        {"  русский ", "windows-1251"},
        {"Russian (Ukraine)", "windows-1251"},
        {"Japanese", "windows-932"},
        {"日本語", "windows-932"},
        {"Chinese (Simplified)", "windows-936"},
        {"Chinese (Traditional)", "windows-950"},
        {"Korean", "windows-949"},
        {"Polish", "windows-1250"},
        {"Turkish", "windows-1254"},
        {"Hebrew", "windows-1255"},
        {"Arabic", "windows-1256"},
        {"Lithuanian", "windows-1257"},
        {"Vietnamese", "windows-1258"},
        {"Thai", "windows-874"},
        {"German", "windows-1252"},   // not in the table: the file's default
        {"klingon", "windows-1251"},  // the user's choice
        {"GREEK", "windows-1252"},    // the user's choice wins over the table
    };
    for (const Case& c : cases) EXPECT_EQ(language_Codepage(c.language, choice).name(), c.page) << c.language;

    // The same table gives the tags exchange formats write.
    const std::pair<const char*, const char*> tags[] = {{"Russian (Ukraine)", "ru"},
                                                        {"Deutsch", "de"},
                                                        {"中文(简体)", "zh-Hans"},
                                                        {"Chinese", "zh"},
                                                        {"Klingon", ""}};
    for (const auto& [language, tag] : tags) EXPECT_EQ(language_Tag(language), tag) << language;

    // Every name of the table can be stored in its own code page, and is
    // recognised from those bytes whatever the file's default.
    for (const auto& [name, own] : lan::table_Entries()) {
        std::string bytes, missing;
        EXPECT_TRUE(own->encode_Checked(name, bytes, missing)) << name << ": " << missing;
        for (const char* fallback : {"windows-1252", "windows-1251", "windows-932"}) {
            const lan::StoredLanguage found = lan::identify_Language(bytes, page(fallback));
            EXPECT_EQ(found.name, name);
            EXPECT_EQ(found.page, own) << name;
        }
    }

    const std::size_t chosen = choice.languages.size();
    for (const char* bad : {"Klingon", "=1251", "Klingon=no-such-page"}) {
        const QJ_Language::Status added = add_LanguageCodepage(bad, choice);
        ASSERT_FALSE(added) << bad;
        EXPECT_EQ(added.error().category, QJ_Language::Category::Usage) << bad;
        EXPECT_FALSE(added.error().message.empty());
    }
    EXPECT_EQ(choice.languages.size(), chosen);
}

// English (1252), Russian (1251), Greek (1253) and Japanese (932, with trail
// bytes 0x5C and 0x7C) in one file: each stored in its own code page, read
// back as written and written again byte for byte.
TEST(LanguageCodepages, FourLanguagesInFourCodePages) {
    const CodepageChoice choice(page("windows-1252"));
    const ConfigurationFile db = four_Languages();
    auto bytes = lan::encode(db, choice);
    ASSERT_TRUE(bytes.ok()) << bytes.error().describe();
    for (const auto& t : db.Translations) {
        const std::string stored = language_Codepage(t.Language.Name, choice).encode(t.value);
        EXPECT_NE(bytes.value().find(stored), std::string::npos) << t.value;
    }
    EXPECT_NE(bytes.value().find("\x95\x5C\x8E\xA6\x83\x5C|\x83\x7C"), std::string::npos);
    // "日本語" is stored in 932 too, and recognised by it when read.
    auto back = lan::decode(bytes.value(), choice);
    ASSERT_TRUE(back.ok()) << back.error().describe();
    EXPECT_EQ(back.value().Languages, db.Languages);
    EXPECT_EQ(back.value().Translations, db.Translations);
    auto again = lan::encode(back.value(), choice);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value(), bytes.value());
}

// Bytes that are no character in their double-byte page (lead bytes of 932
// without their trail) come through the JSON form as escapes of their
// stand-ins, which every JSON reader takes: the record, written again, gives
// the same file bytes. A JSON text holding the characters that carry them
// through the JSON library is refused, not turned into bytes.
TEST(LanguageCodepages, BytesThatAreNoCharacterSurviveTheJsonForm) {
    const CodepageChoice choice(page("windows-1252"));
    ConfigurationFile db = four_Languages();
    db.Translations[3].value = page("windows-932").decode("\x81 \x95\x5C\x82");
    auto bytes = lan::encode(db, choice);
    ASSERT_TRUE(bytes.ok()) << bytes.error().describe();
    EXPECT_NE(bytes.value().find("\x81 \x95\x5C\x82"), std::string::npos);

    std::ostringstream json;
    write_RecordJson(db, json);
    EXPECT_NE(json.str().find(R"("value":"\udc81 表\udc82")"), std::string::npos) << json.str();
    EXPECT_EQ(json.str().find('\xED'), std::string::npos);  // valid UTF-8 throughout
    auto back = read_RecordJson(json.str());
    ASSERT_TRUE(back.ok()) << back.error().describe();
    EXPECT_EQ(back.value().Translations, db.Translations);
    auto again = lan::encode(back.value(), choice);
    ASSERT_TRUE(again.ok()) << again.error().describe();
    EXPECT_EQ(again.value(), bytes.value());

    // A pair's low half stays a pair; U+10FC80 itself, escaped or not, is refused.
    std::string text = json.str();
    text.replace(text.find(R"(\udc81)"), 6, R"(\ud83d\ude00)");
    auto pair = read_RecordJson(text);
    ASSERT_TRUE(pair.ok()) << pair.error().describe();
    EXPECT_EQ(pair.value().Translations[3].value.substr(0, 4), "\xF0\x9F\x98\x80");
    for (const char* carrier : {R"(\udbff\udc81)", "\xF4\x8F\xB2\x81"}) {
        std::string bad = json.str();
        bad.replace(bad.find(R"(\udc81)"), 6, carrier);
        EXPECT_FALSE(read_RecordJson(bad).ok()) << carrier;
    }
}

// What a detector is given for each language: its texts beyond ASCII as
// stored, in that language's own code page, up to the limit asked.
TEST(LanguageCodepages, TextBytesOfEachLanguageForDetection) {
    const CodepageChoice choice(page("windows-1252"));
    // A folder of its own: two suites run at once never share it.
    const std::filesystem::path dir = qj::make_TempFolder("qj-text-bytes");
    ASSERT_FALSE(dir.empty());
    const std::string path = (dir / "four.lan").string();
    auto bytes = lan::encode(four_Languages(), choice);
    ASSERT_TRUE(bytes.ok());
    std::ofstream(path, std::ios::binary) << bytes.value();

    auto all = read_LanguageTextBytes(path);
    ASSERT_TRUE(all.ok()) << all.error().describe();
    ASSERT_EQ(all.value().size(), 4u);
    EXPECT_EQ(all.value()[0].Name, "English");
    EXPECT_EQ(all.value()[0].texts, 0u);  // ASCII only: nothing to tell
    EXPECT_EQ(all.value()[1].Name, "Russian");
    EXPECT_EQ(all.value()[1].page, &page("windows-1251"));
    EXPECT_EQ(all.value()[1].bytes, page("windows-1251").encode("Настройки\nСчёт не сохранён\n"));
    EXPECT_EQ(all.value()[3].Name, "日本語");
    EXPECT_EQ(all.value()[3].texts, 2u);

    auto limited = read_LanguageTextBytes(path, {}, 1);
    ASSERT_TRUE(limited.ok());
    EXPECT_EQ(limited.value()[1].texts, 1u);  // the limit is reached after the first text

    EXPECT_FALSE(read_LanguageTextBytes((dir / "missing.lan").string()).ok());
    std::filesystem::remove_all(dir);
}

// The file's own name is no text of the application (a load replaces it
// with the path opened): a folder in another script never stops a save.
TEST(LanguageCodepages, AFileNameTheCodePageCannotSpellIsNoReasonToRefuse) {
    const CodepageChoice choice(page("windows-1252"));
    ConfigurationFile db = four_Languages();
    db.LanguageFileName = "C:\\Проекты\\日本\\app.lan";
    auto bytes = lan::encode(db, choice);
    ASSERT_TRUE(bytes.ok()) << bytes.error().describe();
    EXPECT_NE(bytes.value().find("C:\\???????\\??\\app.lan"), std::string::npos);
}

// A file whose languages share the default code page is written as before:
// every text in that one page.
TEST(LanguageCodepages, OneCodePageFileIsUnchanged) {
    ConfigurationFile db;
    db.Languages = {{1, "English", False}, {2, "Deutsch", False}};
    db.Translations = {text("English", 1, "Caption", "Size"), text("Deutsch", 1, "Caption", "Größe €")};
    auto bytes = lan::encode(db, page("windows-1252"));
    ASSERT_TRUE(bytes.ok());
    EXPECT_NE(bytes.value().find("Gr\xF6\xDF"
                                 "e \x80"),
              std::string::npos);
}

// A character the language's code page lacks: the save names every such
// text (language, index, parameter, characters) and writes nothing; the
// file on disk stays as it was.
TEST(LanguageCodepages, SaveRefusesTextsItWouldDamage) {
    ConfigurationFile db = four_Languages();
    db.Languages.push_back({5, "German", False});
    db.Languages.push_back({6, "Klingon ✓", False});
    db.Translations.push_back(text("German", 2, "Msg", "Rechnung — Счёт"));
    db.Translations.push_back(text("Greek", 1, "Caption", "Ρυθμίσεις ✓"));
    const CodepageChoice choice(page("windows-1252"));

    const auto found = unstorable_Texts(db, choice);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].parameter, "Languages(5).Name");  // not in the table: the default page
    EXPECT_EQ(found[1].language, "German");
    EXPECT_EQ(found[1].index, 2);
    EXPECT_EQ(found[1].parameter, "Msg");
    EXPECT_EQ(found[1].characters, "Счёт");
    EXPECT_EQ(found[1].codepage, "windows-1252");
    EXPECT_EQ(found[2].characters, "✓");
    EXPECT_EQ(found[2].codepage, "windows-1253");

    const auto dir = std::filesystem::temp_directory_path() / "qj_language_codepages_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "app.lan";
    { std::ofstream(path, std::ios::binary) << "previous contents"; }
    const auto refused = write_LanguageFile(path.string(), db, choice);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().category, QJ_Language::Category::Unstorable);
    const std::string error = refused.error().describe();
    EXPECT_NE(error.find("3 texts have characters"), std::string::npos) << error;
    EXPECT_NE(error.find("German, index 2 (Msg): \"Счёт\" not in windows-1252"), std::string::npos) << error;
    EXPECT_EQ(slurp(path), "previous contents");

    CodepageChoice lossy = choice;
    lossy.lossy = true;
    const auto written = write_LanguageFile(path.string(), db, lossy);
    EXPECT_TRUE(written) << (written ? "" : written.error().describe());
    EXPECT_NE(slurp(path).find("Rechnung \x97 ????"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// The code pages are an argument of each read and write, not a setting of the
// process: two objects in one process read one file each in their own pages,
// and a read with validation asked for validates.
TEST(LanguageCodepages, EachReaderHasItsOwnCodepages) {
    ConfigurationFile db = four_Languages();
    db.Languages.push_back({5, "Custom", False});
    db.Translations.push_back(text("Custom", 1, "Caption", "Счёт"));
    db.Translations.push_back(text("Custom", 1, "Caption", "a duplicate validation drops"));
    CodepageChoice cyrillic(page("windows-1252"));
    cyrillic.languages = {{"custom", &page("windows-1251")}};
    const CodepageChoice western(page("windows-1252"));
    const auto dir = std::filesystem::temp_directory_path() / "qj_own_codepages";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "custom.lan").string();
    ASSERT_TRUE(write_LanguageFile(path, db, cyrillic));
    // As another tool would leave it: nothing beside the file names Custom's page.
    std::filesystem::remove(codepages_FileName(path));
    const std::string misread = page("windows-1252").decode(page("windows-1251").encode("Счёт"));

    Admin as_written, as_default;
    as_written.set_Codepages(cyrillic);
    as_default.set_Codepages(western);
    ASSERT_TRUE(as_written.load_LanguageFile(path, True)) << as_written.last_Error();
    ASSERT_TRUE(as_default.load_LanguageFile(path)) << as_default.last_Error();
    EXPECT_EQ(as_written.get_ConfigurationFile().Translations.size(), 9u);
    EXPECT_EQ(as_written.get_ConfigurationFile().Translations.back().value, "Счёт");
    EXPECT_EQ(as_default.get_ConfigurationFile().Translations.size(), 10u);
    EXPECT_EQ(as_default.get_ConfigurationFile().Translations[8].value, misread);

    for (const Flag validate : {False, True}) {
        Main reader, other;
        reader.set_Codepages(cyrillic);
        other.set_Codepages(western);
        ASSERT_TRUE(reader.load_LanguageFile(path, validate)) << reader.last_Error();
        ASSERT_TRUE(other.load_LanguageFile(path, validate)) << other.last_Error();
        EXPECT_EQ(reader.Translate("1", "Custom"), "Счёт");
        EXPECT_EQ(other.Translate("1", "Custom"), misread);
    }

    Database into;
    ASSERT_TRUE(read_LanguageFile(path, into, {cyrillic, true}));
    EXPECT_EQ(into.record().Translations.size(), 9u);
    EXPECT_EQ(into.get_Translated("Custom", 1), "Счёт");
    std::filesystem::remove_all(dir);
}
