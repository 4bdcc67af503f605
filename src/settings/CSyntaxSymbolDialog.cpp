/*
 * Lets the user edit construct keywords and colours, particle words and auxiliary verbs, and
 * writes them to the document in one step. The constructor builds three groups of controls; Fill
 * then loads the document's tables into m_working, m_verbs and the particle edits. The slots
 * change those copies and redraw the affected rows and fields. Check looks for one problem at a
 * time and may repair the copies after asking, and Apply stores them and reports a change. List
 * rows and table entries share the same index, so a change to a table has to be followed by a
 * refill or a row update.
 */
#include "settings/CSyntaxSymbolDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/FontControls.h"
#include "model/AuxiliaryVerbLinks.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CDocumentLineRefresh.h"
#include "model/ConstructKeywords.h"
#include "model/LogicIndent.h"
#include "model/Palette.h"
#include "model/TextUtilities.h"
#include "platform/ui/DialogControls.h"
#include "ui/DialogTexts.h"
#include "ui/EnvironmentRefresh.h"
#include "ui/SingleLineField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// A verb that OnDefaultVerbs offers. The text is a UTF-16 literal, converted to a QString when the
// list item is made.
struct stDefaultVerb
{
    int id;
    const char16_t *text;
};
constexpr stDefaultVerb kDefaultVerbs[] = {
    {1, u"となった"}, {2, u"になった"}, {3, u"に変わった"}, {4, u"である"}, {5, u"であった"}};

// The particle words in the order of their edits.
QString *ParticleWords(stParticleSettings &settings, int index)
{
    // The order has to match the label and edit ids in BuildParticleGroup: index 1 is the switch
    // word here and the SwitchParticle edit there. The array is local, but the returned pointer
    // leads into the caller's settings and stays valid as long as they do. The index is not
    // checked and must be 0 to 7.
    QString *words[] = {&settings.If,  &settings.Switch,   &settings.DoInfix,   &settings.DoSuffix,
                        &settings.For, &settings.ForInfix, &settings.ForSuffix, &settings.While};
    return words[index];
}

// Without core services nobody can be asked, so the answer is Cancel and the callers leave their
// data unrepaired.
CCoreServices::Answer AskQuestion(const QString &question)
{
    CCoreServices *services = CCoreServices::Instance();
    return services ? services->MessageBox(question, CCoreServices::Icon::Question,
                                           CCoreServices::Buttons::OkCancel)
                    : CCoreServices::Answer::Cancel;
}

// Returns false in every case, so that ValidateSymbols can show the message and fail in a single
// return statement.
bool ShowSymbolError(const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Error, CCoreServices::Buttons::Ok);
    return false;
}

} // namespace

CAuxiliaryVerbListedSettingsItem::CAuxiliaryVerbListedSettingsItem(QString text, bool aware, int id,
                                                                   bool linkedById)
    : CListedSettingsItem(std::move(text)), aware(aware), id(id), linkedById(linkedById)
{
}

bool CAuxiliaryVerbListedSettingsItem::IsInvalid() const
{
    // ValidateAuxiliaryVerbs calls this through the list's base items, so the rule for verbs stays
    // out of the generic list.
    return ContainsNotationSymbol(text);
}

CSyntaxSymbolDialog::CSyntaxSymbolDialog(CDocumentData &data, QWidget *parent)
    : CEnvironmentPage(QStringLiteral("        ") + GetMessageCatalog().SymbolsInLogic(), kDialogId, parent),
      m_data(data)
{
    auto *grid = new QGridLayout(this);
    BuildSymbolGroup(grid);
    BuildParticleGroup(grid);
    BuildVerbGroup(grid);
}

