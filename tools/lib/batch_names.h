#pragma once
// The names a source file keeps to itself, and the clashes between files that one compiler run
// builds together.
//
// A batched (unity) build compiles several .cpp files of one target as one translation unit, so a
// name that each of two files keeps to itself (a helper in an anonymous namespace, a `static`
// function or variable, a namespace-scope constant, an unscoped enum's values, a macro that the
// file does not #undef) becomes one name in the batch: with different parameters the two helpers
// become overloads of each other and the build passes by luck, with the same ones it fails, and
// which files share a batch changes as files are added. The check reads each file's text (no
// compiler run) and names every file-local name that two files of one target define.
#include <string>
#include <string_view>
#include <vector>

namespace tool {

struct LocalName {
    std::string name; // qualified by the named namespaces around it: "qxv::read_header"
    int line { 0 };
    std::string what; // "function", "variable", "type", "enumerator", "macro"
};

// The file-local names `text` (a C++ source file) defines, in order.
std::vector<LocalName> file_local_names(std::string_view text);

struct BatchFile {
    std::string target; // the batched target the file builds in
    std::string path;
    std::string text;
};

// One message per name that two or more files of one target define, naming each file and line;
// empty when there is none.
std::vector<std::string> batch_name_clashes(const std::vector<BatchFile>& files);

} // namespace tool
