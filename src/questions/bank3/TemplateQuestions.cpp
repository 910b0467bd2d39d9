/*
 * Defines 141 question classes that differ only in name and pairs each question number with the
 * address of its QuestionClassOf instantiation in one constant table. The classes take their whole
 * behaviour from CTM_TEMPLATE_CLASS, so there is no code here for a single question.
 * TemplateQuestionClasses hands the table out as a read-only view and creates no question object
 * in doing so. Each number stands in three places, the class line, the table's number and the
 * template argument, and the three have to agree.
 */
#include "questions/bank3/TemplateQuestions.h"

#include "questions/bank3/CTemplateQuestion.h"

#include <iterator>

// Each line expands to a complete final class derived from CFrameMgr. The classes have to stand
// before the table, because QuestionClassOf<CTM1260> needs the type declared. The macro's text
// already ends in a semicolon, so none follows the closing parenthesis. Although the bodies are
// shared, every class has static hooks of its own that forward to them: CTM1260::OnKeyDown and
// CTM1261::OnKeyDown are two functions of the same type that both call IgnoreKey. The classes are
// at global scope, so their names must not be used for different classes elsewhere in the program.
CTM_TEMPLATE_CLASS(CTM1260)
CTM_TEMPLATE_CLASS(CTM1261)
CTM_TEMPLATE_CLASS(CTM1262)
CTM_TEMPLATE_CLASS(CTM1263)
CTM_TEMPLATE_CLASS(CTM1264)
CTM_TEMPLATE_CLASS(CTM1265)
CTM_TEMPLATE_CLASS(CTM1266)
CTM_TEMPLATE_CLASS(CTM1267)
CTM_TEMPLATE_CLASS(CTM1268)
CTM_TEMPLATE_CLASS(CTM1269)
CTM_TEMPLATE_CLASS(CTM1270)
CTM_TEMPLATE_CLASS(CTM1271)
CTM_TEMPLATE_CLASS(CTM1272)
CTM_TEMPLATE_CLASS(CTM1273)
CTM_TEMPLATE_CLASS(CTM1274)
CTM_TEMPLATE_CLASS(CTM1275)
CTM_TEMPLATE_CLASS(CTM1276)
CTM_TEMPLATE_CLASS(CTM1277)
CTM_TEMPLATE_CLASS(CTM1278)
CTM_TEMPLATE_CLASS(CTM1279)
CTM_TEMPLATE_CLASS(CTM1280)
CTM_TEMPLATE_CLASS(CTM1281)
CTM_TEMPLATE_CLASS(CTM1282)
CTM_TEMPLATE_CLASS(CTM1283)
CTM_TEMPLATE_CLASS(CTM1284)
CTM_TEMPLATE_CLASS(CTM1285)
CTM_TEMPLATE_CLASS(CTM1286)
CTM_TEMPLATE_CLASS(CTM1287)
CTM_TEMPLATE_CLASS(CTM1288)
CTM_TEMPLATE_CLASS(CTM1289)
CTM_TEMPLATE_CLASS(CTM1290)
CTM_TEMPLATE_CLASS(CTM1291)
CTM_TEMPLATE_CLASS(CTM1292)
CTM_TEMPLATE_CLASS(CTM1293)
CTM_TEMPLATE_CLASS(CTM1294)
CTM_TEMPLATE_CLASS(CTM1295)
CTM_TEMPLATE_CLASS(CTM1296)
CTM_TEMPLATE_CLASS(CTM1297)
CTM_TEMPLATE_CLASS(CTM1298)
CTM_TEMPLATE_CLASS(CTM1299)
CTM_TEMPLATE_CLASS(CTM1300)
CTM_TEMPLATE_CLASS(CTM1301)
CTM_TEMPLATE_CLASS(CTM1302)
CTM_TEMPLATE_CLASS(CTM1303)
CTM_TEMPLATE_CLASS(CTM1304)
CTM_TEMPLATE_CLASS(CTM1305)
CTM_TEMPLATE_CLASS(CTM1306)
CTM_TEMPLATE_CLASS(CTM1307)
CTM_TEMPLATE_CLASS(CTM1308)
CTM_TEMPLATE_CLASS(CTM1309)
CTM_TEMPLATE_CLASS(CTM1310)
CTM_TEMPLATE_CLASS(CTM1311)
CTM_TEMPLATE_CLASS(CTM1312)
CTM_TEMPLATE_CLASS(CTM1313)
CTM_TEMPLATE_CLASS(CTM1314)
CTM_TEMPLATE_CLASS(CTM1315)
CTM_TEMPLATE_CLASS(CTM1316)
CTM_TEMPLATE_CLASS(CTM1317)
CTM_TEMPLATE_CLASS(CTM1318)
CTM_TEMPLATE_CLASS(CTM1319)
CTM_TEMPLATE_CLASS(CTM1320)
CTM_TEMPLATE_CLASS(CTM1321)
CTM_TEMPLATE_CLASS(CTM1322)
CTM_TEMPLATE_CLASS(CTM1323)
CTM_TEMPLATE_CLASS(CTM1324)
CTM_TEMPLATE_CLASS(CTM1325)
CTM_TEMPLATE_CLASS(CTM1326)
CTM_TEMPLATE_CLASS(CTM1327)
CTM_TEMPLATE_CLASS(CTM1328)
CTM_TEMPLATE_CLASS(CTM1329)
CTM_TEMPLATE_CLASS(CTM1330)
CTM_TEMPLATE_CLASS(CTM1331)
CTM_TEMPLATE_CLASS(CTM1332)
CTM_TEMPLATE_CLASS(CTM1333)
CTM_TEMPLATE_CLASS(CTM1334)
CTM_TEMPLATE_CLASS(CTM1335)
CTM_TEMPLATE_CLASS(CTM1336)
CTM_TEMPLATE_CLASS(CTM1337)
CTM_TEMPLATE_CLASS(CTM1338)
CTM_TEMPLATE_CLASS(CTM1339)
CTM_TEMPLATE_CLASS(CTM1340)
CTM_TEMPLATE_CLASS(CTM1341)
CTM_TEMPLATE_CLASS(CTM1342)
CTM_TEMPLATE_CLASS(CTM1343)
CTM_TEMPLATE_CLASS(CTM1344)
CTM_TEMPLATE_CLASS(CTM1345)
CTM_TEMPLATE_CLASS(CTM1346)
CTM_TEMPLATE_CLASS(CTM1347)
CTM_TEMPLATE_CLASS(CTM1348)
CTM_TEMPLATE_CLASS(CTM1349)
CTM_TEMPLATE_CLASS(CTM1350)
CTM_TEMPLATE_CLASS(CTM1351)
CTM_TEMPLATE_CLASS(CTM1352)
CTM_TEMPLATE_CLASS(CTM1353)
CTM_TEMPLATE_CLASS(CTM1354)
CTM_TEMPLATE_CLASS(CTM1355)
CTM_TEMPLATE_CLASS(CTM1356)
CTM_TEMPLATE_CLASS(CTM1357)
CTM_TEMPLATE_CLASS(CTM1358)
CTM_TEMPLATE_CLASS(CTM1359)
CTM_TEMPLATE_CLASS(CTM1360)
CTM_TEMPLATE_CLASS(CTM1361)
CTM_TEMPLATE_CLASS(CTM1362)
CTM_TEMPLATE_CLASS(CTM1363)
CTM_TEMPLATE_CLASS(CTM1364)
CTM_TEMPLATE_CLASS(CTM1365)
CTM_TEMPLATE_CLASS(CTM1366)
CTM_TEMPLATE_CLASS(CTM1367)
CTM_TEMPLATE_CLASS(CTM1368)
CTM_TEMPLATE_CLASS(CTM1369)
CTM_TEMPLATE_CLASS(CTM1370)
CTM_TEMPLATE_CLASS(CTM1371)
CTM_TEMPLATE_CLASS(CTM1372)
CTM_TEMPLATE_CLASS(CTM1373)
CTM_TEMPLATE_CLASS(CTM1374)
CTM_TEMPLATE_CLASS(CTM1375)
CTM_TEMPLATE_CLASS(CTM1376)
CTM_TEMPLATE_CLASS(CTM1377)
CTM_TEMPLATE_CLASS(CTM1378)
CTM_TEMPLATE_CLASS(CTM1379)
CTM_TEMPLATE_CLASS(CTM1380)
CTM_TEMPLATE_CLASS(CTM1381)
CTM_TEMPLATE_CLASS(CTM1382)
CTM_TEMPLATE_CLASS(CTM1383)
CTM_TEMPLATE_CLASS(CTM1384)
CTM_TEMPLATE_CLASS(CTM1385)
CTM_TEMPLATE_CLASS(CTM1386)
CTM_TEMPLATE_CLASS(CTM1387)
CTM_TEMPLATE_CLASS(CTM1388)
CTM_TEMPLATE_CLASS(CTM1389)
CTM_TEMPLATE_CLASS(CTM1390)
CTM_TEMPLATE_CLASS(CTM1391)
CTM_TEMPLATE_CLASS(CTM1392)
CTM_TEMPLATE_CLASS(CTM1393)
CTM_TEMPLATE_CLASS(CTM1394)
CTM_TEMPLATE_CLASS(CTM1395)
CTM_TEMPLATE_CLASS(CTM1396)
CTM_TEMPLATE_CLASS(CTM1397)
CTM_TEMPLATE_CLASS(CTM1398)
CTM_TEMPLATE_CLASS(CTM1399)
CTM_TEMPLATE_CLASS(CTM1400)

