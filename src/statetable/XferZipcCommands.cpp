/*
 * Carries ZIPC text into and out of the active function. Export fills the model from the
 * function's lines, writes it as text, and asks for a path only once that has worked. Import goes
 * the other way: the file is decoded and read into the model, the model is written as logic lines
 * into a separate list, and the function changes only at the very end. Both use the shared model
 * as a passing workspace and clear it before and after use.
 */
#include "analysis/NestingLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "catalogue/Cp932LossWarning.h"
#include "catalogue/IncomingText.h"
#include "docfile/FileRefusal.h"
#include "docfile/SafeSave.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CFnChildSync.h"
#include "model/CLogicWriter.h"
#include "model/CZupFunction.h"
#include "model/DerivedLineState.h"
#include "platform/core/CodePage.h"
#include "platform/core/RegularFile.h"
#include "statetable/CSttHost.h"
#include "statetable/CXferZipc.h"
#include "statetable/ZipcActionCells.h"
#include "statetable/ZipcLogicImport.h"

#include <optional>

namespace {

bool InJapanese()
{
    return CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
}

// Without a services instance the message is dropped silently.
void ShowMessage(const QString &text, CCoreServices::Icon icon)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, icon, CCoreServices::Buttons::Ok);
}

// Header lines the tool would not take as a header block are named, so that
// they are not lost without a word.
void ReportDroppedHeaders(const QStringList &dropped)
{
    if (dropped.isEmpty())
        return;
    CCoreServices::AddResult(InJapanese()
                                 ? QStringLiteral("── 20行に満たないヘッダー行は書き出されません ──")
                                 : QStringLiteral("── Fewer than 20 header lines are not written ──"));
    // The number is filled in before the text, so a percent sign in a header line is not taken for
    // a place marker.
    for (qsizetype i = 0; i < dropped.size(); ++i)
        CCoreServices::AddResult(QStringLiteral("%1\t%2").arg(i + 1).arg(dropped[i]));
}

// The file's bytes, or nothing after a message naming the file and the reason.
std::optional<QByteArray> ReadZipcFile(const QString &path)
{
    const bool japanese = InJapanese();
    stFileContents contents = ReadRegularFile(path, CXferZipc::kMaxTextBytes);
    if (contents.status == FileReadStatus::Read)
        return std::move(contents.bytes);
    QString reason = FileRefusalMessage(path, contents.status, CXferZipc::kMaxTextBytes);
    // An empty text means FileRefusalMessage has no wording for this status, so the system's own
    // error is shown instead.
    if (reason.isEmpty())
        reason = (japanese ? QStringLiteral("ファイルを開けません。\n%1\n%2")
                           : QStringLiteral("The file cannot be opened.\n%1\n%2"))
                     .arg(path, contents.systemError);
    ShowMessage(reason, CCoreServices::Icon::Error);
    return std::nullopt;
}

} // namespace

int CXferZipc::BuildActionCells()
{
    return CZipcActionCells(*this).Build();
}

int CXferZipc::BuildExportModel()
{
    // The conversion fills the works that the later steps read. An axis without works skips its
    // tree and keeps the count the conversion gave it.
    if (ReadHeaderLines() < 0 || ConvertLogicToModel(1, false) < 0)
        return -1;
    if (!Model.EventWorks.empty() && BuildEvents() < 0)
        return -1;
    if (!Model.StateWorks.empty() && BuildStates() < 0)
        return -1;
    // Every cell gets a control that refers to one shared action cell, whose place is the list
    // size taken before it is appended. This has to follow BuildEvents and BuildStates, which
    // change the row and column counts. Two rows and three columns give controls 0 to 5.
    const int64_t shared = int64_t(Model.ActionCells.size());
    for (int64_t k = 0; k < RowCount * ColumnCount; ++k)
        Model.ActionControls.push_back({k, 4, shared});
    stActionCell ignored;
    ignored.Index = 0;
    ignored.Value1 = -1;
    ignored.CellKind = 1;
    ignored.ContentKind = 1;
    Model.ActionCells.push_back(ignored);
    if (!Model.ActionWorks.empty() && BuildActionCells() < 0)
        return -1;
    return 0;
}

