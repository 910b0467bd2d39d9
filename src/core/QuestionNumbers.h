#pragma once
// The question numbers, for the program, the content generator, the tools and the tests alike:
// questions 1001 to 1400, of which 1001 to 1259 carry a script and 1260 to 1400 are templates that
// only show their frames. A new scripted question takes the first template's number (see the
// README's recipe), so kFirstTemplateQuestion moves up by one with it.
inline constexpr int kFirstQuestion = 1001;
inline constexpr int kFirstTemplateQuestion = 1260;
inline constexpr int kLastQuestion = 1400;

inline constexpr int kLastTemplateQuestion = kLastQuestion;
inline constexpr int kScriptedQuestionCount = kFirstTemplateQuestion - kFirstQuestion;
inline constexpr int kTemplateQuestionCount = kLastQuestion - kFirstTemplateQuestion + 1;
