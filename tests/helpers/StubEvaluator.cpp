// Stands in for the syntax-evaluation program in tests: called with the text
// to evaluate and the analyser's program, it writes "output/output.html" below
// its working folder, a UTF-8 report that declares its character set twice on
// one line. A text holding FAIL makes it exit with 3 after writing nothing, one
// holding HANG never makes it answer; "PICTURE:" and a path to the end of the line
// make the report name that path as a picture and as a background.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: stub_evaluator TEXT ANALYSER\n";
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (!input.good() && !input.eof())
        return 2;
    if (text.find("FAIL") != std::string::npos)
        return 3;
    if (text.find("HANG") != std::string::npos)
        std::this_thread::sleep_for(std::chrono::hours(1));
    std::filesystem::create_directories("output");
    std::ofstream report("output/output.html", std::ios::binary);
    report << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
              "<!-- charset=UTF-8 --></head>\n"
           << "<body><p>評価結果: 良好</p><p>bytes=" << text.size() << "</p><p>analyser=" << argv[2]
           << "</p>";
    const std::size_t picture = text.find("PICTURE:");
    if (picture != std::string::npos) {
        const std::size_t start = picture + 8;
        const std::string path = text.substr(start, text.find_first_of("\r\n", start) - start);
        report << "<p style=\"background-image: url(" << path << ")\">wall</p><img src=\"" << path << "\">";
    }
    report << "</body></html>\n";
    return report.good() ? 0 : 2;
}
