/*
 * Supplies the first bank's part of the scripted question table: one row for each number from 1001
 * to 1100, tying the number to the class that carries it in its name. The class headers are
 * included because every row names its class as a template argument. Nothing is registered or
 * created here. ScriptedQuestionClasses copies the rows into the merged list of all banks, and
 * from there AddScriptedQuestionClasses passes each number and its create function to the question
 * factory, while FindQuestionScript calls a row's script function.
 */
#include "questions/bank1/Bank1.h"

#include "questions/bank1/CTM1001.h"
#include "questions/bank1/CTM1002.h"
#include "questions/bank1/CTM1003.h"
#include "questions/bank1/CTM1004.h"
#include "questions/bank1/CTM1005.h"
#include "questions/bank1/CTM1006.h"
#include "questions/bank1/CTM1007.h"
#include "questions/bank1/CTM1008.h"
#include "questions/bank1/CTM1009.h"
#include "questions/bank1/CTM1010.h"
#include "questions/bank1/CTM1011.h"
#include "questions/bank1/CTM1012.h"
#include "questions/bank1/CTM1013.h"
#include "questions/bank1/CTM1014.h"
#include "questions/bank1/CTM1015.h"
#include "questions/bank1/CTM1016.h"
#include "questions/bank1/CTM1017.h"
#include "questions/bank1/CTM1018.h"
#include "questions/bank1/CTM1019.h"
#include "questions/bank1/CTM1020.h"
#include "questions/bank1/CTM1021.h"
#include "questions/bank1/CTM1022.h"
#include "questions/bank1/CTM1023.h"
#include "questions/bank1/CTM1024.h"
#include "questions/bank1/CTM1025.h"
#include "questions/bank1/CTM1026.h"
#include "questions/bank1/CTM1027.h"
#include "questions/bank1/CTM1028.h"
#include "questions/bank1/CTM1029.h"
#include "questions/bank1/CTM1030.h"
#include "questions/bank1/CTM1031.h"
#include "questions/bank1/CTM1032.h"
#include "questions/bank1/CTM1033.h"
#include "questions/bank1/CTM1034.h"
#include "questions/bank1/CTM1035.h"
#include "questions/bank1/CTM1036.h"
#include "questions/bank1/CTM1037.h"
#include "questions/bank1/CTM1038.h"
#include "questions/bank1/CTM1039.h"
#include "questions/bank1/CTM1040.h"
#include "questions/bank1/CTM1041.h"
#include "questions/bank1/CTM1042.h"
#include "questions/bank1/CTM1043.h"
#include "questions/bank1/CTM1044.h"
#include "questions/bank1/CTM1045.h"
#include "questions/bank1/CTM1046.h"
#include "questions/bank1/CTM1047.h"
#include "questions/bank1/CTM1048.h"
#include "questions/bank1/CTM1049.h"
#include "questions/bank1/CTM1050.h"
#include "questions/bank1/CTM1051.h"
#include "questions/bank1/CTM1052.h"
#include "questions/bank1/CTM1053.h"
#include "questions/bank1/CTM1054.h"
#include "questions/bank1/CTM1055.h"
#include "questions/bank1/CTM1056.h"
#include "questions/bank1/CTM1057.h"
#include "questions/bank1/CTM1058.h"
#include "questions/bank1/CTM1059.h"
#include "questions/bank1/CTM1060.h"
#include "questions/bank1/CTM1061.h"
#include "questions/bank1/CTM1062.h"
#include "questions/bank1/CTM1063.h"
#include "questions/bank1/CTM1064.h"
#include "questions/bank1/CTM1065.h"
#include "questions/bank1/CTM1066.h"
#include "questions/bank1/CTM1067.h"
#include "questions/bank1/CTM1068.h"
#include "questions/bank1/CTM1069.h"
#include "questions/bank1/CTM1070.h"
#include "questions/bank1/CTM1071.h"
#include "questions/bank1/CTM1072.h"
#include "questions/bank1/CTM1073.h"
#include "questions/bank1/CTM1074.h"
#include "questions/bank1/CTM1075.h"
#include "questions/bank1/CTM1076.h"
#include "questions/bank1/CTM1077.h"
#include "questions/bank1/CTM1078.h"
#include "questions/bank1/CTM1079.h"
#include "questions/bank1/CTM1080.h"
#include "questions/bank1/CTM1081.h"
#include "questions/bank1/CTM1082.h"
#include "questions/bank1/CTM1083.h"
#include "questions/bank1/CTM1084.h"
#include "questions/bank1/CTM1085.h"
#include "questions/bank1/CTM1086.h"
#include "questions/bank1/CTM1087.h"
#include "questions/bank1/CTM1088.h"
#include "questions/bank1/CTM1089.h"
#include "questions/bank1/CTM1090.h"
#include "questions/bank1/CTM1091.h"
#include "questions/bank1/CTM1092.h"
#include "questions/bank1/CTM1093.h"
#include "questions/bank1/CTM1094.h"
#include "questions/bank1/CTM1095.h"
#include "questions/bank1/CTM1096.h"
#include "questions/bank1/CTM1097.h"
#include "questions/bank1/CTM1098.h"
#include "questions/bank1/CTM1099.h"
#include "questions/bank1/CTM1100.h"

