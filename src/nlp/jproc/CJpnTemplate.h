#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The conversion template: tag lines, each followed by its value line, in CP932.
// Lines beginning with "#" between a tag and its value are remarks.
class CJpnTemplate
{
  public:
    static constexpr qint64 kMaxSize = 1024 * 1024;
    static const QString kOpenMessage;

    static const QString kGuideTag;
    static const QString kEditFileTag;
    static const QString kAnalyzerTag;
    static const QString kParserTag;
    static const QString kExecutionFolderTag;
    static const QString kEvaluationTag;
    static const QString kEvaluationAnalyzerTag;

    // False, with errorString(), when the file cannot be read, is over the cap or
    // is no CP932 text.
    bool Read(const QString &path);
    // The lines of a template already decoded; its file names resolve in the folder.
    void SetText(const QString &text, const QString &folder);

    // The value of the first occurrence of the tag: the first line after it that is
    // no remark, whatever it holds. Nothing when the tag or its value is missing.
    std::optional<QString> FindTemplateValue(const QString &tag) const;
    // A file name value as a path inside the template's folder. Absolute names and
    // names that climb out with ".." are refused: the route truncates and deletes
    // the files they name. Empty, with errorString(), when refused.
    QString ResolveFile(const QString &tag, const QString &value);

    QString Folder() const { return m_folder; }
    QString errorString() const { return m_error; }

  private:
    QStringList m_lines;
    QString m_folder;
    QString m_error;
};
