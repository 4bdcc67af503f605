#include "ui/SingleLineField.h"

#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "platform/ui/DialogControls.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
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
    // Told once the field has taken the text: the tip must not come inside its change.
    void TellCut(int cut) const
    {
        QLineEdit *field = m_field;
        const QString text = GetMessageCatalog().TextCutToFieldLimit(m_limit, cut);
        QTimer::singleShot(0, field, [field, text] {
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), text, field);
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
