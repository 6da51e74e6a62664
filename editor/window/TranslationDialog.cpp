/*
 * Builds and runs the modeless translation window on top of a TranslationSession, which holds the
 * cell being translated and its texts. The boxes and buttons show session_.view(). Next, Previous
 * and OK all go through run(): it copies the two check boxes into the session, hands the session,
 * the step and the box's text to the workbench, and on success moves the grid's current cell to
 * the session's. Changes from the grid and the document arrive through follow() and
 * reload_If_Stale(); both leave a translation that was edited in the box alone. The two options
 * are read by load_Preferences() and written back in done(), on OK and Cancel alike.
 */
#include "TranslationDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <exception>

#include "LineEnds.h"
#include "Preferences.h"
#include "qj_dialogs/ActiveText.h"
#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::from_QString;
using qj_dialogs::to_QString;

namespace {
// Formats the colour as six zero-padded hexadecimal digits: 0xFFEE00 gives "#ffee00", 0x00A0 gives
// "#0000a0".
QString rgb_Sheet(std::uint32_t rgb) {
    return QStringLiteral("QPlainTextEdit { background-color: #%1; }").arg(rgb, 6, 16, QLatin1Char('0'));
}

// A box's text with its line breaks as LF; the raw text, because
// toPlainText() would also turn no-break spaces into spaces.
std::string box_Text(const QPlainTextEdit* box) {
    // In the raw text, blocks are separated by U+2029 and Shift+Enter's breaks within a block are
    // U+2028; both become LF here.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    return from_QString(text);
}

void show_Text(QPlainTextEdit* box, const std::string& text) {
    box->setPlainText(to_QString(shown_LineEnds(text)));
}
}  // namespace

