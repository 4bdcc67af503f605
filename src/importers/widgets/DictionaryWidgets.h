#pragma once

#include "importers/dictionary/CDictionaryTranslation.h"
#include "platform/core/CTranslationDictionary.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

class QGroupBox;
class QTreeWidget;
class QWidget;

// What the dictionary dialogs and the signal selection share: the list in
// report form, its search, the target and range buttons and the texts in the
// interface language.

// The width of a list's "番号" column: 40, or what five digits need.
int NumberColumnWidth(const QTreeWidget *list);
// A list in report form with full-row selection, with the list's id, at least
// 640 by 240.
QTreeWidget *MakeDictionaryList(QWidget *parent);
// Shows the rows under a first column "番号" ("%05d" from 1) and one column
// per field; a NULL shows empty. In a name-table list the 種別 column is narrow.
void FillDictionaryList(QTreeWidget *list, const CTranslationDictionary::Rows &rows, bool nameTable);
// The index of the selected row, or -1.
qsizetype SelectedRow(const QTreeWidget *list);
// Scans the rows after `lastFound` for the first whose 原文 contains the text,
// selects it and scrolls it into view; returns it, or -1 (and selects nothing)
// when no later row has it. An empty text finds nothing and keeps `lastFound`.
qsizetype SearchDictionaryList(QTreeWidget *list, qsizetype lastFound, const QString &text);

// A group box of radio buttons with their ids, one exclusive group.
QGroupBox *MakeRadioGroup(QWidget *parent, int groupId, const QString &title,
                          std::initializer_list<std::pair<int, QString>> buttons);
bool IsRadioChecked(const QWidget *dialog, int id);
void CheckRadio(QWidget *dialog, int id);
// The four target buttons, with their Japanese template captions.
QGroupBox *MakeTargetGroup(QWidget *parent, const QString &title);
// The three range buttons, with their Japanese template captions.
QGroupBox *MakeRangeGroup(QWidget *parent, int groupId, const QString &title);
// Gives the target and range buttons the catalogue's captions.
void TranslateTargetButtons(QWidget *dialog);
void TranslateRangeButtons(QWidget *dialog);
stNameTargets TargetsOf(const QWidget *dialog);
// The kinds of the name tables a list shows for the target buttons, in order.
QList<int> ShownKinds(const QWidget *dialog);
FunctionRange RangeOf(const QWidget *dialog);

// The text of the interface language, its first ASCII letter upper-cased.
QString LanguageText(const char16_t *japanese, const char16_t *english);
