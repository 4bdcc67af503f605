#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLineEdit;
class QPlainTextEdit;

// The new-version dialog: shows the proposed number, the time and the user
// who stores, and collects the number and the comment of a version about to
// be stored. The caller sets the numbers before and reads all five after OK.
class CFileVersion : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kMajorDigits = 4;
    static constexpr int kMinorDigits = 2;
    static constexpr int kCommentLength = 256;
    static constexpr int kAuthorLength = 255;

    CFileVersion(int32_t major, int32_t minor, QWidget *parent = nullptr);

    void accept() override;

    int32_t major = 0;
    int32_t minor = 0;
    QString time;
    QString author;
    QString comment;

  private:
    void BuildControls();
    void OnInitDialog();
    void LimitComment();

    QLineEdit *m_major = nullptr;
    QLineEdit *m_minor = nullptr;
    QLineEdit *m_time = nullptr;
    QLineEdit *m_author = nullptr;
    QPlainTextEdit *m_comment = nullptr;
};