void CSyntaxSymbolDialog::BuildSymbolGroup(QGridLayout *grid)
{
    auto *group = WithControlId(new QGroupBox(QStringLiteral("構文記号"), this), SymbolGroup);
    auto *layout = new QGridLayout(group);
    m_constructs = WithControlId(new QListWidget(group), Constructs);
    m_defaultKeyword = MakeReadOnlyEdit(group, DefaultKeyword);
    m_keyword = MakeSingleLineEdit(group, Keyword, kKeywordLimit);
    m_color = MakeColorList(group, KeywordColor);
    m_color->addItems(PaletteColorNames());
    m_keywordDefault = MakeButton(group, KeywordDefault, QStringLiteral("デフォルト"));
    QPushButton *allDefault = MakeButton(group, AllDefault, QStringLiteral("すべてデフォルト"));
    layout->addWidget(m_constructs, 0, 0, 6, 1);
    layout->addWidget(m_defaultKeyword, 0, 1);
    layout->addWidget(m_keyword, 1, 1);
    layout->addWidget(m_color, 2, 1);
    layout->addWidget(m_keywordDefault, 3, 1);
    layout->addWidget(allDefault, 4, 1);
    grid->addWidget(group, 0, 0, 2, 1);
    connect(m_constructs, &QListWidget::currentRowChanged, this, &CSyntaxSymbolDialog::ShowSelectedConstruct);
    connect(m_keyword, &QLineEdit::textEdited, this, &CSyntaxSymbolDialog::OnKeywordEdited);
    connect(m_color, &QComboBox::activated, this, &CSyntaxSymbolDialog::OnColorChosen);
    connect(m_keywordDefault, &QPushButton::clicked, this, &CSyntaxSymbolDialog::OnKeywordDefault);
    connect(allDefault, &QPushButton::clicked, this, &CSyntaxSymbolDialog::OnAllDefault);
}

void CSyntaxSymbolDialog::BuildParticleGroup(QGridLayout *grid)
{
    auto *group = WithControlId(new QGroupBox(QStringLiteral("助詞の自動挿入"), this), ParticleGroup);
    auto *layout = new QGridLayout(group);
    // Labels and edits are paired by position. The labels start out empty and get their captions
    // by these ids in Fill; 1770 is left out because it is the id of the language label.
    const int labelIds[8] = {1766, 1767, 1768, 1769, 1771, 1772, 1773, 1774};
    const int editIds[8] = {IfParticle,  SwitchParticle, DoInfix,   DoSuffix,
                            ForParticle, ForInfix,       ForSuffix, WhileParticle};
    for (int i = 0; i < 8; ++i) {
        m_particles[i] = MakeSingleLineEdit(group, editIds[i], 256);
        layout->addWidget(MakeLabel(group, labelIds[i], QString()), i, 0);
        layout->addWidget(m_particles[i], i, 1);
    }
    m_language = WithControlId(new QComboBox(group), Language);
    layout->addWidget(MakeLabel(group, LanguageLabel, QStringLiteral("言語:")), 8, 0);
    layout->addWidget(m_language, 8, 1);
    QPushButton *defaults = MakeButton(group, ParticleDefault, QStringLiteral("デフォルト"));
    layout->addWidget(defaults, 9, 1, Qt::AlignRight);
    grid->addWidget(group, 0, 1);
    connect(defaults, &QPushButton::clicked, this, &CSyntaxSymbolDialog::OnDefaultParticles);
}

