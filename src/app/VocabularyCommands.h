#pragma once

class CMainFrame;
class CZUPView;

// The frame's commands of the vocabulary, attribute, traceability and
// process-matrix features, and their windows that live with the frame.
namespace VocabularyCommands {

// The registration and prefix tool windows and the header page of the environment settings.
void Register(CMainFrame &frame);

void OnDescriptionSupportSettings(CMainFrame &frame);
void OnImportMemberAndStateNames(CMainFrame &frame);
void OnExportMemberAndStateNames(CMainFrame &frame);
void OnFunctionAttributes(CMainFrame &frame);
void OnTraceability(CMainFrame &frame);
void OnProcessMatrix(CMainFrame &frame);

// The header form's requirement and unique-label buttons.
void OnUpdateRequirements(CZUPView &view);
void OnAssignUniqueLabel(CZUPView &view);

} // namespace VocabularyCommands