// Gives a read-only view of the bank's rows, the same array on every call. The rows stand in
// rising number order, but the merged list doesn't depend on that, since ScriptedQuestionClasses
// sorts by nID after joining the banks. Numbers must stay unique across all the banks: the merge
// drops no duplicates, and FindScriptedQuestionClass stops at the first match, so of two rows with
// one number only one would ever be found, and std::sort doesn't promise which.
std::span<const CScriptedQuestionClass> Bank1Classes()
{
    // Static, because the returned span only points at the rows: a plain local array would be gone
    // when the function returns. Being constexpr, the table is built at compile time, so it has no
    // start-up order to respect, and ScriptedClassOf must remain usable in a constant expression.
    // The class and the number are given separately in each row, so a new question needs its
    // header above and both parts of its row. For example, the row for CTM1042 passes 1042 and
    // stands at index 41, which is 1042 - 1001.
    static constexpr CScriptedQuestionClass kClasses[] = {
    ScriptedClassOf<CTM1001>(1001),
    ScriptedClassOf<CTM1002>(1002),
    ScriptedClassOf<CTM1003>(1003),
    ScriptedClassOf<CTM1004>(1004),
    ScriptedClassOf<CTM1005>(1005),
    ScriptedClassOf<CTM1006>(1006),
    ScriptedClassOf<CTM1007>(1007),
    ScriptedClassOf<CTM1008>(1008),
    ScriptedClassOf<CTM1009>(1009),
    ScriptedClassOf<CTM1010>(1010),
    ScriptedClassOf<CTM1011>(1011),
    ScriptedClassOf<CTM1012>(1012),
    ScriptedClassOf<CTM1013>(1013),
    ScriptedClassOf<CTM1014>(1014),
    ScriptedClassOf<CTM1015>(1015),
    ScriptedClassOf<CTM1016>(1016),
    ScriptedClassOf<CTM1017>(1017),
    ScriptedClassOf<CTM1018>(1018),
    ScriptedClassOf<CTM1019>(1019),
    ScriptedClassOf<CTM1020>(1020),
    ScriptedClassOf<CTM1021>(1021),
    ScriptedClassOf<CTM1022>(1022),
    ScriptedClassOf<CTM1023>(1023),
    ScriptedClassOf<CTM1024>(1024),
    ScriptedClassOf<CTM1025>(1025),
    ScriptedClassOf<CTM1026>(1026),
    ScriptedClassOf<CTM1027>(1027),
    ScriptedClassOf<CTM1028>(1028),
    ScriptedClassOf<CTM1029>(1029),
    ScriptedClassOf<CTM1030>(1030),
    ScriptedClassOf<CTM1031>(1031),
    ScriptedClassOf<CTM1032>(1032),
    ScriptedClassOf<CTM1033>(1033),
    ScriptedClassOf<CTM1034>(1034),
    ScriptedClassOf<CTM1035>(1035),
    ScriptedClassOf<CTM1036>(1036),
    ScriptedClassOf<CTM1037>(1037),
    ScriptedClassOf<CTM1038>(1038),
    ScriptedClassOf<CTM1039>(1039),
    ScriptedClassOf<CTM1040>(1040),
    ScriptedClassOf<CTM1041>(1041),
    ScriptedClassOf<CTM1042>(1042),
    ScriptedClassOf<CTM1043>(1043),
    ScriptedClassOf<CTM1044>(1044),
    ScriptedClassOf<CTM1045>(1045),
    ScriptedClassOf<CTM1046>(1046),
    ScriptedClassOf<CTM1047>(1047),
    ScriptedClassOf<CTM1048>(1048),
    ScriptedClassOf<CTM1049>(1049),
    ScriptedClassOf<CTM1050>(1050),
    ScriptedClassOf<CTM1051>(1051),
    ScriptedClassOf<CTM1052>(1052),
    ScriptedClassOf<CTM1053>(1053),
    ScriptedClassOf<CTM1054>(1054),
    ScriptedClassOf<CTM1055>(1055),
    ScriptedClassOf<CTM1056>(1056),
    ScriptedClassOf<CTM1057>(1057),
    ScriptedClassOf<CTM1058>(1058),
    ScriptedClassOf<CTM1059>(1059),
    ScriptedClassOf<CTM1060>(1060),
    ScriptedClassOf<CTM1061>(1061),
    ScriptedClassOf<CTM1062>(1062),
    ScriptedClassOf<CTM1063>(1063),
    ScriptedClassOf<CTM1064>(1064),
    ScriptedClassOf<CTM1065>(1065),
    ScriptedClassOf<CTM1066>(1066),
    ScriptedClassOf<CTM1067>(1067),
    ScriptedClassOf<CTM1068>(1068),
    ScriptedClassOf<CTM1069>(1069),
    ScriptedClassOf<CTM1070>(1070),
    ScriptedClassOf<CTM1071>(1071),
    ScriptedClassOf<CTM1072>(1072),
    ScriptedClassOf<CTM1073>(1073),
    ScriptedClassOf<CTM1074>(1074),
    ScriptedClassOf<CTM1075>(1075),
    ScriptedClassOf<CTM1076>(1076),
    ScriptedClassOf<CTM1077>(1077),
    ScriptedClassOf<CTM1078>(1078),
    ScriptedClassOf<CTM1079>(1079),
    ScriptedClassOf<CTM1080>(1080),
    ScriptedClassOf<CTM1081>(1081),
    ScriptedClassOf<CTM1082>(1082),
    ScriptedClassOf<CTM1083>(1083),
    ScriptedClassOf<CTM1084>(1084),
    ScriptedClassOf<CTM1085>(1085),
    ScriptedClassOf<CTM1086>(1086),
    ScriptedClassOf<CTM1087>(1087),
    ScriptedClassOf<CTM1088>(1088),
    ScriptedClassOf<CTM1089>(1089),
    ScriptedClassOf<CTM1090>(1090),
    ScriptedClassOf<CTM1091>(1091),
    ScriptedClassOf<CTM1092>(1092),
    ScriptedClassOf<CTM1093>(1093),
    ScriptedClassOf<CTM1094>(1094),
    ScriptedClassOf<CTM1095>(1095),
    ScriptedClassOf<CTM1096>(1096),
    ScriptedClassOf<CTM1097>(1097),
    ScriptedClassOf<CTM1098>(1098),
    ScriptedClassOf<CTM1099>(1099),
    ScriptedClassOf<CTM1100>(1100),
    };
    // The array converts to a span whose length is taken from the number of rows, now 100, so
    // adding or removing a row needs no count to be changed elsewhere in this function. No row is
    // copied here, and the view stays valid until the program ends. The copying happens in
    // ScriptedQuestionClasses, so a pointer from FindScriptedQuestionClass leads into the merged
    // vector and not into this array.
    return kClasses;
}
