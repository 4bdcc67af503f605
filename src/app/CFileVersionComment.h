#pragma once

#include <QDialog>
#include <QString>

// The version-properties dialog: shows one stored version read-only.
class CFileVersionComment : public QDialog
{
    Q_OBJECT

  public:
    CFileVersionComment(const QString &label, const QString &time, const QString &author,
                        const QString &comment, QWidget *parent = nullptr);
};
