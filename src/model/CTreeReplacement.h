#pragma once

class CDocumentData;

// A command that replaces the unit functions below the root or the root's own
// lines and content (the C and Simulink imports, the Japanese-processing route,
// the conversion of a requirements text, the requirements-tool read). Every such command
// treats the open windows alike: from its start the root's window is closed, so
// that no window keeps the text or the undo history of what goes; at its end
// every line takes its derived state, the document is marked modified, the
// root's window opens again on what came, and the whole change is the one step
// Edit > Undo takes back.
class CTreeReplacement
{
  public:
    explicit CTreeReplacement(CDocumentData &data);
    // Finishes when Finish was not called.
    ~CTreeReplacement();
    CTreeReplacement(const CTreeReplacement &) = delete;
    CTreeReplacement &operator=(const CTreeReplacement &) = delete;

    // Call after the tree is rebuilt and the views refreshed.
    void Finish();
    // Call instead, once the document is put back as it was: it is not marked
    // modified, and the root's window opens again.
    void Abandon();

  private:
    CDocumentData &m_data;
    bool m_finished = false;
};
