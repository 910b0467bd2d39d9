/*
 * Gathers the question classes CTM1101 to CTM1200 into one constant table, so that other code can
 * reach them through a single function. Each class comes from its own header, and ScriptedClassOf
 * turns the class and its number into a CScriptedQuestionClass record. Bank2Classes then hands out
 * a view of the records in number order. The table holds no question content: steps and answers
 * are in the scripts, such as kScript in CTM1101.cpp. A further question needs both an include and
 * a row here, since neither brings in the other.
 */
#include "questions/bank2/Bank2.h"

#include "questions/bank2/CTM1101.h"
#include "questions/bank2/CTM1102.h"
#include "questions/bank2/CTM1103.h"
#include "questions/bank2/CTM1104.h"
#include "questions/bank2/CTM1105.h"
#include "questions/bank2/CTM1106.h"
#include "questions/bank2/CTM1107.h"
#include "questions/bank2/CTM1108.h"
#include "questions/bank2/CTM1109.h"
#include "questions/bank2/CTM1110.h"
#include "questions/bank2/CTM1111.h"
#include "questions/bank2/CTM1112.h"
#include "questions/bank2/CTM1113.h"
#include "questions/bank2/CTM1114.h"
#include "questions/bank2/CTM1115.h"
#include "questions/bank2/CTM1116.h"
#include "questions/bank2/CTM1117.h"
#include "questions/bank2/CTM1118.h"
#include "questions/bank2/CTM1119.h"
#include "questions/bank2/CTM1120.h"
#include "questions/bank2/CTM1121.h"
#include "questions/bank2/CTM1122.h"
#include "questions/bank2/CTM1123.h"
#include "questions/bank2/CTM1124.h"
#include "questions/bank2/CTM1125.h"
#include "questions/bank2/CTM1126.h"
#include "questions/bank2/CTM1127.h"
#include "questions/bank2/CTM1128.h"
#include "questions/bank2/CTM1129.h"
#include "questions/bank2/CTM1130.h"
#include "questions/bank2/CTM1131.h"
#include "questions/bank2/CTM1132.h"
#include "questions/bank2/CTM1133.h"
#include "questions/bank2/CTM1134.h"
#include "questions/bank2/CTM1135.h"
#include "questions/bank2/CTM1136.h"
#include "questions/bank2/CTM1137.h"
#include "questions/bank2/CTM1138.h"
#include "questions/bank2/CTM1139.h"
#include "questions/bank2/CTM1140.h"
#include "questions/bank2/CTM1141.h"
#include "questions/bank2/CTM1142.h"
#include "questions/bank2/CTM1143.h"
#include "questions/bank2/CTM1144.h"
#include "questions/bank2/CTM1145.h"
#include "questions/bank2/CTM1146.h"
#include "questions/bank2/CTM1147.h"
#include "questions/bank2/CTM1148.h"
#include "questions/bank2/CTM1149.h"
#include "questions/bank2/CTM1150.h"
#include "questions/bank2/CTM1151.h"
#include "questions/bank2/CTM1152.h"
#include "questions/bank2/CTM1153.h"
#include "questions/bank2/CTM1154.h"
#include "questions/bank2/CTM1155.h"
#include "questions/bank2/CTM1156.h"
#include "questions/bank2/CTM1157.h"
#include "questions/bank2/CTM1158.h"
#include "questions/bank2/CTM1159.h"
#include "questions/bank2/CTM1160.h"
#include "questions/bank2/CTM1161.h"
#include "questions/bank2/CTM1162.h"
#include "questions/bank2/CTM1163.h"
#include "questions/bank2/CTM1164.h"
#include "questions/bank2/CTM1165.h"
#include "questions/bank2/CTM1166.h"
#include "questions/bank2/CTM1167.h"
#include "questions/bank2/CTM1168.h"
#include "questions/bank2/CTM1169.h"
#include "questions/bank2/CTM1170.h"
#include "questions/bank2/CTM1171.h"
#include "questions/bank2/CTM1172.h"
#include "questions/bank2/CTM1173.h"
#include "questions/bank2/CTM1174.h"
#include "questions/bank2/CTM1175.h"
#include "questions/bank2/CTM1176.h"
#include "questions/bank2/CTM1177.h"
#include "questions/bank2/CTM1178.h"
#include "questions/bank2/CTM1179.h"
#include "questions/bank2/CTM1180.h"
#include "questions/bank2/CTM1181.h"
#include "questions/bank2/CTM1182.h"
#include "questions/bank2/CTM1183.h"
#include "questions/bank2/CTM1184.h"
#include "questions/bank2/CTM1185.h"
#include "questions/bank2/CTM1186.h"
#include "questions/bank2/CTM1187.h"
#include "questions/bank2/CTM1188.h"
#include "questions/bank2/CTM1189.h"
#include "questions/bank2/CTM1190.h"
#include "questions/bank2/CTM1191.h"
#include "questions/bank2/CTM1192.h"
#include "questions/bank2/CTM1193.h"
#include "questions/bank2/CTM1194.h"
#include "questions/bank2/CTM1195.h"
#include "questions/bank2/CTM1196.h"
#include "questions/bank2/CTM1197.h"
#include "questions/bank2/CTM1198.h"
#include "questions/bank2/CTM1199.h"
#include "questions/bank2/CTM1200.h"

