#pragma once

#include <QString>

class CStepHost;
class CZupFunction;

// The single file operations around the requirements-document conversion, on the
// content of the root unit function and the work folder's intermediate file.
class CSpecFileTools
{
  public:
    enum Operation {
        SaveContent = 0,
        LoadContent = 1,
        SaveIntermediate = 2,
        LoadIntermediate = 3,
        AnalyseContent = 4,
        CheckLogicFile = 5,
    };
    static constexpr int kOperationCount = 6;

    CSpecFileTools(CStepHost &host, QString workFolder) : m_host(host), m_workFolder(std::move(workFolder)) {}

    QString AnalyserProgram; // already confirmed by the user
    QString AnalyserCodePage = QStringLiteral("UTF-8");

    // Carries the operation out; false after its message.
    bool Run(int operation, const QString &input, const QString &output);

  private:
    bool Save(const QString &output);
    bool Load(const QString &input);
    bool CopyLines(const QString &from, const QString &to);
    bool Analyse(const QString &output);
    bool Check(const QString &input);

    CStepHost &m_host;
    QString m_workFolder;
};
