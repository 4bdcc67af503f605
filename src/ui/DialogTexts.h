#pragma once

#include <QString>
#include <QStringView>

// A text that a dialog builds in place in both languages: the Japanese one as
// it stands when the catalogue speaks Japanese, else the English one with its
// first letter upper-cased.
QString LanguageText(QStringView japanese, QStringView english);

// A term of the catalogue's term store with its first letter upper-cased: the
// Japanese text, or the English singular.
QString LanguageTerm(QStringView key);
