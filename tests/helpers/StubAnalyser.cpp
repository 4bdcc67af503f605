// Stands in for the morphological analyser in tests: reads UTF-8 lines from
// standard input and writes one word per line in the analyser's layout, with
// an end-of-sentence line after each input line. The particles は, が, を, の,
// も, に, で and と are words of their own, "、" and "。" are punctuation and
// every other run of characters is one noun, which is enough to give the
// splits of 温度が高い場合、 and 人は駅に行く that the real dictionary gives.
// Misbehaves when asked: --hang never answers, --silent ends well without a
// word, --no-words writes only the end-of-sentence lines, and --hang-after N FILE
// answers N runs, counted in FILE, and never answers after them.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

const char *ParticleKind(const std::string &c)
{
    if (c == "は" || c == "も")
        return "助詞,係助詞,*";
    if (c == "が" || c == "を" || c == "の" || c == "に" || c == "で" || c == "と")
        return "助詞,格助詞,一般";
    if (c == "、")
        return "記号,読点,*";
    if (c == "。")
        return "記号,句点,*";
    return nullptr;
}

size_t CharacterLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 4;
}

void WriteLine(const std::string &line)
{
    std::string run;
    auto flush = [&] {
        if (!run.empty())
            std::cout << run << "\t名詞,一般,*\n";
        run.clear();
    };
    for (size_t i = 0; i < line.size();) {
        const std::string c = line.substr(i, CharacterLength(static_cast<unsigned char>(line[i])));
        i += c.size();
        if (const char *kind = ParticleKind(c)) {
            flush();
            std::cout << c << '\t' << kind << '\n';
        } else {
            run += c;
        }
    }
    flush();
    std::cout << "EOS\n";
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--hang-after" && argc > 3) {
        int runs = 0;
        std::ifstream(argv[3]) >> runs;
        std::ofstream(argv[3]) << runs + 1;
        if (runs >= std::stoi(argv[2]))
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
    if (mode == "--hang")
        std::this_thread::sleep_for(std::chrono::hours(1));
    if (mode == "--silent")
        return 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (mode == "--no-words")
            std::cout << "EOS\n";
        else
            WriteLine(line);
    }
    return 0;
}
