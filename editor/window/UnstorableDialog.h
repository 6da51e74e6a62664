#pragma once
// The save's refusal when a language's code page cannot hold a character:
// every such text with its language, index and the characters, and the
// choice of changing one language's code page to one that holds all its
// texts and saving again, or going back to the texts. Only such pages are
// offered: a page that lacks a character would turn the texts into others.
// Nothing is written with "?".
#include <QDialog>
#include <string>
#include <vector>

#include "QJ_Language/LanguageCodepages.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace Babelbox {

class UnstorableDialog : public QDialog {
    Q_OBJECT
public:
    struct Language {
        std::string name;
        // The pages that hold every text of it, the one to preselect first;
        // empty when none does.
        std::vector<const QJ_Language::Codepage*> holding;
    };
    // `languages`: those of `texts` whose page can change, in the order first met.
    UnstorableDialog(const std::vector<QJ_Language::UnstorableText>& texts, std::vector<Language> languages,
                     QWidget* parent = nullptr);

    // After Accept: the language and the code page chosen for it.
    [[nodiscard]] std::string language() const;
    [[nodiscard]] std::string codepage() const;

    // The most texts listed; a count says how many more there are.
    static constexpr int kMaxRows = 1000;

private:
    void show_Suggestion();

    std::vector<Language> languages_;
    QComboBox* language_ = nullptr;
    QComboBox* codepage_ = nullptr;
    QLabel* suggestion_ = nullptr;
    QPushButton* change_ = nullptr;
};

}  // namespace Babelbox
