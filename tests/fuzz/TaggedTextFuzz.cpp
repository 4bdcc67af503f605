// The tagged intermediate text under libFuzzer: the section check and the
// sentence-pattern scanner, with the analyser replaced by a split in the middle
// of each clause so that no process runs.
#include "FuzzText.h"
#include "QuietStepHost.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CTaggedText.h"
#include "nlp/specconv/CSpecXferZupLogic.h"
#include "nlp/specconv/SpecTextFile.h"

#include <cstddef>
#include <cstdint>

namespace {

class CHalvingConverter : public CSpecXferZupLogic
{
  public:
    using CSpecXferZupLogic::CSpecXferZupLogic;

  protected:
    bool AnalyzeClause(const QString &clause, QString &member, QString &state) override
    {
        member = clause.left(clause.size() / 2);
        state = clause.mid(clause.size() / 2);
        return !clause.isEmpty();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = SpecTextFile::SplitLines(
        FuzzText(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));
    TaggedText::CheckBalance(lines);
    CQuietHost host;
    CMorphologicalAnalyzerRun analyser(&host);
    CHalvingConverter converter(host, analyser);
    QStringList output;
    converter.ConvertLines(lines, output);
    return 0;
}