void CSyntaxSymbolDialog::BuildVerbGroup(QGridLayout *grid)
{
    auto *group = WithControlId(new QGroupBox(QStringLiteral("助動詞"), this), VerbGroup);
    auto *layout = new QGridLayout(group);
    m_verbList = WithControlId(new QListWidget(group), Verbs);
    QPushButton *add = MakeButton(group, NewVerb, QStringLiteral("新規"));
    m_deleteVerb = MakeButton(group, DeleteVerb, QStringLiteral("削除"));
    QPushButton *defaults = MakeButton(group, DefaultVerbs, QStringLiteral("デフォルト"));
    m_verbText = MakeSingleLineEdit(group, VerbText, kVerbLimit);
    m_verbAware = WithControlId(new QCheckBox(QStringLiteral("時制変化あり(&T)"), group), VerbAware);
    QLabel *help = MakeLabel(group, VerbHelp, QString());
    help->setWordWrap(true);
    layout->addWidget(m_verbList, 0, 0, 3, 1);
    layout->addWidget(add, 0, 1);
    layout->addWidget(m_deleteVerb, 1, 1);
    layout->addWidget(defaults, 2, 1);
    layout->addWidget(m_verbText, 3, 0);
    layout->addWidget(m_verbAware, 3, 1);
    layout->addWidget(help, 4, 0, 1, 2);
    grid->addWidget(group, 1, 1);
    // Both guards drop signals raised while the page itself is changing controls: m_listGuard is
    // off during StoreAuxiliaryVerbEdit, m_editGuard during ShowSelectedAuxiliaryVerb. Without
    // them a redraw could be taken for a user action.
    connect(m_verbList, &QListWidget::currentRowChanged, this, [this] {
        if (m_listGuard)
            ShowSelectedAuxiliaryVerb();
    });
    // textEdited and the check box's clicked report user input, not setText or setChecked, so
    // showing a verb is not taken for an edit of it.
    connect(m_verbText, &QLineEdit::textEdited, this, [this] {
        if (m_editGuard)
            StoreAuxiliaryVerbEdit();
    });
    connect(m_verbAware, &QCheckBox::clicked, this, [this] {
        if (m_editGuard)
            StoreAuxiliaryVerbEdit();
    });
    connect(add, &QPushButton::clicked, this, &CSyntaxSymbolDialog::OnNewVerb);
    connect(m_deleteVerb, &QPushButton::clicked, this, &CSyntaxSymbolDialog::OnDeleteVerb);
    connect(defaults, &QPushButton::clicked, this, &CSyntaxSymbolDialog::OnDefaultVerbs);
}

void CSyntaxSymbolDialog::Fill()
{
    // Slots change this copy; the document's own constructs stay as they are until Apply.
    m_working = m_data.constructionTable.Constructs;
    for (const Construction &construct : m_working)
        m_constructs->addItem(construct.Keyword);
    // Adding items makes no row current, so this first call finds row -1 and disables the keyword
    // and colour controls.
    ShowSelectedConstruct();

    m_verbsChanged = false;
    for (const stAuxiliaryVerb &verb : m_data.auxiliaryVerbs) {
        // Ids in the document are remembered for as long as the page lives, even if their verb is
        // deleted later. NextFreeAuxiliaryVerbId relies on this.
        m_usedIds.insert(verb.ID);
        m_verbs.Append(
            std::make_unique<CAuxiliaryVerbListedSettingsItem>(verb.text, verb.Flg != 0, verb.ID, true));
    }
    RefillAuxiliaryVerbList();
    ShowSelectedAuxiliaryVerb();
    for (int i = 0; i < 8; ++i)
        m_particles[i]->setText(*ParticleWords(m_data.particles, i));
    m_language->addItems({LanguageText(u"英語", u"English"), LanguageText(u"日本語", u"Japanese")});
    // A language other than 0 or 1 shows as no selection. ApplyParticles skips index -1, so such a
    // value survives unless the user picks a language.
    m_language->setCurrentIndex(
        m_data.particles.Language == 0 || m_data.particles.Language == 1 ? m_data.particles.Language : -1);

    // The general caption pass runs first, so the texts set by id afterwards are the ones that
    // remain.
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    SetControlTexts(this, {{SymbolGroup, LanguageTerm(u"Symbol_Logic")},
                           {ParticleGroup, catalog.InsertParticlesAutomatically()},
                           {1766, QStringLiteral("if")},
                           {1767, QStringLiteral("switch")},
                           {1768, catalog.DoInfix()},
                           {1769, catalog.DoPostfix()},
                           {1771, QStringLiteral("for")},
                           {1772, LanguageText(u"forの中置語", u"Infix of for")},
                           {1773, LanguageText(u"forの後置語", u"Postfix of for")},
                           {1774, QStringLiteral("while")},
                           {LanguageLabel, LanguageText(u"言語", u"Language")},
                           {VerbGroup, CEnvironmentPage::PluralTermTitle(u"AuxiliaryVerb")},
                           {VerbAware, LanguageText(u"注意すべき助動詞", u"auxiliary verbs needing attention")},
                           {VerbHelp, catalog.AuxiliaryVerbRegistrationHelp()}});
}

