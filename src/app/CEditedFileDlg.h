#pragma once

#include <QDialog>
#include <QString>

// Asks what becomes of the changes made to a read-only copy once its file can
// be written again: discard them, save them to another file, or nothing. The
// result of exec() is the id of the button that closed the dialog: Discard,
// Save or StandardControl::Cancel (also for Escape and the close box).
class CEditedFileDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CEditedFileDlg(const QString &path, QWidget *parent = nullptr);

    QString Message() const { return m_message; }

    void reject() override;

  private:
    QString m_path;
    QString m_message;
};
