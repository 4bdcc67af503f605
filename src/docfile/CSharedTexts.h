#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// The texts of a file's elements as strings, each short text made once: a text
// that comes again (a particle, a member name, a state) shares the characters
// of the first one instead of taking memory of its own. Remembers the most
// recent text of each of a fixed number of places, so its memory stays small.
class CSharedTexts
{
  public:
    CSharedTexts();

    // The UTF-8 bytes as a string.
    QString Text(std::string_view bytes);

  private:
    struct Entry
    {
        std::string bytes;
        QString text;
    };

    std::vector<Entry> m_entries;
};