// ---- Construct keywords ------------------------------------------------------

void CSyntaxSymbolDialog::ShowSelectedConstruct()
{
    const int n = m_constructs->currentRow();
    const bool selected = n >= 0 && n < m_working.size();
    m_keyword->setEnabled(selected);
    m_keywordDefault->setEnabled(selected);
    // The test of selected has to come first: with no current row n is -1, and the index into
    // m_working would be out of range.
    m_color->setEnabled(selected && ChoosesOwnColor(m_working[n].Id));
    if (!selected) {
        m_color->setCurrentIndex(-1);
        return;
    }
    const QList<Construction> &defaults = m_data.constructionTable.Defaults;
    // The default table may be shorter than the working one; a row beyond its end shows an empty
    // default.
    m_defaultKeyword->setText(n < defaults.size() ? defaults[n].Keyword : QString());
    m_keyword->setText(m_working[n].Keyword);
    // A colour number outside the palette clears the selection instead of picking a wrong entry.
    // The stored number is kept until a colour is chosen.
    const uint8_t index = m_working[n].Format.ColorNo;
    m_color->setCurrentIndex(index < kPalette.size() ? index : -1);
}

void CSyntaxSymbolDialog::SetRowText(int position)
{
    // item() gives null for a position the list does not have, so a call with no matching row does
    // nothing.
    if (QListWidgetItem *row = m_constructs->item(position))
        row->setText(m_working[position].Keyword);
}

void CSyntaxSymbolDialog::OnKeywordEdited(const QString &text)
{
    const int n = m_constructs->currentRow();
    if (n < 0 || n >= m_working.size())
        return;
    // The typed text goes straight into the working copy, unfinished or not; ValidateSymbols
    // judges it when the page is checked.
    m_working[n].Keyword = text;
    SetRowText(n);
}

// Gives the colour to the construct at the position and to the constructs ColorGroupMembers
// returns for its id. The position must be valid; the callers check it.
void CSyntaxSymbolDialog::SetColor(int position, uint8_t index)
{
    const QList<int> members = ColorGroupMembers(m_working[position].Id);
    for (Construction &construct : m_working) {
        // The construct itself is recognised by address, so it gets the colour even if the group
        // list does not name it.
        if (&construct != &m_working[position] && !members.contains(construct.Id))
            continue;
        // The palette number and the colour derived from it are stored together, so the two cannot
        // drift apart.
        construct.Format.ColorNo = index;
        construct.Format.Color = PaletteColor(index);
    }
}

void CSyntaxSymbolDialog::OnColorChosen(int index)
{
    const int n = m_constructs->currentRow();
    if (n < 0 || n >= m_working.size() || index < 0 || !ChoosesOwnColor(m_working[n].Id))
        return;
    SetColor(n, uint8_t(index));
}

void CSyntaxSymbolDialog::OnKeywordDefault()
{
    const int n = m_constructs->currentRow();
    const QList<Construction> &defaults = m_data.constructionTable.Defaults;
    // The row must exist in both tables, since the default is taken from the same index.
    if (n < 0 || n >= m_working.size() || n >= defaults.size())
        return;
    m_working[n].Keyword = defaults[n].Keyword;
    SetRowText(n);
    // The keyword is reset for any construct, the colour just for one that chooses its own.
    // SetColor then also recolours the other members of its group, not the selected row alone.
    if (ChoosesOwnColor(m_working[n].Id))
        SetColor(n, DefaultConstructColorIndex(unsigned(m_working[n].Id)));
    ShowSelectedConstruct();
}

