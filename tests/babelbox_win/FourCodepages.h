#pragma once
// The language file the Windows tests open: four keys in English, Russian,
// Greek and Japanese, each language stored in its own code page.
#include <string>

#include "QJ_Language/Records.h"

namespace babelbox_win_test {

using namespace QJ_Language;

// Keys 1-4 in four languages, each stored in its own code page.
inline ConfigurationFile four_Codepages(const std::string& path, const std::string& version = "1.0.0") {
    ConfigurationFile db;
    db.LanguageFileName = path;
    db.version = version;
    db.Languages = {
        {1, "English", False}, {2, "Russian", False}, {3, "Greek", False}, {4, "Japanese", False}};
    const char* texts[][4] = {
        {"Open file", "Открыть файл", "Άνοιγμα αρχείου", "ファイルを開く"},
        {"Save file", "Сохранить файл", "Αποθήκευση αρχείου", "ファイルを保存"},
        {"Settings", "Настройки", "Ρυθμίσεις", "設定"},
        {"Exit", "Выход", "Έξοδος", "終了"},
    };
    for (std::int32_t i = 1; i <= 4; ++i) {
        const std::string name = "App.frmMain.cmd" + std::to_string(i) + ".Caption";
        db.indexes.push_back({i, name, False});
        for (std::int32_t l = 0; l < 4; ++l) {
            Translations t;
            t.Object = db.indexes.back();
            t.Language = db.Languages[static_cast<std::size_t>(l)];
            t.value = texts[i - 1][l];
            db.Translations.push_back(t);
        }
    }
    return db;
}

// The same keys with Chinese (windows-936) and Korean (windows-949) as well:
// every script the window must draw, side by side (the screenshots' file).
inline ConfigurationFile every_Script(const std::string& path) {
    ConfigurationFile db = four_Codepages(path);
    db.Languages.push_back({5, "Chinese (Simplified)", False});
    db.Languages.push_back({6, "Korean", False});
    const char* texts[][2] = {
        {"打开文件", "파일 열기"}, {"保存文件", "파일 저장"}, {"设置", "설정"}, {"退出", "끝내기"}};
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t l = 0; l < 2; ++l) {
            Translations t;
            t.Object = db.indexes[i];
            t.Language = db.Languages[4 + l];
            t.value = texts[i][l];
            db.Translations.push_back(t);
        }
    }
    return db;
}

}  // namespace babelbox_win_test
