/*
 * Supplies bank III in two separate ways: a table of its scripted questions that the caller reads,
 * and a registration step for its template questions and popup menus. The scripted table is
 * constant data built from the class types in the included headers, and asking for it registers
 * nothing. The registration step passes the template entries on as one block, then walks the menu
 * list and registers a copy of each menu under its resource number. Neither function calls the
 * other, so a caller that wants the whole bank needs both.
 */
#include "questions/bank3/Bank3.h"

#include "questions/bank3/Bank3Menus.h"
#include "questions/bank3/TemplateQuestions.h"
#include "questions/bank3/CTM1201.h"
#include "questions/bank3/CTM1202.h"
#include "questions/bank3/CTM1203.h"
#include "questions/bank3/CTM1204.h"
#include "questions/bank3/CTM1205.h"
#include "questions/bank3/CTM1206.h"
#include "questions/bank3/CTM1207.h"
#include "questions/bank3/CTM1208.h"
#include "questions/bank3/CTM1209.h"
#include "questions/bank3/CTM1210.h"
#include "questions/bank3/CTM1211.h"
#include "questions/bank3/CTM1212.h"
#include "questions/bank3/CTM1213.h"
#include "questions/bank3/CTM1214.h"
#include "questions/bank3/CTM1215.h"
#include "questions/bank3/CTM1216.h"
#include "questions/bank3/CTM1217.h"
#include "questions/bank3/CTM1218.h"
#include "questions/bank3/CTM1219.h"
#include "questions/bank3/CTM1220.h"
#include "questions/bank3/CTM1221.h"
#include "questions/bank3/CTM1222.h"
#include "questions/bank3/CTM1223.h"
#include "questions/bank3/CTM1224.h"
#include "questions/bank3/CTM1225.h"
#include "questions/bank3/CTM1226.h"
#include "questions/bank3/CTM1227.h"
#include "questions/bank3/CTM1228.h"
#include "questions/bank3/CTM1229.h"
#include "questions/bank3/CTM1230.h"
#include "questions/bank3/CTM1231.h"
#include "questions/bank3/CTM1232.h"
#include "questions/bank3/CTM1233.h"
#include "questions/bank3/CTM1234.h"
#include "questions/bank3/CTM1235.h"
#include "questions/bank3/CTM1236.h"
#include "questions/bank3/CTM1237.h"
#include "questions/bank3/CTM1238.h"
#include "questions/bank3/CTM1239.h"
#include "questions/bank3/CTM1240.h"
#include "questions/bank3/CTM1241.h"
#include "questions/bank3/CTM1242.h"
#include "questions/bank3/CTM1243.h"
#include "questions/bank3/CTM1244.h"
#include "questions/bank3/CTM1245.h"
#include "questions/bank3/CTM1246.h"
#include "questions/bank3/CTM1247.h"
#include "questions/bank3/CTM1248.h"
#include "questions/bank3/CTM1249.h"
#include "questions/bank3/CTM1250.h"
#include "questions/bank3/CTM1251.h"
#include "questions/bank3/CTM1252.h"
#include "questions/bank3/CTM1253.h"
#include "questions/bank3/CTM1254.h"
#include "questions/bank3/CTM1255.h"
#include "questions/bank3/CTM1256.h"
#include "questions/bank3/CTM1257.h"
#include "questions/bank3/CTM1258.h"
#include "questions/bank3/CTM1259.h"

