#pragma once

class CDocumentData;
class QWidget;

// Stores the document as a new version: refused when the history is full,
// otherwise the new-version dialog with the proposed numbers, then the save
// through the application. True only when a version was stored.
bool StoreNewVersion(CDocumentData &data, QWidget *parent);

// The version question that the Save and Save As commands ask first when the
// document stores versions automatically. True when the command goes on with
// a plain save; false when it stops (a version was stored, storing failed or
// was refused, or the user cancelled).
bool PromptSaveAsNewVersion(CDocumentData &data, QWidget *parent);
