/*
 * Holds a conversion template as lines and looks values up in it by tag. Read() or SetText() must
 * fill the lines and the folder first; FindTemplateValue() then fetches a value, and ResolveFile()
 * turns a file name value into a path under that folder.
 */
#include "nlp/jproc/CJpnTemplate.h"

#include "nlp/specconv/SpecTextFile.h"

#include <QDir>
#include <QFileInfo>

const QString CJpnTemplate::kOpenMessage = QStringLiteral("テンプレートファイルのオープンに失敗しました。");
const QString CJpnTemplate::kGuideTag = QStringLiteral("[変換ガイド]");
const QString CJpnTemplate::kEditFileTag = QStringLiteral("[編集ファイル]");
const QString CJpnTemplate::kAnalyzerTag = QStringLiteral("[形態素解析コマンド]");
const QString CJpnTemplate::kParserTag = QStringLiteral("[構文解析コマンド]");
const QString CJpnTemplate::kExecutionFolderTag = QStringLiteral("[構文評価実行パス]");
const QString CJpnTemplate::kEvaluationTag = QStringLiteral("[構文評価コマンド]");
const QString CJpnTemplate::kEvaluationAnalyzerTag = QStringLiteral("[構文評価形態素解析コマンド]");

bool CJpnTemplate::Read(const QString &path)
{
    // Cleared before the read, so a failed one leaves no tags of an earlier template to be found.
    m_lines.clear();
    m_error.clear();
    m_folder = QFileInfo(path).absolutePath();
    QString text;
    if (!SpecTextFile::ReadText(path, text, m_error, kMaxSize))
        return false;
    m_lines = SpecTextFile::SplitLines(text);
    return true;
}

void CJpnTemplate::SetText(const QString &text, const QString &folder)
{
    m_lines = SpecTextFile::SplitLines(text);
    m_folder = folder;
    m_error.clear();
}

std::optional<QString> CJpnTemplate::FindTemplateValue(const QString &tag) const
{
    // The whole line must equal the tag. An empty line after it counts as a value, which keeps an
    // empty value apart from a missing one (nullopt).
    const qsizetype at = m_lines.indexOf(tag);
    if (at < 0)
        return std::nullopt;
    for (qsizetype i = at + 1; i < m_lines.size(); ++i) {
        if (!m_lines[i].startsWith(u'#'))
            return m_lines[i];
    }
    return std::nullopt;
}

QString CJpnTemplate::ResolveFile(const QString &tag, const QString &value)
{
    // Templates written on Windows separate folders with a backslash.
    const QString name = QString(value).replace(u'\\', u'/');
    const QStringList parts = name.split(u'/');
    // The colon test also catches drive-relative names such as "C:edit.txt". Only a whole ".."
    // part is refused, so "a..b.txt" passes.
    if (name.trimmed().isEmpty() || QDir::isAbsolutePath(name) || name.contains(u':') ||
        parts.contains(QStringLiteral(".."))) {
        m_error = QStringLiteral("%1の「%2」はテンプレートのフォルダの中のファイル名ではないため使えません。")
                      .arg(tag, value);
        return {};
    }
    return QDir::cleanPath(m_folder + u'/' + name);
}
