#pragma once
// The scripted questions in groups of ten numbers (1001-1010, 1011-1020, ...), for tests that play
// the whole bank side by side, one group a test.
#include <vector>

namespace qxvtest {

// The first number of each group less one (1000, 1010, ...): a group holds the numbers above it, up
// to ten more.
std::vector<int> scripted_question_groups();

} // namespace qxvtest
