#pragma once
// The length of a mock exam, in whole minutes. Everything that states it follows from this one
// number: the exam tool window's deadline, its "剩余N分钟" text and progress bar (CTest4Dlg), and
// the exam introduction page that the data tool writes (tools/lib/data_pages.cpp). To change the
// exam's length, change kExamMinutes and rebuild the program and the data folder.
#include <string>

inline constexpr int kExamMinutes = 50;

// The tool window's text for n whole minutes left: "剩余50分钟".
inline std::string ExamRemainingText(int nMinutes)
{
    return "剩余" + std::to_string(nMinutes) + "分钟";
}
