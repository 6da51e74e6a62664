#pragma once
// The code-page dialogs: the page of one language column, and the refused
// save, which lists every text a language's page cannot hold and offers to
// move that language to another page.
#include <windows.h>

#include <string>
#include <vector>

#include "ColumnCodepages.h"
#include "QJ_Language/Failure.h"
#include "Workbench.h"

namespace Babelbox::win {

// The page chosen, or "" when cancelled.
std::string ask_Codepage(HWND owner, const Workbench::CodepageQuestion& question);

// True (with the language and the page chosen) when the translator asked to
// change a code page and save; false to go back to the document.
bool ask_Unstorable(HWND owner, const std::vector<QJ_Language::UnstorableText>& texts,
                    const std::vector<Workbench::CodepageProposal>& languages, std::string& language,
                    std::string& codepage);

}  // namespace Babelbox::win