void CSyntaxSymbolDialog::OnAllDefault()
{
    const int selected = m_constructs->currentRow();
    m_working = m_data.constructionTable.Defaults;
    // Tells Apply to restore the default indent too. Later keyword edits do not cancel this.
    m_defaultsRestored = true;
    // Clearing the list and setting the row would emit currentRowChanged and refresh the fields
    // halfway through. With signals blocked, the fields are refreshed once by the call at the end.
    const QSignalBlocker block(m_constructs);
    m_constructs->clear();
    for (const Construction &construct : m_working)
        m_constructs->addItem(construct.Keyword);
    m_constructs->setCurrentRow(selected);
    ShowSelectedConstruct();
}

bool CSyntaxSymbolDialog::ValidateSymbols()
{
    using Kind = stSymbolProblem::Kind;
    // One problem is handled per call, so a user with three bad keywords meets them over
    // successive checks.
    const stSymbolProblem problem = FindSymbolProblem(m_working);
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (problem.kind) {
    case Kind::None:
        return true;
    case Kind::BadCharacters:
        return ShowSymbolError(catalog.SymbolHasBadCharacters(problem.keyword));
    case Kind::Empty:
        return ShowSymbolError(catalog.EmptySymbolExists());
    case Kind::OnlyBlanks:
        return ShowSymbolError(catalog.SymbolOnlySpaces(problem.keyword));
    case Kind::Duplicated:
        return ShowSymbolError(catalog.SymbolDuplicated(problem.keyword));
    // The one symbol problem repaired here. Even after the blanks are stripped the result is
    // false, so the user sees the corrected keyword, now selected, and has to confirm again.
    case Kind::SurroundingBlanks:
        if (AskQuestion(catalog.SymbolHasSurroundingSpaces(problem.keyword)) == CCoreServices::Answer::Ok) {
            StripSurroundingBlanks(m_working[problem.position].Keyword);
            SetRowText(problem.position);
            m_constructs->setCurrentRow(problem.position);
            ShowSelectedConstruct();
        }
        return false;
    }
    return false;
}

// ---- Auxiliary verbs and particles -------------------------------------------

void CSyntaxSymbolDialog::RefillAuxiliaryVerbList()
{
    // Read before clear(), which drops the current row. The row number is kept, not the verb:
    // deleting row 2 of five leaves row 2 on the verb that followed, while deleting row 4 leaves a
    // count of 4, and 4 < 4 fails, so nothing is selected.
    const int selected = m_verbList->currentRow();
    // Blocked signals mean the fields are not refreshed here; a caller that needs them to follow
    // the new selection calls ShowSelectedAuxiliaryVerb itself.
    const QSignalBlocker block(m_verbList);
    m_verbList->clear();
    for (size_t i = 0; i < m_verbs.Count(); ++i)
        m_verbList->addItem(m_verbs.At(i).text);
    m_verbList->setCurrentRow(selected < m_verbList->count() ? selected : -1);
}

void CSyntaxSymbolDialog::ShowSelectedAuxiliaryVerb()
{
    m_editGuard = false;
    const int row = m_verbList->currentRow();
    // A null item stands for no selection: the text is emptied and made read-only, and the check
    // box and the delete button are disabled.
    const auto *item = row >= 0 && size_t(row) < m_verbs.Count()
                           ? &m_verbs.ItemAt<CAuxiliaryVerbListedSettingsItem>(size_t(row))
                           : nullptr;
    m_verbText->setText(item ? item->text : QString());
    m_verbAware->setChecked(item && item->aware);
    m_verbAware->setEnabled(item != nullptr);
    m_deleteVerb->setEnabled(item != nullptr);
    m_verbText->setReadOnly(item == nullptr);
    m_editGuard = true;
}

