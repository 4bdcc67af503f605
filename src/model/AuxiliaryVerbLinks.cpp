/*
 * Repairs the verb links of if and case lines against a verb table that the caller passes in. The
 * document version hands each function to the function version, which tries a line's verb id
 * first, then its text, and otherwise clears the link. Both lookups return pointers into the
 * caller's vector, so the table must stay unchanged during the walk.
 */
#include "model/AuxiliaryVerbLinks.h"

#include "model/CDocumentData.h"

#include <algorithm>

namespace {

constexpr int kIfVerbPart = 3;
constexpr int kCaseVerbPart = 1;

const stVerbLink *FindById(const std::vector<stVerbLink> &verbs, uint16_t id)
{
    // Id 0 marks an unlinked line, so it must not match a verb that also has id 0.
    if (id == 0)
        return nullptr;
    const auto found = std::find_if(verbs.begin(), verbs.end(), [id](const stVerbLink &verb) {
        return verb.linkedById && verb.id == id;
    });
    return found == verbs.end() ? nullptr : &*found;
}

const stVerbLink *FindByText(const std::vector<stVerbLink> &verbs, const QString &text)
{
    const auto found = std::find_if(verbs.begin(), verbs.end(),
                                    [&text](const stVerbLink &verb) { return verb.text == text; });
    return found == verbs.end() ? nullptr : &*found;
}

} // namespace

int AuxiliaryVerbPart(int kind)
{
    return kind == LineKind::If ? kIfVerbPart : kCaseVerbPart;
}

void RelinkAuxiliaryVerbs(CZupFunction &function, const std::vector<stVerbLink> &verbs)
{
    for (stLogicLine &line : function.Lines) {
        if (line.ConstNo != LineKind::If && line.ConstNo != LineKind::Case)
            continue;
        QString &text = line.Parts[size_t(AuxiliaryVerbPart(line.ConstNo))].Text;
        if (const stVerbLink *verb = FindById(verbs, line.AuVerbID)) {
            line.AuVerbFlg = verb->aware;
            // The table's text wins here, which is how a renamed verb reaches its lines.
            text = verb->text;
        } else if (const stVerbLink *verb = FindByText(verbs, text); verb && !text.isEmpty()) {
            line.AuVerbID = verb->id;
            line.AuVerbFlg = verb->aware;
        } else {
            line.AuVerbID = 0;
            line.AuVerbFlg = 0;
        }
    }
}

void RelinkAuxiliaryVerbs(CDocumentData &data, const std::vector<stVerbLink> &verbs)
{
    for (auto &[id, function] : data.functionHolder.Functions())
        RelinkAuxiliaryVerbs(function, verbs);
}
