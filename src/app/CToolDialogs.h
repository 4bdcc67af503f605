#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class CMainFrame;
class QDialog;

// The frame's modeless tool dialogs (search, replace, prefix, member
// registration), each shown by its command: filled from the active function
// window, centred over the frame, alone among the tool dialogs, and with the
// focus in its first edit field.
class CToolDialogs
{
  public:
    enum class TextSource {
        Selection,    // the selected text of the active header form
        FunctionName, // the name of the active window's unit function
    };
    struct stToolDialog
    {
        QDialog *dialog = nullptr;
        TextSource source = TextSource::Selection;
        // How much of the text the dialog takes.
        int textLimit = 256;
        // Takes a non-empty text; an empty one leaves the dialog's previous text.
        std::function<void(const QString &)> setText;
        // Selects the whole first edit field once it has the focus.
        bool selectText = false;
    };
    static constexpr int kSearchTextLimit = 64;

    explicit CToolDialogs(CMainFrame &frame);

    void Register(int commandId, stToolDialog dialog);
    bool IsRegistered(int commandId) const;
    void Show(int commandId);
    // Where the selected text of the active header form comes from; by
    // default the focused field of the active function window.
    void SetSelectedTextSource(std::function<QString()> source);
    // The text a find or replace dialog starts with: that selection, empty
    // when nothing is selected.
    QString SelectedText() const;

  private:
    QString TextFor(TextSource source) const;

    CMainFrame &m_frame;
    std::map<int, stToolDialog> m_dialogs;
    std::function<QString()> m_selectedText;
};
