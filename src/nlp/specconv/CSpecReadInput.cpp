/*
 * Loads a txt or rtf file into stSpecInput, choosing the reader by the extension; each failure
 * puts its message in error and returns false.
 */
#include "nlp/specconv/CSpecReadInput.h"

#include "docfile/CRtfReader.h"
#include "model/FunctionNameRules.h"
#include "nlp/specconv/SpecTextFile.h"

#include <QFileInfo>

QString CSpecReadInput::Extension(const QString &path)
{
    // Without a dot lastIndexOf() gives -1 and the whole path comes back: "Spec.TXT" gives "txt",
    // but "README" gives "readme", which Read() refuses.
    return path.mid(path.lastIndexOf(u'.') + 1).toLower();
}

bool CSpecReadInput::Read(const QString &path, stSpecInput &input, QString &error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("入力ファイル名が入力されていません。");
        return false;
    }
    const QString extension = Extension(path);
    if (extension != u"txt" && extension != u"rtf") {
        error = QStringLiteral("サポートしていないファイルです。");
        return false;
    }
    input.IsRtf = extension == u"rtf";
    // Only the last extension is cut, so "spec.v2.rtf" gives "spec.v2" before cleaning. The name
    // is set even if reading then fails.
    input.RootName = CleanFunctionName(QFileInfo(path).completeBaseName());
    if (!input.IsRtf) {
        QString detail;
        if (SpecTextFile::ReadText(path, input.Text, detail))
            return true;
        error = QStringLiteral("テキストファイルのオープンに失敗しました。\n") + detail;
        return false;
    }
    QString detail;
    // The raw bytes stay in the result beside the plain text, so that callers can store the
    // formatting too.
    if (!SpecTextFile::ReadBytes(path, input.Rtf, detail)) {
        error = QStringLiteral("リッチ テキストファイルのオープンに失敗しました。\n") + detail;
        return false;
    }
    CRtfReader reader;
    const std::optional<stRtfContent> content = reader.Read(input.Rtf);
    if (!content) {
        error = QStringLiteral("リッチ テキストファイルのオープンに失敗しました。\n") + reader.errorString();
        return false;
    }
    input.Text = content->PlainText();
    return true;
}