// Returns the same 100 records on each call, ordered by question number without gaps. Index i
// holds question 1101 + i, so index 8 is question 1109 and the last index, 99, is question 1200.
// That sum holds only while rows are added at the end and none is left out or swapped; a caller
// that can't rely on this should look at the record and not at the position. The view is
// read-only, and it needs no release because the storage belongs to this function.
std::span<const CScriptedQuestionClass> Bank2Classes()
{
    // static keeps the array alive after the function returns; as an ordinary local it would be
    // gone, and the returned view would point at dead storage. constexpr has the records computed
    // at compile time, so there is no start-up work and no dependence on the order in which other
    // statics are initialised. It also means that ScriptedClassOf must stay usable in a constant
    // expression for each class listed. Class and number are written separately in a row, so a
    // copied row needs both changed; the number also appears as the first value of the question's
    // own kScript.
    static constexpr CScriptedQuestionClass kClasses[] = {
    ScriptedClassOf<CTM1101>(1101),
    ScriptedClassOf<CTM1102>(1102),
    ScriptedClassOf<CTM1103>(1103),
    ScriptedClassOf<CTM1104>(1104),
    ScriptedClassOf<CTM1105>(1105),
    ScriptedClassOf<CTM1106>(1106),
    ScriptedClassOf<CTM1107>(1107),
    ScriptedClassOf<CTM1108>(1108),
    ScriptedClassOf<CTM1109>(1109),
    ScriptedClassOf<CTM1110>(1110),
    ScriptedClassOf<CTM1111>(1111),
    ScriptedClassOf<CTM1112>(1112),
    ScriptedClassOf<CTM1113>(1113),
    ScriptedClassOf<CTM1114>(1114),
    ScriptedClassOf<CTM1115>(1115),
    ScriptedClassOf<CTM1116>(1116),
    ScriptedClassOf<CTM1117>(1117),
    ScriptedClassOf<CTM1118>(1118),
    ScriptedClassOf<CTM1119>(1119),
    ScriptedClassOf<CTM1120>(1120),
    ScriptedClassOf<CTM1121>(1121),
    ScriptedClassOf<CTM1122>(1122),
    ScriptedClassOf<CTM1123>(1123),
    ScriptedClassOf<CTM1124>(1124),
    ScriptedClassOf<CTM1125>(1125),
    ScriptedClassOf<CTM1126>(1126),
    ScriptedClassOf<CTM1127>(1127),
    ScriptedClassOf<CTM1128>(1128),
    ScriptedClassOf<CTM1129>(1129),
    ScriptedClassOf<CTM1130>(1130),
    ScriptedClassOf<CTM1131>(1131),
    ScriptedClassOf<CTM1132>(1132),
    ScriptedClassOf<CTM1133>(1133),
    ScriptedClassOf<CTM1134>(1134),
    ScriptedClassOf<CTM1135>(1135),
    ScriptedClassOf<CTM1136>(1136),
    ScriptedClassOf<CTM1137>(1137),
    ScriptedClassOf<CTM1138>(1138),
    ScriptedClassOf<CTM1139>(1139),
    ScriptedClassOf<CTM1140>(1140),
    ScriptedClassOf<CTM1141>(1141),
    ScriptedClassOf<CTM1142>(1142),
    ScriptedClassOf<CTM1143>(1143),
    ScriptedClassOf<CTM1144>(1144),
    ScriptedClassOf<CTM1145>(1145),
    ScriptedClassOf<CTM1146>(1146),
    ScriptedClassOf<CTM1147>(1147),
    ScriptedClassOf<CTM1148>(1148),
    ScriptedClassOf<CTM1149>(1149),
    ScriptedClassOf<CTM1150>(1150),
    ScriptedClassOf<CTM1151>(1151),
    ScriptedClassOf<CTM1152>(1152),
    ScriptedClassOf<CTM1153>(1153),
    ScriptedClassOf<CTM1154>(1154),
    ScriptedClassOf<CTM1155>(1155),
    ScriptedClassOf<CTM1156>(1156),
    ScriptedClassOf<CTM1157>(1157),
    ScriptedClassOf<CTM1158>(1158),
    ScriptedClassOf<CTM1159>(1159),
    ScriptedClassOf<CTM1160>(1160),
    ScriptedClassOf<CTM1161>(1161),
    ScriptedClassOf<CTM1162>(1162),
    ScriptedClassOf<CTM1163>(1163),
    ScriptedClassOf<CTM1164>(1164),
    ScriptedClassOf<CTM1165>(1165),
    ScriptedClassOf<CTM1166>(1166),
    ScriptedClassOf<CTM1167>(1167),
    ScriptedClassOf<CTM1168>(1168),
    ScriptedClassOf<CTM1169>(1169),
    ScriptedClassOf<CTM1170>(1170),
    ScriptedClassOf<CTM1171>(1171),
    ScriptedClassOf<CTM1172>(1172),
    ScriptedClassOf<CTM1173>(1173),
    ScriptedClassOf<CTM1174>(1174),
    ScriptedClassOf<CTM1175>(1175),
    ScriptedClassOf<CTM1176>(1176),
    ScriptedClassOf<CTM1177>(1177),
    ScriptedClassOf<CTM1178>(1178),
    ScriptedClassOf<CTM1179>(1179),
    ScriptedClassOf<CTM1180>(1180),
    ScriptedClassOf<CTM1181>(1181),
    ScriptedClassOf<CTM1182>(1182),
    ScriptedClassOf<CTM1183>(1183),
    ScriptedClassOf<CTM1184>(1184),
    ScriptedClassOf<CTM1185>(1185),
    ScriptedClassOf<CTM1186>(1186),
    ScriptedClassOf<CTM1187>(1187),
    ScriptedClassOf<CTM1188>(1188),
    ScriptedClassOf<CTM1189>(1189),
    ScriptedClassOf<CTM1190>(1190),
    ScriptedClassOf<CTM1191>(1191),
    ScriptedClassOf<CTM1192>(1192),
    ScriptedClassOf<CTM1193>(1193),
    ScriptedClassOf<CTM1194>(1194),
    ScriptedClassOf<CTM1195>(1195),
    ScriptedClassOf<CTM1196>(1196),
    ScriptedClassOf<CTM1197>(1197),
    ScriptedClassOf<CTM1198>(1198),
    ScriptedClassOf<CTM1199>(1199),
    ScriptedClassOf<CTM1200>(1200),
    };
    // The array converts to a span that takes its length from the array type, here 100. No
    // separate count has to be kept in step when a row is added or removed.
    return kClasses;
}