std::span<const CQuestionClass> TemplateQuestionClasses()
{
    // Static storage is what allows a view to be returned: the span only points at this array, and
    // an automatic array would be gone once the function returned. As constexpr data the table is
    // complete before the first call, so no call has to build it. The rows rise by one without a
    // gap, which puts question n at index n - 1260: 1260 is at 0, 1300 at 40 and 1400 at 140. The
    // compiler checks neither this order nor that a row's number matches its class, so both have
    // to be kept by hand when rows are edited.
    static constexpr CQuestionClass kClasses[] = {
        { 1260, &QuestionClassOf<CTM1260> },
        { 1261, &QuestionClassOf<CTM1261> },
        { 1262, &QuestionClassOf<CTM1262> },
        { 1263, &QuestionClassOf<CTM1263> },
        { 1264, &QuestionClassOf<CTM1264> },
        { 1265, &QuestionClassOf<CTM1265> },
        { 1266, &QuestionClassOf<CTM1266> },
        { 1267, &QuestionClassOf<CTM1267> },
        { 1268, &QuestionClassOf<CTM1268> },
        { 1269, &QuestionClassOf<CTM1269> },
        { 1270, &QuestionClassOf<CTM1270> },
        { 1271, &QuestionClassOf<CTM1271> },
        { 1272, &QuestionClassOf<CTM1272> },
        { 1273, &QuestionClassOf<CTM1273> },
        { 1274, &QuestionClassOf<CTM1274> },
        { 1275, &QuestionClassOf<CTM1275> },
        { 1276, &QuestionClassOf<CTM1276> },
        { 1277, &QuestionClassOf<CTM1277> },
        { 1278, &QuestionClassOf<CTM1278> },
        { 1279, &QuestionClassOf<CTM1279> },
        { 1280, &QuestionClassOf<CTM1280> },
        { 1281, &QuestionClassOf<CTM1281> },
        { 1282, &QuestionClassOf<CTM1282> },
        { 1283, &QuestionClassOf<CTM1283> },
        { 1284, &QuestionClassOf<CTM1284> },
        { 1285, &QuestionClassOf<CTM1285> },
        { 1286, &QuestionClassOf<CTM1286> },
        { 1287, &QuestionClassOf<CTM1287> },
        { 1288, &QuestionClassOf<CTM1288> },
        { 1289, &QuestionClassOf<CTM1289> },
        { 1290, &QuestionClassOf<CTM1290> },
        { 1291, &QuestionClassOf<CTM1291> },
        { 1292, &QuestionClassOf<CTM1292> },
        { 1293, &QuestionClassOf<CTM1293> },
        { 1294, &QuestionClassOf<CTM1294> },
        { 1295, &QuestionClassOf<CTM1295> },
        { 1296, &QuestionClassOf<CTM1296> },
        { 1297, &QuestionClassOf<CTM1297> },
        { 1298, &QuestionClassOf<CTM1298> },
        { 1299, &QuestionClassOf<CTM1299> },
        { 1300, &QuestionClassOf<CTM1300> },
        { 1301, &QuestionClassOf<CTM1301> },
        { 1302, &QuestionClassOf<CTM1302> },
        { 1303, &QuestionClassOf<CTM1303> },
        { 1304, &QuestionClassOf<CTM1304> },
        { 1305, &QuestionClassOf<CTM1305> },
        { 1306, &QuestionClassOf<CTM1306> },
        { 1307, &QuestionClassOf<CTM1307> },
        { 1308, &QuestionClassOf<CTM1308> },
        { 1309, &QuestionClassOf<CTM1309> },
        { 1310, &QuestionClassOf<CTM1310> },
        { 1311, &QuestionClassOf<CTM1311> },
        { 1312, &QuestionClassOf<CTM1312> },
        { 1313, &QuestionClassOf<CTM1313> },
        { 1314, &QuestionClassOf<CTM1314> },
        { 1315, &QuestionClassOf<CTM1315> },
        { 1316, &QuestionClassOf<CTM1316> },
        { 1317, &QuestionClassOf<CTM1317> },
        { 1318, &QuestionClassOf<CTM1318> },
        { 1319, &QuestionClassOf<CTM1319> },
        { 1320, &QuestionClassOf<CTM1320> },
        { 1321, &QuestionClassOf<CTM1321> },
        { 1322, &QuestionClassOf<CTM1322> },
        { 1323, &QuestionClassOf<CTM1323> },
        { 1324, &QuestionClassOf<CTM1324> },
        { 1325, &QuestionClassOf<CTM1325> },
        { 1326, &QuestionClassOf<CTM1326> },
        { 1327, &QuestionClassOf<CTM1327> },
        { 1328, &QuestionClassOf<CTM1328> },
        { 1329, &QuestionClassOf<CTM1329> },
        { 1330, &QuestionClassOf<CTM1330> },
        { 1331, &QuestionClassOf<CTM1331> },
        { 1332, &QuestionClassOf<CTM1332> },
        { 1333, &QuestionClassOf<CTM1333> },
        { 1334, &QuestionClassOf<CTM1334> },
        { 1335, &QuestionClassOf<CTM1335> },
        { 1336, &QuestionClassOf<CTM1336> },
        { 1337, &QuestionClassOf<CTM1337> },
        { 1338, &QuestionClassOf<CTM1338> },
        { 1339, &QuestionClassOf<CTM1339> },
        { 1340, &QuestionClassOf<CTM1340> },
        { 1341, &QuestionClassOf<CTM1341> },
        { 1342, &QuestionClassOf<CTM1342> },
        { 1343, &QuestionClassOf<CTM1343> },
        { 1344, &QuestionClassOf<CTM1344> },
        { 1345, &QuestionClassOf<CTM1345> },
        { 1346, &QuestionClassOf<CTM1346> },
        { 1347, &QuestionClassOf<CTM1347> },
        { 1348, &QuestionClassOf<CTM1348> },
        { 1349, &QuestionClassOf<CTM1349> },
        { 1350, &QuestionClassOf<CTM1350> },
        { 1351, &QuestionClassOf<CTM1351> },
        { 1352, &QuestionClassOf<CTM1352> },
        { 1353, &QuestionClassOf<CTM1353> },
        { 1354, &QuestionClassOf<CTM1354> },
        { 1355, &QuestionClassOf<CTM1355> },
        { 1356, &QuestionClassOf<CTM1356> },
        { 1357, &QuestionClassOf<CTM1357> },
        { 1358, &QuestionClassOf<CTM1358> },
        { 1359, &QuestionClassOf<CTM1359> },
        { 1360, &QuestionClassOf<CTM1360> },
        { 1361, &QuestionClassOf<CTM1361> },
        { 1362, &QuestionClassOf<CTM1362> },
        { 1363, &QuestionClassOf<CTM1363> },
        { 1364, &QuestionClassOf<CTM1364> },
        { 1365, &QuestionClassOf<CTM1365> },
        { 1366, &QuestionClassOf<CTM1366> },
        { 1367, &QuestionClassOf<CTM1367> },
        { 1368, &QuestionClassOf<CTM1368> },
        { 1369, &QuestionClassOf<CTM1369> },
        { 1370, &QuestionClassOf<CTM1370> },
        { 1371, &QuestionClassOf<CTM1371> },
        { 1372, &QuestionClassOf<CTM1372> },
        { 1373, &QuestionClassOf<CTM1373> },
        { 1374, &QuestionClassOf<CTM1374> },
        { 1375, &QuestionClassOf<CTM1375> },
        { 1376, &QuestionClassOf<CTM1376> },
        { 1377, &QuestionClassOf<CTM1377> },
        { 1378, &QuestionClassOf<CTM1378> },
        { 1379, &QuestionClassOf<CTM1379> },
        { 1380, &QuestionClassOf<CTM1380> },
        { 1381, &QuestionClassOf<CTM1381> },
        { 1382, &QuestionClassOf<CTM1382> },
        { 1383, &QuestionClassOf<CTM1383> },
        { 1384, &QuestionClassOf<CTM1384> },
        { 1385, &QuestionClassOf<CTM1385> },
        { 1386, &QuestionClassOf<CTM1386> },
        { 1387, &QuestionClassOf<CTM1387> },
        { 1388, &QuestionClassOf<CTM1388> },
        { 1389, &QuestionClassOf<CTM1389> },
        { 1390, &QuestionClassOf<CTM1390> },
        { 1391, &QuestionClassOf<CTM1391> },
        { 1392, &QuestionClassOf<CTM1392> },
        { 1393, &QuestionClassOf<CTM1393> },
        { 1394, &QuestionClassOf<CTM1394> },
        { 1395, &QuestionClassOf<CTM1395> },
        { 1396, &QuestionClassOf<CTM1396> },
        { 1397, &QuestionClassOf<CTM1397> },
        { 1398, &QuestionClassOf<CTM1398> },
        { 1399, &QuestionClassOf<CTM1399> },
        { 1400, &QuestionClassOf<CTM1400> },
    };
    // Both ends of the range count, hence the + 1: from 1260 to 1400 there are 1400 - 1260 + 1 =
    // 141 questions, one for each row. A row added or dropped without moving a bound, or a bound
    // moved without changing the rows, stops the build here. Only the count is compared: two
    // swapped rows, or one number entered twice in place of another, still make 141 and pass. The
    // array has no written length, so std::size takes it from the rows themselves.
    static_assert(std::size(kClasses) == kLastTemplateQuestion - kFirstTemplateQuestion + 1);
    // The array converts to a span that carries its address and its length of 141, so no row is
    // copied and the caller needs no end marker. The view owns nothing, and it may be kept after
    // the call because the array lives as long as the program's static data. Every call gives the
    // same rows at the same address, and their const type keeps callers from changing them.
    return kClasses;
}
