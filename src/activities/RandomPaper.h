#pragma once
// The random paper: forty questions drawn from the catalogue, the ones the learner has not
// completed first, appended to a subject's paper list. Every draw also writes an authoring set of
// fixed papers covering every question (".mnkc.sql" and ".mnkc.txt" in the page folder), which
// nothing in the program reads.
#include <functional>
#include <string>
#include <vector>

class CKM;
class CTM;
class CTest;

namespace randompaper {

// A pseudo-random number from 0 to 32767 inclusive.
using RandomSource = std::function<int()>;

// The source of the run: seeded with the time in seconds each time it is reseeded.
void Seed(unsigned nSeed);
int Next();

// Takes one entry out of pool by the draw rule (n x r / 32767, the top value folded onto the last
// entry); null when the pool is empty.
CTM* Draw(std::vector<CTM*>& pool, const RandomSource& random);

// Fills the pool in tiers from the catalogue list: status 0 or less, then (while below 40)
// status 1, then the rest in catalogue order.
std::vector<CTM*> CandidatePool(const std::vector<CTM*>& questions);

// Appends a new random paper to the subject, writes its tb_randomtest rows when a database is open
// and returns it. A catalogue of fewer than 40 questions gives a shorter paper.
CTest* MakePaper(CKM& subject, const std::vector<CTM*>& questions, const RandomSource& random);

// The authoring set: the ".mnkc.sql" and ".mnkc.txt" lines for papers covering every question.
struct AuthoringSet {
    std::string sql;
    std::string txt;
};
AuthoringSet MakeAuthoringSet(int nSubjectId, const std::vector<CTM*>& questions, const RandomSource& random);
// Writes both files; a file that cannot be created is not written (false then, nothing is shown).
bool WriteAuthoringSet(const AuthoringSet& set);

} // namespace randompaper
