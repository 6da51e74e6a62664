// The add-in window's controls: names, captions, tooltips, access keys and
// places, tab by tab.
#include <QJ_Language/Codepage.h>
#include <qj_dialogs/ActiveText.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/WindowFields.h"
#include "qt/AddInView.h"
#include "qt/ButtonIcons.h"

namespace QJ_Language_AddIn {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& caption, QWidget* buddy = nullptr) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (buddy) l->setBuddy(buddy);
    return l;
}

QLineEdit* text_Box(QWidget* parent, const char* name, const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    qj_dialogs::install_SelectOnFocus(box);
    return box;
}

QCheckBox* check_Box(QWidget* parent, const char* name, const QString& caption, const QString& tip = {}) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty()) box->setToolTip(tip);
    return box;
}

QListWidget* list_Box(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(mode);
    // Each row as wide as its text, so a long name scrolls instead of being
    // cut at the width of the first row.
    list->setUniformItemSizes(false);
    return list;
}

QPlainTextEdit* log_Box(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setUndoRedoEnabled(false);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    qj_dialogs::install_SelectOnFocus(box);
    return box;
}

}  // namespace

// Builds every control before the view is wired to the form. The tabs are added in the order of
// the page calls below, so their indexes (Project 0, Process 1, Exclude 2, Options 3, Logs 4) are
// the numbers that show_Tab and current_Tab exchange with the fields. An ampersand in a caption
// marks its access key.
AddInView::AddInView(frmAddIn& form, AddInPort& port) : form_(form), port_(port) {
    setObjectName(QStringLiteral("frmAddIn"));
    setWindowTitle(QStringLiteral("QJ_Language AddIn"));

    SSTab_Main_ = new QTabWidget(this);
    SSTab_Main_->setObjectName(QStringLiteral("SSTab_Main"));
    // Each page is parented to the tab widget, filled by the given build_ member through the
    // member pointer, then added as a tab. The build functions store their widgets in the members,
    // so all of them must run before the first refresh below.
    const auto page = [this](const QString& caption, void (AddInView::*build)(QWidget*)) {
        auto* widget = new QWidget(SSTab_Main_);
        (this->*build)(widget);
        SSTab_Main_->addTab(widget, caption);
    };
    page(QStringLiteral(" Project"), &AddInView::build_ProjectTab);
    page(QStringLiteral(" &Process"), &AddInView::build_ProcessTab);
    page(QStringLiteral("E&xclude"), &AddInView::build_ExcludeTab);
    page(QStringLiteral("Options"), &AddInView::build_OptionsTab);
    page(QStringLiteral("Logs"), &AddInView::build_LogsTab);

    // Names in the order of bars_, which show_Bar addresses by index: 0 is the main bar, 1
    // extraction, 2 sub.
    static constexpr std::array<const char*, 3> kBars = {"ProgressBar_main", "ProgressBar_extraction",
                                                         "ProgressBar_sub"};
    auto* bars = new QVBoxLayout;
    bars->setSpacing(2);
    // Every bar starts hidden. show_Bar makes one visible only while the fields ask for it, and
    // its retained size keeps the layout steady.
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        auto* bar = new QProgressBar(this);
        bar->setObjectName(QString::fromLatin1(kBars[i]));
        bar->setTextVisible(false);
        bar->setFixedHeight(8);
        // A hidden bar keeps its place, so the window does not jump.
        QSizePolicy policy = bar->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        bar->setSizePolicy(policy);
        bar->hide();
        bars->addWidget(bar);
        bars_[i] = bar;
    }
    // Close goes through run_Handler like every button made by button(), so it is refused while
    // another handler runs.
    cmdCancel_ = button(this, "cmdCancel", QStringLiteral("Close"), QStringLiteral("Close QJ_Language AddIn"),
                        [this] { form_.cmdCancel(); });
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(bars, 1);
    bottom->addWidget(cmdCancel_);

    StatusBar_Main_ = new QStatusBar(this);
    StatusBar_Main_->setObjectName(QStringLiteral("StatusBar_Main"));
    StatusBar_Main_->setSizeGripEnabled(false);
    // The one status panel; show_Text(FieldText::Status) writes the engine's status text here.
    panel1_ = new QLabel(StatusBar_Main_);
    panel1_->setObjectName(QStringLiteral("StatusBar_Main_Panel1"));
    // The text changes many times a second during a run: it must not move the window's layout.
    panel1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar_Main_->addWidget(panel1_, 1);

    // The tabs take all spare height (stretch 1). The zero bottom margin lets the status bar sit
    // on the window's lower edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);
    layout->addWidget(SSTab_Main_, 1);
    layout->addLayout(bottom);
    layout->addWidget(StatusBar_Main_);

    // A first size from the widget's own logical DPI. showEvent sets it again once the window is
    // on a screen whose resolution is known.
    setFixedSize(fixed_Size());
    // All fields are shown once so the widgets start out matching the form. The listener is set
    // only after that, so no fields_Changed notification can reach a half-built view.
    refresh_All(true);
    form_.set_Listener(this);
}