void CSyntaxSymbolDialog::StoreAuxiliaryVerbEdit()
{
    // The refill replaces the rows, but the verb fields are left alone on purpose of typing:
    // calling setText on the edit would move the cursor to its end after each keystroke.
    m_listGuard = false;
    const int row = m_verbList->currentRow();
    if (row >= 0 && size_t(row) < m_verbs.Count()) {
        auto &item = m_verbs.ItemAt<CAuxiliaryVerbListedSettingsItem>(size_t(row));
        item.text = m_verbText->text();
        item.aware = m_verbAware->isChecked();
    }
    RefillAuxiliaryVerbList();
    m_verbsChanged = true;
    m_listGuard = true;
}

void CSyntaxSymbolDialog::OnNewVerb()
{
    // The limit counts the entries now in the list, so deleting one makes room for another.
    if (m_verbs.Count() >= kMaxVerbs) {
        Refuse(GetMessageCatalog().TooManyAuxiliaryVerbs(), m_verbList);
        return;
    }
    // The id -1 marks a verb without a number; ApplyAuxiliaryVerbs assigns one. The text starts
    // empty, and ValidateAuxiliaryVerbs asks about it if it is still empty then.
    m_verbs.Append(std::make_unique<CAuxiliaryVerbListedSettingsItem>(QString(), false, -1, true));
    RefillAuxiliaryVerbList();
    m_verbList->setCurrentRow(int(m_verbs.Count()) - 1);
    ShowSelectedAuxiliaryVerb();
}

void CSyntaxSymbolDialog::OnDeleteVerb()
{
    const int row = m_verbList->currentRow();
    if (row < 0 || size_t(row) >= m_verbs.Count())
        return;
    m_verbs.RemoveAt(size_t(row));
    RefillAuxiliaryVerbList();
    ShowSelectedAuxiliaryVerb();
    m_verbsChanged = true;
}

void CSyntaxSymbolDialog::OnDefaultVerbs()
{
    // Drops the loaded verbs along with their link to lines by id. The defaults carry ids 1 to 5
    // that may have belonged to other verbs, hence linkedById is false for them.
    m_verbs.Clear();
    for (const stDefaultVerb &verb : kDefaultVerbs)
        m_verbs.Append(std::make_unique<CAuxiliaryVerbListedSettingsItem>(QString::fromUtf16(verb.text),
                                                                          false, verb.id, false));
    RefillAuxiliaryVerbList();
    ShowSelectedAuxiliaryVerb();
    m_verbsChanged = true;
}

void CSyntaxSymbolDialog::OnDefaultParticles()
{
    const int language = m_language->currentIndex();
    // The words depend on the language, so with none selected the edits keep their contents.
    if (language < 0)
        return;
    stParticleSettings words;
    LoadDefaultParticleWords(words, language);
    // Fills just the edits; the document gets the words when ApplyParticles compares them.
    for (int i = 0; i < 8; ++i)
        m_particles[i]->setText(*ParticleWords(words, i));
}

bool CSyntaxSymbolDialog::ValidateAuxiliaryVerbs()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Redraws the list and fails the check whether or not the user agreed to the deletion, so the
    // page is checked again from the start.
    const auto repaired = [this] {
        RefillAuxiliaryVerbList();
        ShowSelectedAuxiliaryVerb();
        return false;
    };
    // Empty entries are dealt with first, so none are left when duplicates are looked for.
    if (m_verbs.HasEmptyItem()) {
        if (AskQuestion(catalog.ConfirmDeleteEmptyAuxiliaryVerbs()) == CCoreServices::Answer::Ok)
            m_verbs.RemoveEmptyItems();
        return repaired();
    }
    QString duplicate;
    if (m_verbs.FindDuplicate(duplicate)) {
        if (AskQuestion(catalog.ConfirmDeleteDuplicateAuxiliaryVerb(duplicate)) == CCoreServices::Answer::Ok)
            m_verbs.RemoveDuplicatesOf(duplicate);
        return repaired();
    }
    for (size_t i = 0; i < m_verbs.Count(); ++i) {
        if (!m_verbs.At(i).IsInvalid())
            continue;
        // Removing inside the loop would shift the later indexes, but the function returns right
        // after it and the next check starts again at 0.
        if (AskQuestion(catalog.AuxiliaryVerbBadCharactersDelete(m_verbs.At(i).text)) == CCoreServices::Answer::Ok)
            m_verbs.RemoveAt(i);
        return repaired();
    }
    return true;
}

