/*
 * Chooses a fixed set of lines by the block name of the first selected signal and writes them as a
 * CP932 file. When no lines are known for the name, the user is told and the call ends before a
 * writer is made. Otherwise the result of WriteCsvFile decides between Written and CannotCreate.
 */
#include "importers/dictionary/CSmdlVerification.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CsvFileWriting.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"

#include <QStringList>

namespace {

// The expressions of the blocks they are known for, line by line.
QStringList KnownExpressions(const QString &blockName)
{
    // The name must match exactly, case and blanks included. The empty texts in the list become
    // lines of their own.
    if (blockName == u"Mitigation_Timer")
        return {QStringLiteral("Mitigation_Timer"), QString(), QStringLiteral("１．Gate：↑ ⇒ EV1 Control：↑"),
                QString(), QStringLiteral("１．ゲート信号がオンになった場合、EV1開閉弁はONとなる。")};
    if (blockName == u"Triggered time")
        return {QStringLiteral("Triggered time"), QString(),
                QStringLiteral("(In1：↑)[(Digital Clock)，‐] ⇒Triggered time"), QString(),
                QStringLiteral("１．入力信号がオンになった場合、現在時刻を取得する。")};
    return {};
}

void Tell(const QString &text, CCoreServices::Icon icon)
{
    // Without a services instance nothing is shown, and the caller still gets its outcome.
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, icon, CCoreServices::Buttons::Ok);
}

} // namespace

CSmdlVerification::Outcome
CSmdlVerification::WriteInspectionExpressions(const QString &path,
                                              const std::vector<stSignal> &selected) const
{
    // Later signals of the selection have no influence. An empty selection gives an empty name,
    // which matches no block and so ends as NoExpression.
    const QStringList lines = KnownExpressions(selected.empty() ? QString() : selected.front().blockName);
    if (lines.isEmpty()) {
        const bool japanese = CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
        Tell(japanese ? QStringLiteral(
                            "選択された信号名に対する検査式がわからないため、ファイルを書きませんでした。")
                      : QStringLiteral("No inspection expression is known for the selected signals; "
                                       "no file was written."),
             CCoreServices::Icon::Information);
        return Outcome::NoExpression;
    }
    CCp932CsvWriter writer;
    for (const QString &line : lines)
        writer.AddRawLine(line);
    // A failure is told by the writing.
    if (!WriteCsvFile(writer, path).written)
        return Outcome::CannotCreate;
    return Outcome::Written;
}
