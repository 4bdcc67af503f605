#include "nlp/jproc/CJpnTemplate.h"

#include "nlp/specconv/SpecTextFile.h"
#include "platform/core/CodePage.h"

#include <QDir>
#include <QFile>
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
    m_lines.clear();
    m_error.clear();
    m_folder = QFileInfo(path).absolutePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1: ファイルを開けません。").arg(path);
        return false;
    }
    if (file.size() > kMaxSize) {
        m_error = QStringLiteral("%1: 1MiBを超えるテンプレートは読み込めません。").arg(path);
        return false;
    }
    const QString text = CodePage::FromCp932(file.read(kMaxSize + 1));
    if (const qsizetype bad = text.indexOf(QChar(QChar::ReplacementCharacter)); bad >= 0) {
        const qsizetype line = QStringView(text).left(bad).count(u'\n') + 1;
        m_error =
            QStringLiteral("%1: %2行目にShift_JIS(CP932)の文字でないバイトがあります。").arg(path).arg(line);
        return false;
    }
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
    if (name.trimmed().isEmpty() || QDir::isAbsolutePath(name) || name.contains(u':') ||
        parts.contains(QStringLiteral(".."))) {
        m_error = QStringLiteral("%1の「%2」はテンプレートのフォルダの中のファイル名ではないため使えません。")
                      .arg(tag, value);
        return {};
    }
    return QDir::cleanPath(m_folder + u'/' + name);
}