// Detaches from the form so that it never notifies a destroyed view; the form outlives the view by
// reference.
AddInView::~AddInView() {
    form_.set_Listener(nullptr);
}

// Logical DPI divided by twips per inch gives pixels per twip, and +0.5 rounds to the nearest
// pixel. At 96 dpi and 1440 twips per inch, 6180 x 6885 twips gives 412 x 459 pixels.
QSize AddInView::fixed_Size() const {
    const double x = logicalDpiX() / kTwipsPerInch;
    const double y = logicalDpiY() / kTwipsPerInch;
    return {static_cast<int>(kWindowWidthTwips * x + 0.5), static_cast<int>(kWindowHeightTwips * y + 0.5)};
}

// Every button made here runs its handler through run_Handler: the user's edits are pulled into
// the fields first, the click is refused while busy, and the fields are shown again afterwards.
// The handler is copied into the slot, so a temporary passed in outlives the call.
QPushButton* AddInView::button(QWidget* parent, const char* name, const QString& caption, const QString& tip,
                               const std::function<void()>& handler) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    connect(b, &QPushButton::clicked, this, [this, handler] { run_Handler(handler); });
    return b;
}

// Project tab: the language file with its open and save buttons, the project language and name,
// then the add and process buttons along the bottom.
void AddInView::build_ProjectTab(QWidget* page) {
    Text_LanguageFile_ =
        text_Box(page, "Text_LanguageFile",
                 QStringLiteral("This is the file to be included into your VB project "
                                "installation package: it contains all languages references"));
    Text_ProjectLanguage_ =
        text_Box(page, "Text_ProjectLanguage",
                 QStringLiteral("This the language used and hard coded into your project"));
    Text_ProjectName_ = text_Box(page, "Text_ProjectName",
                                 QStringLiteral("This is the name to be used fo retrieving traslations!"));
    // An icon-only button with no caption, so its tooltip is its only text.
    auto* browse = button(page, "Command_browse", {}, QStringLiteral("Open language file"),
                          [this] { form_.Command_browse(); });
    browse->setIcon(button_Icon(ButtonPicture::Open));
    ButtonPlus_save_ = button(page, "ButtonPlus_save", {}, QStringLiteral("Save current language file"),
                              [this] { form_.ButtonPlus_save(); });
    ButtonPlus_save_->setIcon(button_Icon(ButtonPicture::Save));
    // Save starts disabled; show_Enabled (entry 0) turns it on when the fields allow it.
    ButtonPlus_save_->setEnabled(false);
    cmdProcessProject_ =
        button(page, "cmdProcessProject", QStringLiteral("Process Project..."),
               QStringLiteral("Sart handling your source code"), [this] { form_.cmdProcessProject(); });
    Command_AddManually_ =
        button(page, "Command_AddManually", QStringLiteral("Add new string"),
               QStringLiteral("Add a new string manually"), [this] { form_.Command_AddManually(); });

    // Row 6 is an empty row that takes all spare height, which pushes the button row (7) to the
    // page's bottom.
    auto* grid = new QGridLayout(page);
    grid->addWidget(label(page, "Labels(0)", QStringLiteral("&Language file:"), Text_LanguageFile_), 0, 0, 1,
                    3);
    grid->addWidget(Text_LanguageFile_, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(ButtonPlus_save_, 1, 2);
    grid->addWidget(
        label(page, "Labels(1)", QStringLiteral("VB project language is:"), Text_ProjectLanguage_), 2, 0, 1,
        3);
    grid->addWidget(Text_ProjectLanguage_, 3, 0, 1, 3);
    grid->addWidget(label(page, "Labels(7)", QStringLiteral("Project name is:"), Text_ProjectName_), 4, 0, 1,
                    3);
    grid->addWidget(Text_ProjectName_, 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command_AddManually_);
    buttons->addStretch(1);
    buttons->addWidget(cmdProcessProject_);
    grid->addLayout(buttons, 7, 0, 1, 3);
}

void AddInView::build_ProcessTab(QWidget* page) {
    // With MultiSelection a click toggles a row without Ctrl. For this list, selection, not a
    // check mark, is what fill_List sets and row_Selected reads.
    ListBox_Components_ = list_Box(page, "ListBox_Components", QAbstractItemView::MultiSelection);
    auto* frame = new QGroupBox(QStringLiteral("Components &Types"), page);
    frame->setObjectName(QStringLiteral("fraComponentsTypes"));
    auto* types = new QGridLayout(frame);
    for (std::size_t i = 0; i < types_.size(); ++i) {
        // The object name is "chk" plus the caption; a caption FRM gives chkFRM.
        const std::string name = std::string("chk") + kTypeCaptions[i];
        types_[i] = check_Box(frame, name.c_str(), QString::fromLatin1(kTypeCaptions[i]));
        // clicked, not toggled: a box the engine sets must not run its handler again.
        connect(types_[i], &QCheckBox::clicked, this,
                [this, click = kTypeClicks[i]] { run_Handler([this, click] { (form_.*click)(); }); });
        // Six boxes in two columns: index i goes to row i/2, column i%2, so index 4 lands in row
        // 2, column 0.
        types->addWidget(types_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    auto* column = new QVBoxLayout;
    column->addWidget(frame);
    column->addWidget(button(page, "cmdSelectAll_Components", QStringLiteral("Select all"),
                             QStringLiteral("Select all"), [this] { form_.cmdSelectAll_Components(); }));
    column->addWidget(button(page, "cmdUnSelectAll", QStringLiteral("Unselect all"),
                             QStringLiteral("Deselect all"), [this] { form_.cmdUnSelectAll(); }));
    column->addStretch(1);

    auto* grid = new QGridLayout(page);
    grid->addWidget(label(page, "Labels(2)", QStringLiteral("&Components"), ListBox_Components_), 0, 0);
    grid->addWidget(ListBox_Components_, 1, 0);
    grid->addLayout(column, 1, 1);
    grid->setColumnStretch(0, 1);
}

// Both keyword lists are built by one lambda; instr picks the object names, the member that
// receives the list and the form handlers. The lambda captures the page and layout by reference,
// which is sound because it runs only inside this function.
void AddInView::build_ExcludeTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    const auto section = [&](bool instr) {
        // SingleSelection: the rows' check boxes, added by fill_List for these lists, carry their
        // state, not the selection.
        QListWidget* list =
            list_Box(page, instr ? "List_KeywordsToExclude_Instr" : "List_KeywordsToExclude_Separated",
                     QAbstractItemView::SingleSelection);
        (instr ? List_KeywordsToExclude_Instr_ : List_KeywordsToExclude_Separated_) = list;
        layout->addWidget(label(page, instr ? "Label_KeywordsInstr" : "Label_KeywordsSeparated",
                                instr ? QStringLiteral("Exclude code lines which contain word (instr):")
                                      : QStringLiteral("Exclude code lines which contain separated word:"),
                                list));
        auto* buttons = new QGridLayout;
        // All and None on row 0, Add and Delete on row 1, Defaults across both columns on row 2;
        // the stretch on row 3 keeps the buttons at the top beside the list.
        buttons->addWidget(
            button(page, instr ? "ButtonPlus_AllInstr" : "ButtonPlus_AllSeparated", QStringLiteral("All"),
                   QStringLiteral("Check every keyword"),
                   [this, instr] { instr ? form_.ButtonPlus_AllInstr() : form_.ButtonPlus_AllSeparated(); }),
            0, 0);
        buttons->addWidget(
            button(
                page, instr ? "ButtonPlus_UnAllInstr" : "ButtonPlus_UnAllSeparated", QStringLiteral("None"),
                QStringLiteral("Uncheck every keyword"),
                [this, instr] { instr ? form_.ButtonPlus_UnAllInstr() : form_.ButtonPlus_UnAllSeparated(); }),
            0, 1);
        buttons->addWidget(button(page, instr ? "Command_KeywordAdd_Instr" : "Command_KeywordAdd_Sepatated",
                                  QStringLiteral("Add..."), QStringLiteral("Add a new keyword to this list"),
                                  [this, instr] {
                                      instr ? form_.Command_KeywordAdd_Instr()
                                            : form_.Command_KeywordAdd_Sepatated();
                                  }),
                           1, 0);
        buttons->addWidget(
            button(page, instr ? "Command_KeywordDelete_Instr" : "Command_KeywordDelete_Separated",
                   QStringLiteral("Delete"), QStringLiteral("Delete the checked keywords"),
                   [this, instr] {
                       instr ? form_.Command_KeywordDelete_Instr() : form_.Command_KeywordDelete_Separated();
                   }),
            1, 1);
        buttons->addWidget(
            button(page, instr ? "Command_Keyword_Defaults_Instr" : "Command_Keyword_Defaults_Separated",
                   QStringLiteral("Defaults"), QStringLiteral("Put back the default keywords of this list"),
                   [this, instr] {
                       instr ? form_.Command_Keyword_Defaults_Instr()
                             : form_.Command_Keyword_Defaults_Separated();
                   }),
            2, 0, 1, 2);
        buttons->setRowStretch(3, 1);
        auto* row = new QHBoxLayout;
        row->addWidget(list, 1);
        row->addLayout(buttons);
        layout->addLayout(row, 1);
    };
    section(true);
    section(false);
}

void AddInView::build_OptionsTab(QWidget* page) {
    // The order must stay that of the header's list (deletelan, simulation, components, source
    // code, ask, update changed), since show_Option and option_Checked address these boxes by
    // index.
    options_ = {
        check_Box(page, "Check_deletelan", QStringLiteral("Delete .lan if exists")),
        check_Box(page, "Check_simulation", QStringLiteral("Only simulation"),
                  QStringLiteral("If checked, no modification will be applied to original source code but "
                                 "language file will be created without translated source code lines")),
        check_Box(page, "Check_process_Components",
                  QStringLiteral("Process all components (forms, user controls...)"),
                  QStringLiteral("Turn this checked if you wish to let QJ_Language to see into properties of "
                                 "all your project components")),
        check_Box(
            page, "Check_process_SourceCode", QStringLiteral("Process all source code"),
            QStringLiteral("Turn this checked if you wish to let QJ_Language to see into source code of "
                           "your project")),
        check_Box(page, "Check_askconfirmationreplacing",
                  QStringLiteral("Ask confirmation before replacing a string"),
                  QStringLiteral("In source code, if a string is found, QJ_Language will ask you the "
                                 "permission to replace it: it's suggested to set this option ON")),
        check_Box(page, "Check_update_changed", QStringLiteral("Store texts changed since stored"),
                  QStringLiteral("A control text edited in the project after it was stored replaces the "
                                 "stored text, and its translations are marked as needing review; when "
                                 "off, the stored text is kept (it may carry a correction) and the change "
                                 "is only reported")),
    };
    auto* layout = new QVBoxLayout(page);
    for (QCheckBox* box : options_) layout->addWidget(box);

    // An editable list: any code page the library knows may be typed; the
    // empty entry leaves the choice to the process default.
    Combo_Codepage_ = new QComboBox(page);
    Combo_Codepage_->setObjectName(QStringLiteral("Combo_Codepage"));
    Combo_Codepage_->setEditable(true);
    // The empty first entry comes before the library's code page names, so leaving the box blank
    // is one of the choices.
    Combo_Codepage_->addItem(QString());
    for (const char* name : kCodepageChoices) Combo_Codepage_->addItem(QString::fromLatin1(name));
    // What an empty choice means, in the box itself.
    Combo_Codepage_->lineEdit()->setPlaceholderText(
        QString::fromStdString(QJ_Language::Codepage::current()->name()));
    Combo_Codepage_->setToolTip(
        QStringLiteral("Code page of the language file's texts in languages its built-in table does not "
                       "name (the project's language among them); empty: the default one, shown in grey"));
    // Starts without a caption; show_Text(FieldText::DetectedCodepage) fills it in.
    Label_DetectedCodepage_ = label(page, "Label_DetectedCodepage", {});
    Label_DetectedCodepage_->setToolTip(
        QStringLiteral("The code page the project's files look written in, guessed when the window loaded"));
    auto* codepage = new QHBoxLayout;
    codepage->addWidget(label(page, "Label_Codepage", QStringLiteral("&Code page:"), Combo_Codepage_));
    codepage->addWidget(Combo_Codepage_, 1);
    codepage->addWidget(Label_DetectedCodepage_);
    layout->addLayout(codepage);

    auto* orphans = new QHBoxLayout;
    orphans->addWidget(
        button(page, "ButtonPlus_OrphansLan", QStringLiteral("Show orphans in lan file"),
               QStringLiteral("Shows strings into .lan file that are not referred from your source code"),
               [this] { form_.ButtonPlus_OrphansLan(); }));
    orphans->addWidget(
        button(page, "ButtonPlus_OrphansSourceCode", QStringLiteral("Show orphans in code"),
               QStringLiteral("Shows source code (\"MyQJ_Language.Translate\") that referers to "
                              "an unexisting string into .lan file"),
               [this] { form_.ButtonPlus_OrphansSourceCode(); }));
    // Stop is the one button that works while a search runs: it goes to the
    // engine directly.
    ButtonPlus_Cancel_ = new QPushButton(QStringLiteral("stop"), page);
    ButtonPlus_Cancel_->setObjectName(QStringLiteral("ButtonPlus_Cancel"));
    ButtonPlus_Cancel_->setToolTip(QStringLiteral("Stop orphans processes"));
    // Disabled at start; show_Enabled (entry 5) enables it.
    ButtonPlus_Cancel_->setEnabled(false);
    connect(ButtonPlus_Cancel_, &QPushButton::clicked, this, [this] {
        if (busy_)
            form_.ButtonPlus_Cancel();
        else
            run_Handler([this] { form_.ButtonPlus_Cancel(); });
    });
    // The two searches get the room their captions need.
    ButtonPlus_Cancel_->setFixedWidth(
        ButtonPlus_Cancel_->fontMetrics().horizontalAdvance(ButtonPlus_Cancel_->text()) + 24);
    orphans->addWidget(ButtonPlus_Cancel_);
    layout->addLayout(orphans);
    layout->addWidget(
        button(page, "Command_showSC", QStringLiteral("Show me rows will be added to my source code"),
               QStringLiteral("Add a new string manually"), [this] { form_.Command_showSC(); }));

    // A frame holding two buttons that copy the project's object names or translation values,
    // through the form's handlers.
    auto* frame = new QGroupBox(QStringLiteral("Debug"), page);
    frame->setObjectName(QStringLiteral("Frame_debug"));
    auto* copies = new QHBoxLayout(frame);
    copies->addWidget(button(frame, "ButtonPlus_copyObjects", QStringLiteral("Object's name"),
                             QStringLiteral("Copy all objects' name into the clipboard"),
                             [this] { form_.ButtonPlus_copyObjects(); }));
    copies->addWidget(button(frame, "ButtonPlus_copyTranslations", QStringLiteral("Translations values"),
                             QStringLiteral("Copy all objects' name into the clipboard"),
                             [this] { form_.ButtonPlus_copyTranslations(); }));
    layout->addWidget(frame);
    layout->addStretch(1);
}

// Logs tab: three read-only logs, each with its count label and a copy button. Each LogBox wraps
// one text box, and show_Logs feeds it the form's log text and count.
void AddInView::build_LogsTab(QWidget* page) {
    Text_Log_replace_ = log_Box(page, "Text_Log_replace");
    Text_Log_ignore_ = log_Box(page, "Text_Log_ignore");
    Text_Log_held_ = log_Box(page, "Text_Log_held");
    held_box_ = std::make_unique<LogBox>(Text_Log_held_);
    // The counts read 0 until show_Logs or show_Text updates them.
    Label_HeldCount_ = label(page, "Label_HeldCount", QStringLiteral("0"));
    replace_box_ = std::make_unique<LogBox>(Text_Log_replace_);
    ignore_box_ = std::make_unique<LogBox>(Text_Log_ignore_);
    Label_ReplacedCount_ = label(page, "Label_ReplacedCount", QStringLiteral("0"));
    Label_IgnoredCount_ = label(page, "Label_IgnoredCount", QStringLiteral("0"));
    auto* grid = new QGridLayout(page);
    // One log per call. index selects the rows used, the copy button's object name and the number
    // handed to ButtonPlus_copyToClipbpard; index 1, for example, gives
    // ButtonPlus_copyToClipbpard(1).
    const auto section = [&](int index, const char* caption_name, const QString& caption, QLabel* count,
                             QPlainTextEdit* box) {
        const std::string copy_name = "ButtonPlus_copyToClipbpard(" + std::to_string(index) + ")";
        auto* copy = button(page, copy_name.c_str(), {}, QStringLiteral("Copy this text to the clipboard"),
                            [this, index] { form_.ButtonPlus_copyToClipbpard(index); });
        copy->setIcon(button_Icon(ButtonPicture::Copy));
        auto* head = new QHBoxLayout;
        head->addWidget(label(page, caption_name, caption, box));
        head->addWidget(count);
        head->addStretch(1);
        // Two grid rows per log: index 2 puts its heading on row 4 and its box on row 5. Each box
        // row stretches equally, so the three logs share the height.
        const int row = index * 2;
        grid->addLayout(head, row, 0, 1, 2);
        grid->addWidget(box, row + 1, 0);
        grid->addWidget(copy, row + 1, 1, Qt::AlignTop);
        grid->setRowStretch(row + 1, 1);
    };
    section(0, "Labels(4)", QStringLiteral("To replace/replaced"), Label_ReplacedCount_, Text_Log_replace_);
    section(1, "Labels(5)", QStringLiteral("To ignore/ignored"), Label_IgnoredCount_, Text_Log_ignore_);
    section(2, "Labels(6)", QStringLiteral("Held for review"), Label_HeldCount_, Text_Log_held_);
}

}  // namespace QJ_Language_AddIn
