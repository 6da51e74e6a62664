/*
 * Turns SearchOptions into one QRegularExpression, escaping plain text, and answers matches and
 * replacements on UTF-8 strings through QString. An empty search text gives an invalid expression,
 * so every call then sees valid() as false.
 */
#include "QtPattern.h"

#include "qj_dialogs/QtText.h"

namespace Babelbox {

using qj_dialogs::to_QString;

QtPattern::QtPattern(const SearchOptions& options)
    : regular_expression_(options.regular_expression), empty_(options.text.empty()) {
    if (empty_) {
        expression_ = QRegularExpression(QStringLiteral("("));  // invalid on purpose
        return;
    }
    const QString text = to_QString(options.text);
    QString pattern = options.regular_expression ? text : QRegularExpression::escape(text);
    // The group keeps an alternation inside the word check: a regular expression cat|dog becomes
    // (?<!\w)(?:cat|dog)(?!\w), so both words need word edges.
    if (options.whole_word) pattern = QStringLiteral("(?<!\\w)(?:%1)(?!\\w)").arg(pattern);
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.match_case) flags |= QRegularExpression::CaseInsensitiveOption;
    expression_ = QRegularExpression(pattern, flags);
}

std::string QtPattern::error() const {
    // Empty text reports a prompt instead of the parse error of the invalid placeholder.
    if (empty_) return "Type the text to find.";
    return valid() ? std::string() : expression_.errorString().toStdString();
}

bool QtPattern::matches(std::string_view text) const {
    return valid() && expression_.match(to_QString(text)).hasMatch();
}

std::string QtPattern::replaced(std::string_view text, std::string_view with_utf8) const {
    if (!valid() || text.empty()) return std::string(text);
    const QString q = to_QString(text);
    const QString with = to_QString(with_utf8);
    if (regular_expression_) {
        // Without a match, the original bytes come back untouched rather than after a round trip
        // through QString.
        if (!expression_.match(q).hasMatch()) return std::string(text);
        QString out = q;
        out.replace(expression_, with);  // \1 and the like name the groups
        return out.toStdString();
    }
    // A plain replacement is taken as written, backslashes and all.
    QString out;
    qsizetype last = 0;
    for (auto it = expression_.globalMatch(q); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += q.mid(last, m.capturedStart() - last);
        out += with;
        last = m.capturedEnd();
    }
    // No match leaves last at 0 and out empty, so the text is returned as it was.
    if (last == 0 && out.isEmpty()) return std::string(text);
    out += q.mid(last);
    return out.toStdString();
}

}  // namespace Babelbox
