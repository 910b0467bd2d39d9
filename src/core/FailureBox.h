#pragma once
// Failures said to the learner once per run: each key shows its box the first time only, and the
// session log always gets the detail. The texts come from FailureText.h.
#include <string>

class FailureBox {
public:
    FailureBox() = delete;

    static void SayOnce(const std::string& key, const std::string& message, const std::string& detail);
    // Counts `key` as said: a box that has said what another would say keeps that one silent.
    static void MarkSaid(const std::string& key);
    // Whether `key` has been said (or counted as said) in this run.
    static bool Said(const std::string& key);
    // Nothing said (a new run in the same process: the tests; Globals::ResetRun starts the whole
    // run afresh).
    static void ResetRun();
};
