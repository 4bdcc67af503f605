// Stands in for the dependency parser in tests. ZUP_FAKE_PARSER_MODE chooses what it does:
//   count  (default) appends the number of non-empty input lines to the file
//          ZUP_FAKE_PARSER_LOG and writes one one-token sentence per line;
//   file   writes the file ZUP_FAKE_PARSER_OUTPUT whatever the input;
//   exit1  writes a message on standard error and exits with 1;
//   huge   writes more than the editor takes from one run;
//   sleep  waits far longer than any test allows.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

void WriteCountedSentences(const std::string &input)
{
    std::istringstream lines(input);
    std::string line;
    int count = 0;
    std::ostringstream out;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        ++count;
        out << "<sentence><chunk id=\"0\" link=\"-1\" func=\"0\"><tok id=\"0\" feature=\""
               "名詞,一般,*,*,*,*,*,*,*\">x</tok></chunk></sentence>\n";
    }
    std::ofstream(Environment("ZUP_FAKE_PARSER_LOG"), std::ios::app) << count << '\n';
    std::cout << out.str();
}

} // namespace

int main()
{
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    const std::string mode = Environment("ZUP_FAKE_PARSER_MODE");
    if (mode == "exit1") {
        std::cerr << "fake parser: failing as asked\n";
        return 1;
    }
    if (mode == "file") {
        std::ifstream file(Environment("ZUP_FAKE_PARSER_OUTPUT"), std::ios::binary);
        std::cout << file.rdbuf();
        return 0;
    }
    if (mode == "huge") {
        const std::string block(1 << 20, ' ');
        for (int i = 0; i < 17; ++i)
            std::cout << block;
        return 0;
    }
    if (mode == "sleep") {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return 0;
    }
    WriteCountedSentences(input);
    return 0;
}
