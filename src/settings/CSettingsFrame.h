#pragma once

#include "platform/core/InstalledService.h"

#include <QString>

struct stCharFormat;

// What the settings pages ask of the application and its main frame: where the
// document stands, and what follows OK outside the document (the panes that
// take a changed font or setting at once, the function windows, the autosave
// timer). The application installs its adapter; with none installed, as for a
// page built alone, the answers are those of a program with no document open
// and no panes.
class CSettingsFrame : public InstalledService<CSettingsFrame>
{
  public:
    virtual ~CSettingsFrame() = default;

    // The folder that exports are proposed in.
    virtual QString DocumentsFolder() const;
    // The title the main window shows for the document; empty when there is none.
    virtual QString DocumentTitle() const { return {}; }
    // The document is open for editing, not read-only or for viewing a version.
    virtual bool IsDocumentEditable() const { return false; }
    // Saves the document, asking for a file when it has none; the path written,
    // or empty when nothing was written.
    virtual QString SaveDocument() { return {}; }

    // Closes the function windows beyond the number the display settings allow.
    virtual void TrimFunctionWindows() {}
    virtual void StartAutoSaveTimer(int minutes) {}
    virtual void StopAutoSaveTimer() {}
    // The results and notes panes take a changed font at once.
    virtual void ApplyResultsFont(const stCharFormat &format) {}
    virtual void ApplyNotesFont(const stCharFormat &format) {}
    // The hierarchical and index-ordered views take their settings again.
    virtual void ApplyIndexViewSettings() {}
    // The structure diagram is laid out and drawn again in its font.
    virtual void RelayoutStructureDiagram() {}
};
