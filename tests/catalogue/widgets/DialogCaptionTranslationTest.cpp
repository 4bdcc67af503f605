/*
 * Builds a dialog with Japanese captions, lets the message catalogue translate it, and compares
 * the resulting texts, once in English and once in Japanese. The catalogue is shared through
 * GetMessageCatalog, so a test sets the language before translating and the fixture puts English
 * back afterwards.
 */
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"
#include "support/QtPrinters.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A dialog designed in Japanese: standard buttons, a label and an edit holding a
// standard caption, a group with a radio button, and an embedded page of its own.
class DesignedDialog : public QDialog
{
  public:
    DesignedDialog()
    {
        auto *layout = new QVBoxLayout(this);
        // The last two captions differ only in the trailing dots; the English test expects the
        // shorter one to become Refer and the dotted one to stay, which shows that captions match
        // whole.
        for (const char *caption : {"OK", "キャンセル", "参照", "参照..."})
            layout->addWidget(new QPushButton(QString::fromUtf8(caption), this));
        label = new QLabel(QStringLiteral("ファイル名"), this);
        edit = new QLineEdit(QStringLiteral("ファイル名"), this);
        group = new QGroupBox(QStringLiteral("削除"), this);
        // The parent is the group, not the dialog, so translating it needs a search below the
        // direct children.
        radio = new QRadioButton(QStringLiteral("追加"), group);
        page = new QWidget(this);
        SetDialogId(page, 1);
        pageButton = new QPushButton(QStringLiteral("キャンセル"), page);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addWidget(group);
        layout->addWidget(page);
    }

    QStringList ButtonTexts() const
    {
        QStringList texts;
        // Direct children only, so pageButton, whose parent is page, is left out and the list
        // holds the four captions in creation order.
        for (const QPushButton *button : findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
            texts.append(button->text());
        return texts;
    }

    QLabel *label;
    QLineEdit *edit;
    QGroupBox *group;
    QRadioButton *radio;
    QWidget *page;
    QPushButton *pageButton;
};

class DialogCaptions : public ::testing::Test
{
  protected:
    void TearDown() override { GetMessageCatalog().SetLanguage(kLanguageEnglish); }
};

} // namespace

TEST_F(DialogCaptions, EnglishReplacesExactStandardCaptionsOfTheDialogsOwnControls)
{
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    DesignedDialog dialog;
    GetMessageCatalog().TranslateDialogCaptions(&dialog);
    EXPECT_EQ(dialog.ButtonTexts(), QStringList({"OK", "Cancel", "Refer", QStringLiteral("参照...")}));
    EXPECT_EQ(dialog.label->text(), "File name");
    // The edit holds the same text as the label, yet it is content a user could have typed, so it
    // must stay.
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("ファイル名"));
    EXPECT_EQ(dialog.group->title(), "Delete");
    EXPECT_EQ(dialog.radio->text(), "Add");
    EXPECT_EQ(dialog.pageButton->text(), QStringLiteral("キャンセル"))
        << "an embedded page translates itself";
}

TEST_F(DialogCaptions, JapaneseKeepsTheDesign)
{
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    DesignedDialog dialog;
    GetMessageCatalog().TranslateDialogCaptions(&dialog);
    EXPECT_EQ(dialog.ButtonTexts(), QStringList({"OK", QStringLiteral("キャンセル"), QStringLiteral("参照"),
                                                 QStringLiteral("参照...")}));
    EXPECT_EQ(dialog.label->text(), QStringLiteral("ファイル名"));
    EXPECT_EQ(dialog.group->title(), QStringLiteral("削除"));
}
