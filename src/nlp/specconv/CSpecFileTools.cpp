/*
 * Carries out one file operation at a time on the root unit function's content or on the
 * intermediate work file. Run() picks the operation and passes on its success or failure. Save()
 * and Load() move content between the root and a txt or rtf file, CopyLines() brings the
 * intermediate file in or out, Analyse() runs the analyser on the root's text, and Check() hands a
 * logic text to CLogicTextChecker. Of these only Load() changes the document.
 */
#include "nlp/specconv/CSpecFileTools.h"

#include "docfile/CRtfWriter.h"
#include "docfile/ContentCompression.h"
#include "docfile/FunctionContent.h"
#include "docfile/SafeSave.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/ContentLineEnds.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/specconv/CLogicTextChecker.h"
#include "nlp/specconv/CSpecReadInput.h"
#include "nlp/specconv/SpecTextFile.h"
#include "nlp/specconv/SpecWorkFiles.h"
#include "platform/core/CodePage.h"

#include <QFile>

namespace {
const QString kUnsupported = QStringLiteral("サポートしていないファイルです。");

CZupFunction *Root()
{
    return GetDocumentData().functionHolder.GetRoot();
}

// The root's rich text; plain paragraphs when it holds none.
QByteArray RootRtf(const CZupFunction &root)
{
    // Unpacking needs the stored original size. If it fails, the plain text is used as though
    // there were no rich text, one paragraph for each line.
    if (!root.CompressedContents.isEmpty()) {
        if (std::optional<QByteArray> rtf = UncompressContent(root.CompressedContents, root.OriginalSize))
            return *rtf;
    }
    stRtfContent content;
    for (const QString &line : SpecTextFile::SplitLines(root.Contents)) {
        stRtfParagraph paragraph;
        paragraph.Runs.append({line, FunctionContent::PlainTextFormat(), {}});
        content.Paragraphs.append(paragraph);
    }
    return CRtfWriter().Write(content);
}

} // namespace

bool CSpecFileTools::Run(int operation, const QString &input, const QString &output)
{
    const QString intermediate = SpecWorkFiles::Path(m_workFolder, SpecWorkFiles::kIntermediate);
    switch (operation) {
    case LoadContent:
        return Load(input);
    case SaveIntermediate:
        return CopyLines(intermediate, output);
    case LoadIntermediate:
        return CopyLines(input, intermediate);
    case AnalyseContent:
        return Analyse(output);
    case CheckLogicFile:
        return Check(input);
    // SaveContent lands here, and so does any number outside the enum.
    default:
        return Save(output);
    }
}

bool CSpecFileTools::Save(const QString &output)
{
    const QString extension = CSpecReadInput::Extension(output);
    if (extension != u"txt" && extension != u"rtf") {
        m_host.ShowMessage(kUnsupported);
        return false;
    }
    const CZupFunction *root = Root();
    const bool rtf = extension == u"rtf";
    const QByteArray bytes = rtf ? RootRtf(*root) : CodePage::ToCp932(root->Contents).bytes;
    QString failure;
    if (WriteWholeFile(output, bytes, &failure))
        return true;
    m_host.ShowMessage(failure);
    return false;
}

bool CSpecFileTools::Load(const QString &input)
{
    // Read into a local first, so that a file that cannot be used leaves the root untouched.
    stSpecInput read;
    QString error;
    if (!CSpecReadInput::Read(input, read, error)) {
        m_host.ShowMessage(error);
        return false;
    }
    CZupFunction *root = Root();
    root->Contents = WithContentLineEnds(read.Text);
    // RootRtf() prefers the compressed bytes to the plain text. Loading plain text therefore has
    // to empty them, or a later save as rtf would write the previous document.
    root->CompressedContents = read.IsRtf ? CompressContent(read.Rtf) : QByteArray();
    root->OriginalSize = read.IsRtf ? read.Rtf.size() : 0;
    if (CCoreServices *services = CCoreServices::Instance()) {
        services->SetDocumentModified();
        services->UpdateAllPanes();
    }
    return true;
}

bool CSpecFileTools::CopyLines(const QString &from, const QString &to)
{
    QStringList lines;
    QString error;
    // The source is read whole before the destination is written, so an unreadable source leaves
    // the destination as it was.
    if (!SpecTextFile::ReadLines(from, lines, error)) {
        m_host.ShowMessage(QStringLiteral("入力ファイルのオープンに失敗しました。\n") + error);
        return false;
    }
    // This concerns SaveIntermediate, whose destination name comes from the caller.
    if (to.isEmpty()) {
        m_host.ShowMessage(QStringLiteral("出力ファイルの作成に失敗しました。"));
        return false;
    }
    QString failure;
    if (!SpecTextFile::WriteLines(to, lines, &failure)) {
        m_host.ShowMessage(failure);
        return false;
    }
    return true;
}

bool CSpecFileTools::Analyse(const QString &output)
{
    if (output.isEmpty()) {
        m_host.ShowMessage(QStringLiteral("形態素解析出力ファイル名が設定されていません。"));
        return false;
    }
    CMorphologicalAnalyzerRun analyser(&m_host);
    analyser.InputPath = SpecWorkFiles::Path(m_workFolder, SpecWorkFiles::kMorphInput);
    analyser.OutputPath = output;
    analyser.AnalyzerProgram = AnalyserProgram;
    analyser.CodePage = AnalyserCodePage;
    // The result is kept because the analyser's input file is removed after success and failure
    // alike. The output file stays, being what the operation was asked to produce.
    const bool ran = analyser.RunOnText(Root()->Contents);
    QFile::remove(analyser.InputPath);
    return ran;
}

bool CSpecFileTools::Check(const QString &input)
{
    if (CSpecReadInput::Extension(input) != u"txt") {
        m_host.ShowMessage(kUnsupported);
        return false;
    }
    // Findings go to the results pane and still count as success; false means that the file could
    // not be read.
    return CLogicTextChecker::CheckFileToResults(input);
}
