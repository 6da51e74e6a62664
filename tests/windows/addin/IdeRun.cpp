#include "IdeRun.h"

#include <QJ_Language/Codepage.h>

#include "../../addin/EngineTestSupport.h"
#include "IdeStandIn.h"
#include "environment/FileEnvironment.h"
#include "environment/IdeEnvironment.h"

namespace standin {

IdeRun run_ThroughIde(const std::string& vbp, const std::string& config, const std::string& codepage) {
    using namespace QJ_Language_AddIn;
    auto files = FileEnvironment::open(
        vbp, codepage.empty() ? QJ_Language::Codepage::current() : QJ_Language::Codepage::get(codepage));
    IDispatch* application = make_Ide(*files);
    auto ide = ide_Environment(application);
    application->Release();
    engine_test::ScriptedPort port;  // every question answered Yes
    frmAddIn window(port, config);
    window.set_VBInstance(ide.get());
    window.Show();
    // Only a named code page is chosen in the window; an empty one leaves the window's own choice.
    if (!codepage.empty()) window.Combo_Codepage = codepage;
    window.cmdProcessProject();
    IdeRun run;
    run.ran = window.last_Run().ran;
    run.texts = window.database().indexes.size();
    run.save_error = window.last_SaveError();
    files->save();
    return run;
}

}  // namespace standin
