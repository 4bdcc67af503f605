#pragma once

class CMainFrame;

// The frame's commands of the notes pane and the line marks.
namespace NotesAndMarkCommands {

// The frame's edit commands act on the notes only while the notes have the focus.
bool IsNotesCommandEnabled(const CMainFrame &frame, int commandId);
void RunNotesCommand(const CMainFrame &frame, int commandId);

// The line-mark settings; a change of the tables re-texts the menu bar.
void OnTivraSettings(CMainFrame &frame);
// The mark search: the dialog's choice, then the list in the results pane.
void OnTivraSearch(CMainFrame &frame);

} // namespace NotesAndMarkCommands
