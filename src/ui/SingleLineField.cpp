#include "ui/SingleLineField.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/TextUtilities.h"
#include "platform/ui/DialogControls.h"

#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace {

// The field's own length limit would cut a pasted text before anyone could tell; the
// validator takes its place and keeps the limit itself.
constexpr int kLineEditIntake = 32767;

class CSingleLineValidator : public QValidator
{
  public:
    CSingleLineValidator(QLineEdit &field, int limit) : QValidator(&field), m_field(&field), m_limit(limit) {}

    State validate(QString &input, int &position) const override
    {
        const QString cleaned = CleanSingleLine(input);
        const QString kept = cleaned.size() > m_limit ? CutToField(cleaned, m_limit) : cleaned;
        if (kept == input)
            return Acceptable;
        // The caret keeps its place after what came in, less what was cleaned away.
        position = int(std::clamp<qsizetype>(position - (input.size() - cleaned.size()), 0, kept.size()));
        if (kept.size() < cleaned.size())
            TellCut(int(cleaned.size() - kept.size()));
        input = kept;
        return Acceptable;
    }

  private:
    // Told once the field has taken the text, not inside its change. A box, not a tip:
    // the release of the key that pasted would take a tip away at once.
    void TellCut(int cut) const
    {
        const QString text = GetMessageCatalog().TextCutToFieldLimit(m_limit, cut);
        QTimer::singleShot(0, m_field, [text] {
            if (CCoreServices *services = CCoreServices::Instance())
                services->MessageBox(text, CCoreServices::Icon::Information, CCoreServices::Buttons::Ok);
        });
    }

    QLineEdit *m_field;
    int m_limit;
};

} // namespace

void KeepSingleLine(QLineEdit &field, int limit)
{
    field.setMaxLength(kLineEditIntake);
    field.setValidator(new CSingleLineValidator(field, limit));
    // The field takes a cleaned text as set anew, which forgets that the user edited it.
    QObject::connect(&field, &QLineEdit::textEdited, &field, [&field] { field.setModified(true); });
}

QLineEdit *MakeSingleLineEdit(QWidget *parent, int id, int limit)
{
    QLineEdit *field = MakeLineEdit(parent, id, limit);
    KeepSingleLine(*field, limit);
    return field;
}