void CXferZipc::ExportZipcText(const std::function<QString()> &choosePath)
{
    if (!ActiveFunction())
        return;
    RowCount = 0;
    ColumnCount = 0;
    WorkText.clear();
    ClearModel();
    QString text;
    if (BuildExportModel() < 0 || WriteZipcText(text) < 0) {
        ClearModel();
        // Other failures end the export with no message box from here.
        if (NestedTooDeep)
            ShowMessage(GetMessageCatalog().StateTableNestedTooDeep(ActiveFunction()->Name, MaxLogicNesting),
                        CCoreServices::Icon::Warning);
        return;
    }
    const QString path = choosePath();
    // Taken while the model is still filled, but reported only after the file is written, since a
    // cancelled export has dropped nothing.
    const QStringList dropped = DroppedHeaderLines();
    ClearModel();
    if (path.isEmpty())
        return;
    const CodePage::Encoded encoded = CodePage::ToCp932(text);
    // A failure is told by the writing.
    if (!WriteWholeFile(path, encoded.bytes))
        return;
    ReportDroppedHeaders(dropped);
    // Characters lost in the encoding do not stop the export; the file is written first and the
    // user is told afterwards.
    if (const QString lost = Cp932LossWarning(text, encoded); !lost.isEmpty())
        ShowMessage(lost, CCoreServices::Icon::Warning);
}

int CXferZipc::WriteModelAsLogic(CLogicWriter &writer)
{
    return CZipcLogicImport(*this, writer).Write();
}

void CXferZipc::ImportZipcText(const std::function<QString()> &choosePath)
{
    CZupFunction *function = ActiveFunction();
    if (!function)
        return;
    const QString path = choosePath();
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> bytes = ReadZipcFile(path);
    if (!bytes)
        return;
    const bool japanese = InJapanese();
    RowCount = 0;
    ColumnCount = 0;
    ClearModel();
    QList<stLogicLine> lines;
    // The writer fills this local list, so a failure or a refusal by the user leaves the
    // function's lines as they were.
    CLogicWriter writer(*DocumentData, lines);
    QString failure;
    const stIncomingText incoming = DecodeIncomingText(*bytes, path);
    // The first test that fails gives the message. Line breaks are counted on the raw bytes, so an
    // overlong file is turned away before it is parsed, and the writing comes last because it
    // needs the model that ReadZipcText fills.
    if (bytes->count('\n') > kMaxTextLines)
        failure = japanese ? QStringLiteral("ファイルが%1行を超えます。").arg(kMaxTextLines)
                           : QStringLiteral("The file has more than %1 lines.").arg(kMaxTextLines);
    else if (!incoming.Read())
        failure = incoming.refusal;
    else if (ReadZipcText(SplitZipcText(incoming.text)) < 0)
        failure = ReadError;
    else if (WriteModelAsLogic(writer) < 0)
        failure = japanese
                      ? QStringLiteral("論理記述が%1行を超えます。").arg(CZipcLogicImport::kMaxLines)
                      : QStringLiteral("The logic would exceed %1 lines.").arg(CZipcLogicImport::kMaxLines);
    ClearModel();
    if (!failure.isEmpty()) {
        ShowMessage(
            (japanese ? QStringLiteral("ZIPCテキストを読み込めません。論理記述は変更されていません。\n%1\n%2")
                      : QStringLiteral("The ZIPC text cannot be read; the logic is unchanged.\n%1\n%2"))
                .arg(path, failure),
            CCoreServices::Icon::Error);
        return;
    }
    // Without services there is nobody to ask, and the replacement goes ahead.
    if (CCoreServices *services = CCoreServices::Instance()) {
        const QString question =
            japanese
                ? QStringLiteral("「%1」の論理記述をZIPCテキストの内容で置き換えますか？").arg(function->Name)
                : QStringLiteral("Replace the logic of \"%1\" with the ZIPC text?").arg(function->Name);
        if (services->MessageBox(question, CCoreServices::Icon::Question, CCoreServices::Buttons::YesNo) !=
            CCoreServices::Answer::Yes)
            return;
    }
    ReplaceLogic(*function, lines);
    UpdateStateTransitionTable(0, false);
}

void CXferZipc::ReplaceLogic(CZupFunction &function, const QList<stLogicLine> &lines)
{
    // A host that returns true has done the whole replacement. The steps below serve when there is
    // no host or it declines.
    if (m_host && m_host->ReplaceLogic(function, lines))
        return;
    // The child synchronizer is constructed while the function still has its old lines and runs
    // once the new ones are in, so the assignment has to stay between the two.
    CFnChildSync children(function, *DocumentData);
    function.Lines = lines;
    function.LineCount = function.Lines.size();
    children.Synchronize();
    RefreshLineState(function, *DocumentData);
    DocumentData->functionHolder.Update();
    DocumentData->functionHolder.UpdateViews();
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}
