// check_names LIST: the batched build's rule for names as a check. LIST holds one line per source
// file that a batched (unity) target compiles: the target, a tab, the file's path (the build writes
// it: batch_files.txt in the build folder). Names every file-local name that two files of one
// target define, with the files and lines, and exits 1 when there is any.
#include "lib/batch_names.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: check_names LIST (lines of: target<TAB>path)\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "check_names: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::vector<tool::BatchFile> files;
    std::string line;
    while (std::getline(list, line)) {
        const size_t tab = line.find('\t');
        if (line.empty() || tab == std::string::npos)
            continue;
        tool::BatchFile f { line.substr(0, tab), line.substr(tab + 1), "" };
        std::ifstream in(f.path, std::ios::binary);
        if (!in) {
            std::cerr << "check_names: cannot read " << f.path << "\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        f.text = text.str();
        files.push_back(std::move(f));
    }
    const std::vector<std::string> clashes = tool::batch_name_clashes(files);
    for (const std::string& c : clashes)
        std::cout << c << "\n";
    if (!clashes.empty()) {
        std::cout << clashes.size() << " name(s) that files of one batch share: give each file's helper a name "
                     "of its own, or put one that two files need in their header.\n";
        return 1;
    }
    std::cout << files.size() << " files of batched targets: no file-local name shared\n";
    return 0;
}
