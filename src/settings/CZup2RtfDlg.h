#pragma once

#include "output/ContentRtfExport.h"

#include <QDialog>

class CDocumentData;
class CZupFunction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

// Exports the document, or a chosen part of it, as one RTF file (dialog 840):
// table of contents, header fields, contents and logic of the unit functions.
class CZup2RtfDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CZup2RtfDlg(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    enum class RtfExportEnd { Written, TooMany, Stopped, Failed };

    int32_t CheckedItems() const;
    // Builds the document and writes it under the run's progress window; failure gets the
    // message of a write that failed.
    RtfExportEnd ExportUnderProgress(ExportRange range, CZupFunction *current, const QString &path,
                                     QString *failure) const;

    CDocumentData &m_data;
    QCheckBox *m_items[4] = {};
    QButtonGroup *m_range = nullptr;
    QLineEdit *m_path = nullptr;
};
