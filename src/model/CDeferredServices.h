#pragma once

#include "model/CCoreServices.h"

#include <functional>
#include <vector>

// The services of a reading off the interface thread: what it would tell the user (message
// boxes, results-pane lines, the modified flag) is kept, and told on the interface thread
// afterwards, in the same order. Its message boxes take their first button; the windows are
// not refreshed, the reading's document being shown by no window yet.
class CDeferredServices : public CCoreServices
{
  public:
    void UpdateAllPanes() override {}
    Answer MessageBox(const QString &text, Icon icon, Buttons buttons) override;
    void AddResultLine(const QString &text, uint64_t functionId, int64_t value) override;
    void AddHeaderJumpLine(const QString &text, uint64_t functionId) override;
    void ClearResults() override;
    void CloseFunctionWindow(const CZupFunction *) override {}
    void SetDocumentModified() override;

    // Tells what was kept to the services given, once; nothing without any.
    void TellTo(CCoreServices *services);

  private:
    std::vector<std::function<void(CCoreServices &)>> m_kept;
};
