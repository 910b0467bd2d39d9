// varnok-drive: runs one question headless and prints what happened (see tools/lib/drive_session.h).
#include "lib/drive_session.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    int status = tool::drive_main(args, std::cout, std::cerr, std::cin);
    std::cout.flush();
    return status;
}
