#pragma once

#include "statetable/ZipcTextForms.h"

#include <QString>

#include <cstdint>
#include <vector>

class CLogicWriter;
class CXferZipc;
struct stStateMember;
struct stEventMember;
struct stAbstractActionParent;
struct stActivity;

// Writes a state-transition model read from a ZIPC text as logic: the header
// lines as comments, then a switch over the states whose cases each hold a
// switch over the events, whose cases hold the action of that event in that
// state. Each text is written in the document's own form where CP932 read it
// back otherwise. Texts that do not fit the notation are shortened or cleaned,
// with a line in the results pane that names them.
class CZipcLogicImport
{
  public:
    // No more lines than a function's logic can be exchanged in.
    static constexpr qsizetype kMaxLines = 100000;

    CZipcLogicImport(CXferZipc &xfer, CLogicWriter &writer);

    // 0, or -1 when the logic would grow past kMaxLines.
    int Write();

  private:
    struct Switch
    {
        bool open = false;
    };

    bool TooLarge() const;
    void WriteCommentText(const QString &text);
    void Report(const QString &message);
    // The model's texts in the document's forms (CZipcTextForms), with a results line for
    // each that may stand for another.
    void TakeDocumentForms();
    void TakeDocumentForm(QString &text);
    void ReportCleaned(const QString &before, const QString &after);
    void CheckAndClean(QString &member, QString &status, bool switchCase);
    void WriteSwitchCase(QString member, QString caseText, Switch &state, bool isDefault);
    void CloseSwitch(Switch &state, bool hasDefault);
    void WriteLine(uint8_t kind, QString member, QString status);
    void WriteActivity(int64_t position, const std::vector<stActivity> &list, const QString &name);

    void WriteStates();
    void WriteStateMember(const stStateMember &member, Switch &state, bool isDefault);
    void WriteStateGroup(size_t position, Switch &state, int depth);
    void WriteEvents();
    void WriteEventMember(const stEventMember &member, Switch &state, bool isDefault);
    void WriteEventGroup(size_t position, Switch &state, int depth);

    bool WriteSlotAction(int64_t slot);
    bool WriteParent(int64_t type, int64_t index, int depth);
    bool WriteChildSlot(const stAbstractActionParent &parent, int64_t loopKind, int64_t slot, int depth,
                        bool &conditionTable);
    bool WriteConditionTable(const stAbstractActionParent &parent, int depth);

    CXferZipc &m_xfer;
    CLogicWriter &m_writer;
    CZipcTextForms m_forms;
    std::vector<int64_t> m_firstStateAt;
    std::vector<int64_t> m_firstEventAt;
};
