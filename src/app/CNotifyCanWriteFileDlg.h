#pragma once

#include <QDialog>
#include <QString>

// Tells that a document opened in notify mode can now be edited. The result
// of exec() is StandardControl::Ok ("編集(&E)", also for Enter) or
// StandardControl::Cancel (also for Escape and the close box).
class CNotifyCanWriteFileDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CNotifyCanWriteFileDlg(const QString &path, QWidget *parent = nullptr);

    QString Message() const { return m_message; }

    void accept() override;
    void reject() override;

  private:
    QString m_path;
    QString m_message;
};
