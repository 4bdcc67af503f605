#pragma once

#include "model/stLogicStatement.h"
#include "nlp/analysis/CCaboChaProcess.h"
#include "nlp/analysis/ConditionActionSentences.h"

#include <QString>

#include <functional>
#include <set>

class CDocumentData;
class CZupFunction;

// What the analysis asks of the user interface besides the choice of a reading.
class CNaturalLanguageAnalysisHost : public CCaseChooser
{
  public:
    virtual void ShowWarning(const QString &text) = 0;
    // Polled between unit functions.
    virtual bool CancelRequested() { return false; }
    // Runs the parse of one unit function, which touches no window and no document; the
    // work asks the function it is given whether the user wants it to stop. A host with
    // windows runs it off the interface thread under a progress window whose Cancel says so.
    // True when the user stopped it.
    virtual bool RunAway(const std::function<void(const std::function<bool()> &stopRequested)> &work)
    {
        work([] { return false; });
        return false;
    }
};

struct stNaturalLanguageAnalysisOptions
{
    QString TemplatePath;
    bool Overwrite = false;
    bool ReportPatterns = false;
    QString StateNameFiller;
};

// Writes the logic of unit functions from the Japanese prose of their content: the text is
// preprocessed with the template, parsed, cut into conditions and actions, and the user
// chooses where a unit reads several ways. The generated lines replace the logic and the
// unit function's Fn lines follow them.
class CNaturalLanguageAnalysisRun
{
  public:
    // The preprocess template is read up to this size.
    static constexpr int64_t kMaxTemplateBytes = 1024 * 1024;

    CNaturalLanguageAnalysisRun(CDocumentData &data, CNaturalLanguageAnalysisHost &host,
                                CCaboChaProcess parser = MakeCaboChaCommand());

    // Analyses each unit function once, then refreshes the views; when the user cancels, the
    // run stops and every unit function keeps the logic it had. The number of unit functions
    // whose logic was replaced.
    int Run(const std::set<CZupFunction *> &functions, const stNaturalLanguageAnalysisOptions &options);
    // False when the function was skipped or its analysis failed; its logic is then unchanged.
    bool RunAnalysis(CZupFunction &function, const stNaturalLanguageAnalysisOptions &options);
    // The sentences of the text; nothing, after a message naming the function, when the
    // parser failed or its output could not be read.
    std::optional<SentenceList> ParseCaboChaResult(const QString &text, TemporarySaveTable saves,
                                                   const QString &functionName);

  private:
    QString Preprocess(const QString &text, const QString &templatePath, std::set<uint64_t> &report,
                       TemporarySaveTable &saves);
    // The decoded template; nothing, after a message naming the file and the reason, when
    // it cannot be read or is no CP932 text.
    std::optional<QString> ReadTemplate(const QString &path);
    void ShowRefusals(const struct stPreprocessRefusals &refusals);

    CDocumentData &m_data;
    CNaturalLanguageAnalysisHost &m_host;
    CCaboChaProcess m_parser;
    bool m_refusalsShown = false;
    bool m_stopped = false;
};
