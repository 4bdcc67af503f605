#pragma once

#include "settings/CSettingsFrame.h"

class CZUPApp;

// The application's answers to the settings pages: its documents folder, the
// document's title, open mode and saving, its function windows, and the main
// frame's autosave timer and panes. Installed while it lives.
class CSettingsFrameAdapter : public CSettingsFrame
{
  public:
    explicit CSettingsFrameAdapter(CZUPApp &app);
    ~CSettingsFrameAdapter() override;
    CSettingsFrameAdapter(const CSettingsFrameAdapter &) = delete;
    CSettingsFrameAdapter &operator=(const CSettingsFrameAdapter &) = delete;

    QString DocumentsFolder() const override;
    QString DocumentTitle() const override;
    bool IsDocumentEditable() const override;
    QString SaveDocument() override;
    void TrimFunctionWindows() override;
    void StartAutoSaveTimer(int minutes) override;
    void StopAutoSaveTimer() override;
    void ApplyResultsFont(const stCharFormat &format) override;
    void ApplyNotesFont(const stCharFormat &format) override;
    void ApplyIndexViewSettings() override;
    void RelayoutStructureDiagram() override;

  private:
    // The frame's pane view of the type, or null.
    template <class View> View *Pane(int paneId) const;

    CZUPApp &m_app;
};