// The returned span is only a view and owns nothing; it stays valid after the return because the
// table behind it has static storage. A new scripted question needs both its header included
// above, so that its type is known, and an entry in this table.
std::span<const CScriptedQuestionClass> Bank3Classes()
{
    // Without static the array would die with the call and leave the span dangling. With
    // constexpr, each ScriptedClassOf call must be computable at compile time. Type and number are
    // written separately and must agree: CTM1201 goes with 1201, up to CTM1259 with 1259, which
    // makes 59 entries.
    static constexpr CScriptedQuestionClass kClasses[] = {
        ScriptedClassOf<CTM1201>(1201),
        ScriptedClassOf<CTM1202>(1202),
        ScriptedClassOf<CTM1203>(1203),
        ScriptedClassOf<CTM1204>(1204),
        ScriptedClassOf<CTM1205>(1205),
        ScriptedClassOf<CTM1206>(1206),
        ScriptedClassOf<CTM1207>(1207),
        ScriptedClassOf<CTM1208>(1208),
        ScriptedClassOf<CTM1209>(1209),
        ScriptedClassOf<CTM1210>(1210),
        ScriptedClassOf<CTM1211>(1211),
        ScriptedClassOf<CTM1212>(1212),
        ScriptedClassOf<CTM1213>(1213),
        ScriptedClassOf<CTM1214>(1214),
        ScriptedClassOf<CTM1215>(1215),
        ScriptedClassOf<CTM1216>(1216),
        ScriptedClassOf<CTM1217>(1217),
        ScriptedClassOf<CTM1218>(1218),
        ScriptedClassOf<CTM1219>(1219),
        ScriptedClassOf<CTM1220>(1220),
        ScriptedClassOf<CTM1221>(1221),
        ScriptedClassOf<CTM1222>(1222),
        ScriptedClassOf<CTM1223>(1223),
        ScriptedClassOf<CTM1224>(1224),
        ScriptedClassOf<CTM1225>(1225),
        ScriptedClassOf<CTM1226>(1226),
        ScriptedClassOf<CTM1227>(1227),
        ScriptedClassOf<CTM1228>(1228),
        ScriptedClassOf<CTM1229>(1229),
        ScriptedClassOf<CTM1230>(1230),
        ScriptedClassOf<CTM1231>(1231),
        ScriptedClassOf<CTM1232>(1232),
        ScriptedClassOf<CTM1233>(1233),
        ScriptedClassOf<CTM1234>(1234),
        ScriptedClassOf<CTM1235>(1235),
        ScriptedClassOf<CTM1236>(1236),
        ScriptedClassOf<CTM1237>(1237),
        ScriptedClassOf<CTM1238>(1238),
        ScriptedClassOf<CTM1239>(1239),
        ScriptedClassOf<CTM1240>(1240),
        ScriptedClassOf<CTM1241>(1241),
        ScriptedClassOf<CTM1242>(1242),
        ScriptedClassOf<CTM1243>(1243),
        ScriptedClassOf<CTM1244>(1244),
        ScriptedClassOf<CTM1245>(1245),
        ScriptedClassOf<CTM1246>(1246),
        ScriptedClassOf<CTM1247>(1247),
        ScriptedClassOf<CTM1248>(1248),
        ScriptedClassOf<CTM1249>(1249),
        ScriptedClassOf<CTM1250>(1250),
        ScriptedClassOf<CTM1251>(1251),
        ScriptedClassOf<CTM1252>(1252),
        ScriptedClassOf<CTM1253>(1253),
        ScriptedClassOf<CTM1254>(1254),
        ScriptedClassOf<CTM1255>(1255),
        ScriptedClassOf<CTM1256>(1256),
        ScriptedClassOf<CTM1257>(1257),
        ScriptedClassOf<CTM1258>(1258),
        ScriptedClassOf<CTM1259>(1259),
    };
    // The span takes its length from the array type, so there is no separate count to update when
    // an entry is added.
    return kClasses;
}

// Leaves the scripted table alone. No flag records an earlier run, so each call hands over the
// template entries and the menus again.
void RegisterBank3()
{
    AddQuestionClasses(TemplateQuestionClasses());
    // The list is const and shared by later callers of Bank3Menus, so each menu is cloned and the
    // list keeps its own. Rows name a popup by the same number: Popup(297, 33794) in CTM1203 means
    // entry "描边. . ." of menu 297, so that number must match on both sides.
    for (const CQuestionMenu& m : Bank3Menus())
        plat::register_menu_resource(m.nID, m.menu.clone());
}
