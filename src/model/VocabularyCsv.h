#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>

class CCp932CsvWriter;
class CDocumentData;
class CListedSettings;

// The two vocabulary files: the description-support list file (member, its
// definition, state, its definition) and the logic-vocabulary file (the names
// the logic uses, with usage count and marks, with or without definitions).

enum class VocabularyLayout {
    Unknown,
    SupportList,
    LogicVocabulary,
    LogicVocabularyWithDefinitions,
};

// The layout by the header row: four cells for the support list, five for the
// logic vocabulary, seven for it with definitions (a trailing empty cell, as
// every quoted row has, not counted).
VocabularyLayout DetectVocabularyLayout(const QList<QStringList> &rows);
// The number of the first data row whose cell count does not fit the layout; 0 when all fit.
int FindRaggedVocabularyRow(const QList<QStringList> &rows, VocabularyLayout layout);

using VocabularyReport = std::function<void(const QString &)>;
// Registers the rows of a logic-vocabulary file: missing names are added,
// empty definitions filled (a definition keeps its line feeds, a name loses
// them); each refused row is reported.
void ImportVocabularyRows(CDocumentData &data, const QList<QStringList> &rows,
                          const VocabularyReport &report);
// The same for the rows of a description-support list file.
void ImportSupportListRows(CDocumentData &data, const QList<QStringList> &rows,
                           const VocabularyReport &report);

QString LookupMemberDefinition(CDocumentData &data, const QString &member);
QString LookupStateDefinition(CDocumentData &data, const QString &member, const QString &state);

struct stStateUsage
{
    QString member;
    QString memberDefinition;
    QString state;
    uint32_t count = 0;
};

struct stMemberUsage
{
    QString name;
    uint32_t count = 0;
    std::map<QString, stStateUsage> states;
};

using VocabularyUsage = std::map<QString, stMemberUsage>;

// Every member name and member/state pair the logic of all unit functions uses.
VocabularyUsage CollectVocabularyUsage(CDocumentData &data);

// The most data rows a logic-vocabulary file holds.
inline constexpr int kMaxVocabularyRows = 10000;
// The whole logic-vocabulary file; false, with nothing added, beyond the row limit.
bool BuildLogicVocabularyCsv(CDocumentData &data, bool withDefinitions, CCp932CsvWriter &out);
// The description-support list file of the dialog's list of member items.
void BuildSupportListCsv(const CListedSettings &members, CCp932CsvWriter &out);
