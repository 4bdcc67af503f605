#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <array>

class QLineEdit;
struct stLogicLine;

// The memo and the three links of a marked logic line. OK hands back the
// texts, Delete (result Deleted) asks to remove the mark altogether; the line
// itself changes only through ApplyLineMarkResult.
class CLineMarkDialog : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int Deleted = 3;

    explicit CLineMarkDialog(const stLogicLine &line, QWidget *parent = nullptr);

    QString Memo() const { return m_memo; }
    const std::array<QString, 3> &Links() const { return m_links; }
    // What the fields show now, before the dialog has ended.
    QString TypedMemo() const;
    std::array<QString, 3> TypedLinks() const;

    void accept() override;

  private:
    void BuildControls();
    void OpenLink(int link);

    QString m_memo;
    std::array<QString, 3> m_links;
    QLineEdit *m_memoEdit = nullptr;
    std::array<QLineEdit *, 3> m_linkEdits{};
};

// Applies the dialog's end to the line: OK stores the memo and links, Deleted
// clears the marks, the memo and the links, Cancel changes nothing. True when
// the line was changed, so that the caller marks the document modified and
// repaints.
bool ApplyLineMarkResult(int result, const CLineMarkDialog &dialog, stLogicLine &line);
// Runs the dialog for a marked line and applies its result; false when nothing changed.
bool EditLineMark(stLogicLine &line, QWidget *parent);
// The address a link text stands for: a web or mail address as written, any
// other text as a local path.
QUrl LinkTextToUrl(const QString &text);
