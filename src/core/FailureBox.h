#pragma once
// Failures said to the learner once per run: each key shows its box the first time only, and the
// session log always gets the detail. The texts come from FailureText.h.
#include <exception>
#include <string>

class FailureBox {
public:
    FailureBox() = delete;

    static void SayOnce(const std::string& key, const std::string& message, const std::string& detail);
    // Counts `key` as said: a box that has said what another would say keeps that one silent.
    static void MarkSaid(const std::string& key);
    // Whether `key` has been said (or counted as said) in this run.
    static bool Said(const std::string& key);
    // Starts a run afresh (tests run many in one process): nothing said, no write failed, the files
    // back in the page folder.
    static void ResetRun();
    // Shows a database error's own text in a message box, as the table readers do; a write the file
    // refused is said as every failed write is (DurableWrite::ReportFailure).
    static void ShowDbError(const std::exception& e);
};