int CSyntaxSymbolDialog::NextFreeAuxiliaryVerbId()
{
    // Counts both the ids the document had on loading and those in the list. With 1, 2 and 4
    // loaded, the first new verb gets 3 and the next 5. If verb 2 is deleted, 2 is still not
    // handed out, so lines that refer to it cannot end up on an unrelated new verb.
    std::set<int> taken = m_usedIds;
    // Unnumbered verbs add -1 to the set, which does no harm because the search starts at 1.
    for (size_t i = 0; i < m_verbs.Count(); ++i)
        taken.insert(m_verbs.ItemAt<CAuxiliaryVerbListedSettingsItem>(i).id);
    int id = 1;
    while (taken.count(id))
        ++id;
    m_usedIds.insert(id);
    return id;
}

bool CSyntaxSymbolDialog::ApplyAuxiliaryVerbs()
{
    // Unchanged verbs leave the table and the lines' links untouched and report no change.
    if (!m_verbsChanged)
        return false;
    // Both vectors are built in list order from the same items. The links also carry linkedById,
    // which tells the relinking whether a verb's id may be used to find its lines.
    std::vector<stAuxiliaryVerb> table;
    std::vector<stVerbLink> links;
    for (size_t i = 0; i < m_verbs.Count(); ++i) {
        auto &item = m_verbs.ItemAt<CAuxiliaryVerbListedSettingsItem>(i);
        // The number is written back to the item, so applying again reuses it instead of taking a
        // new one.
        if (item.id < 0)
            item.id = NextFreeAuxiliaryVerbId();
        table.push_back({uint8_t(item.id), item.text, uint8_t(item.aware ? 1 : 0)});
        links.push_back({uint16_t(item.id), item.text, uint8_t(item.aware ? 1 : 0), item.linkedById});
    }
    m_data.auxiliaryVerbs = table;
    // The count is stored apart from the table and has to be set with it. Relinking comes last,
    // once the new table is in place.
    m_data.auxiliaryVerbCount = table.size();
    RelinkAuxiliaryVerbs(m_data, links);
    return true;
}

bool CSyntaxSymbolDialog::ApplyParticles()
{
    bool changed = false;
    for (int i = 0; i < 8; ++i) {
        QString &word = *ParticleWords(m_data.particles, i);
        // Only words that differ are written, so the result tells whether the document really
        // changed.
        if (word == m_particles[i]->text())
            continue;
        word = m_particles[i]->text();
        changed = true;
    }
    const int language = m_language->currentIndex();
    if (language >= 0 && language != m_data.particles.Language) {
        m_data.particles.Language = language;
        changed = true;
    }
    return changed;
}

bool CSyntaxSymbolDialog::Check()
{
    // The verbs are checked only after the symbols pass, so the user is not asked about both in
    // one go.
    return ValidateSymbols() && ValidateAuxiliaryVerbs();
}

bool CSyntaxSymbolDialog::Apply()
{
    // Keywords and verbs are tables the lines' derived state follows.
    CDocumentLineRefresh refresh(m_data);
    // All defaults bring back the default indent, through the rescale that keeps the lines in step.
    bool changed = ApplyConstructKeywords(m_data, m_working, m_defaultsRestored ? LogicIndent::kDefault : 0);
    // Cleared once used, so a second Apply does not reset the indent again.
    m_defaultsRestored = false;
    // The call stands before the || so that it runs even if an earlier step already reported a
    // change; the other way round the verbs would be skipped.
    changed = ApplyAuxiliaryVerbs() || changed;
    changed = ApplyParticles() || changed;
    if (changed)
        MarkChanged(EnvironmentChange::Documents);
    return true;
}