Form_translation::Form_translation(QWidget* parent, Document& doc, Workbench& workbench, GridPlace& grid,
                                   UserPort& prompts, std::string ini_file)
    : QDialog(parent),
      doc_(doc),
      workbench_(workbench),
      grid_(grid),
      prompts_(prompts),
      ini_file_(std::move(ini_file)),
      session_(doc) {
    setObjectName(QStringLiteral("Form_translation"));
    setWindowTitle(QStringLiteral("Translation window"));
    // Modeless: the grid stays usable while the window is open, and follow() keeps the dialog in
    // step with the grid's current cell.
    setModal(false);

    // Placeholder captions; show_View() replaces them with the view's labels.
    label_original_ = new QLabel(QStringLiteral("This is the value for language"), this);
    label_original_->setObjectName(QStringLiteral("Labels_0"));
    text_original_ = new QPlainTextEdit(this);
    text_original_->setObjectName(QStringLiteral("Text_original"));
    // Read-only already blocks editing; eventFilter() adds a message when the user tries to type.
    text_original_->setReadOnly(true);
    text_original_->setTabChangesFocus(true);
    label_translated_ = new QLabel(QStringLiteral("This is the value for language"), this);
    label_translated_->setObjectName(QStringLiteral("Labels_1"));
    text_translated_ = new QPlainTextEdit(this);
    text_translated_->setObjectName(QStringLiteral("Text_translated"));
    text_translated_->setTabChangesFocus(true);
    checks_ = new QLabel(this);
    checks_->setObjectName(QStringLiteral("Label_Checks"));
    checks_->setWordWrap(true);
    // Plain text, so check messages are never interpreted as rich text.
    checks_->setTextFormat(Qt::PlainText);
    checks_->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; }"));
    checks_->hide();
    for (QLabel* label : {label_original_, label_translated_}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // A focused button does not become the default. Enter in the translation box therefore
        // depends only on the defaults show_View() sets and on eventFilter().
        b->setAutoDefault(false);
        return b;
    };
    copy_ = button("Command_copy", QStringLiteral("="));
    copy_->setToolTip(QStringLiteral("Copy the content of original text to the translation"));
    copy_->setFixedWidth(copy_->fontMetrics().horizontalAdvance(QStringLiteral("=")) + 32);
    // Starts hidden and without a caption; show_Checks() shows it and gives it its caption.
    use_forms_ = button("Command_UseWindowsForms", QString());
    use_forms_->setToolTip(
        QStringLiteral("Replace the characters the code page lacks by the forms of them it holds"));
    use_forms_->hide();
    previous_ = button("Command_Previous", QStringLiteral("<- &Previous string"));
    next_ = button("Command_Next", QStringLiteral("&Next string ->"));
    ok_ = button("Command_ok", QStringLiteral("&OK"));
    cancel_ = button("Command_cancel", QStringLiteral("Cancel"));
    next_empty_ = new QCheckBox(QStringLiteral("Empty"), this);
    next_empty_->setObjectName(QStringLiteral("Check_nextEpmty"));
    next_empty_->setToolTip(QStringLiteral("Jump to next/previous empty string"));
    overwrite_similar_ = new QCheckBox(
        QStringLiteral(
            "If similar strings are found into same language, directly substitute them with this entry"),
        this);
    overwrite_similar_->setObjectName(QStringLiteral("Check_overwritesimilar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_original_);
    layout->addWidget(text_original_, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(label_translated_, 1);
    middle->addWidget(copy_);
    layout->addLayout(middle);
    layout->addWidget(text_translated_, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(checks_, 1);
    checks->addWidget(use_forms_, 0, Qt::AlignTop);
    layout->addLayout(checks);
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(previous_);
    navigation->addWidget(next_);
    navigation->addWidget(next_empty_);
    navigation->addStretch(1);
    navigation->addWidget(ok_);
    navigation->addWidget(cancel_);
    layout->addLayout(navigation);
    layout->addWidget(overwrite_similar_);

    for (QPlainTextEdit* box : {text_original_, text_translated_}) qj_dialogs::install_SelectOnFocus(box);
    // Both boxes pass their key presses to eventFilter() first.
    text_original_->installEventFilter(this);
    text_translated_->installEventFilter(this);

    // show_Text replaces the box's contents, which emits textChanged and so refreshes the checks.
    connect(copy_, &QPushButton::clicked, this, [this] {
        show_Text(text_translated_, session_.copy_Original());
        text_translated_->setFocus();
    });
    // The checks follow the typing, not only the commit.
    connect(text_translated_, &QPlainTextEdit::textChanged, this, &Form_translation::show_Checks);
    connect(use_forms_, &QPushButton::clicked, this, [this] {
        // Takes the same input show_Checks() tested, so the result is the text it compared when it
        // made the button visible.
        const std::string text = session_.from_Box(box_Text(text_translated_));
        show_Text(text_translated_, session_.use_WindowsForms(text));
        text_translated_->setFocus();
    });
    // The view is redrawn only after a successful step; on failure the box keeps the typed text.
    connect(next_, &QPushButton::clicked, this, [this] {
        if (run(&TranslationSession::next)) show_View();
    });
    connect(previous_, &QPushButton::clicked, this, [this] {
        if (run(&TranslationSession::previous)) show_View();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // accept() ends in done(), which saves the options; Cancel's reject() ends there too.
        if (run(&TranslationSession::confirm)) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

void Form_translation::load_Preferences() {
    // The check boxes reach the session only when run() calls sync_Options().
    next_empty_->setChecked(get_NextEmpty(ini_file_));
    overwrite_similar_->setChecked(get_ReplaceSimilarString(ini_file_));
}

void Form_translation::done(int result) {
    // OK, Cancel and Esc all end here, so the options are saved even when the edit is dropped.
    set_ReplaceSimilarString(overwrite_similar_->isChecked(), ini_file_);
    set_NextEmpty(next_empty_->isChecked(), ini_file_);
    QDialog::done(result);
}

void Form_translation::open_On(int row, int col) {
    // The view is refreshed only when the session accepted the cell.
    if (session_.open_On(row, col)) show_View();
}

void Form_translation::set_Info(int OriginaleLanguage_Col, int ColToSend, int RowToSend,
                                const std::string& OriginalLanguage_Message,
                                const std::string& ActualCellMessage, const std::string& String_ID,
                                const std::string& Target_Language) {
    session_.set_Info(OriginaleLanguage_Col, ColToSend, RowToSend, OriginalLanguage_Message,
                      ActualCellMessage, String_ID, Target_Language);
    // Unlike open_On(), this always redraws the view.
    show_View();
}

void Form_translation::follow(int row, int col) {
    if (!isVisible() || (row == session_.row() && col == session_.col())) return;
    // A text being typed stays: the dialog follows only while it is untouched.
    if (session_.from_Box(box_Text(text_translated_)) != session_.ActualCellMessage()) return;
    open_On(row, col);
}

void Form_translation::reload_If_Stale() {
    // Reopening the session's own row and column reads the cell's current texts again.
    if (!isVisible() || !session_.stale()) return;
    if (session_.from_Box(box_Text(text_translated_)) != session_.ActualCellMessage()) return;
    open_On(session_.row(), session_.col());
}

void Form_translation::show_Checks() {
    // Runs on every textChanged, including the changes show_Text() makes, so it reflects whatever
    // the box holds.
    const std::string text = session_.from_Box(box_Text(text_translated_));
    const std::string found = session_.check_Text(text);
    checks_->setText(to_QString(found));
    checks_->setVisible(!found.empty());
    const std::string forms = session_.use_WindowsForms(text);
    // The button appears only when the Windows forms would change the text; a text they leave as
    // it is hides it.
    use_forms_->setVisible(forms != text);
    if (forms != text) use_forms_->setText(QStringLiteral("Use the Windows forms"));
}

void Form_translation::focus_Translated() {
    text_translated_->setFocus();
}

void Form_translation::sync_Options() {
    // Copied just before each step, so ticking a box takes effect at the next Next, Previous or
    // OK.
    session_.next_empty = next_empty_->isChecked();
    session_.overwrite_similar = overwrite_similar_->isChecked();
}

bool Form_translation::run(void (TranslationSession::*step)(const std::string&)) {
    sync_Options();
    // The workbench runs `step` on session_ with the converted box text. On failure the function
    // returns before the grid is touched; on success the grid follows the session, which Next and
    // Previous may have moved.
    if (!workbench_.translate(session_, step, session_.from_Box(box_Text(text_translated_)))) return false;
    grid_.set_Current({session_.row(), session_.col()});
    return true;
}

void Form_translation::show_View() {
    const TranslationView v = session_.view();
    show_Text(text_original_, v.original);
    // A warning in the view turns the original's background to the warning colour.
    text_original_->setStyleSheet(rgb_Sheet(v.original_warning ? kWarningRgb : kNormalRgb));
    text_original_->setToolTip(to_QString(v.original_tooltip));
    show_Text(text_translated_, v.translated);
    show_Checks();
    next_->setEnabled(v.next_enabled);
    next_->setToolTip(to_QString(v.next_tooltip));
    // Exactly one of Next and OK is the default; eventFilter() reads this to decide what Enter
    // presses.
    next_->setDefault(v.next_default);
    ok_->setDefault(!v.next_default);
    previous_->setEnabled(v.previous_enabled);
    previous_->setToolTip(to_QString(v.previous_tooltip));
    label_original_->setText(to_QString(v.label_original));
    QString translated_label = to_QString(v.label_translated);
    // The review note comes from the document rather than the view, and is appended to the view's
    // label.
    if (doc_.needs_Review(session_.row(), session_.col()))
        translated_label += QStringLiteral(" - needs review: the original changed; OK confirms");
    label_translated_->setText(translated_label);
    text_translated_->setFocus();
    // With focus and everything selected, typing replaces the whole translation at once.
    text_translated_->selectAll();
}

bool Form_translation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == text_original_) {
        // Reading keys (moving, selecting, copying) are fine; typing is not.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
            !(key->modifiers() & Qt::ControlModifier)) {
            prompts_.show_Message("You may not change this value here!", "", Icon::Exclamation);
            return true;
        }
        // Returning false lets the read-only box handle the key itself.
        return false;
    }
    if (watched == text_translated_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & Qt::ShiftModifier)) {
        // Enter presses the default button; Shift+Enter starts a new line.
        QPushButton* target = next_->isDefault() && next_->isEnabled() ? next_ : ok_;
        target->click();
        // Consumed, so the box does not insert a line break.
        return true;
    }
    // Shift+Enter reaches the box, which inserts a U+2028 break; box_Text() turns it into LF.
    return QDialog::eventFilter(watched, event);
}

}  // namespace Babelbox
