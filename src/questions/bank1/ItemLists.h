#pragma once
// Combo-box item lists that several questions share, in the order the items are added.
// L1 to L8 are the lists the question descriptions name; the blend modes of questions 1038 and 1039
// are L1.
#include <array>

namespace ItemLists {

inline constexpr std::array<const char*, 18> L1 { "正常", "溶解", "背后", "正片叠底", "屏幕", "叠加", "柔光", "强光",
    "颜色减淡", "颜色加深", "变暗", "变亮", "差值", "排除", "色相", "饱和度", "颜色", "亮度" };
inline constexpr std::array<const char*, 19> L2 { "正常", "溶解", "背后", "清除", "正片叠底", "屏幕", "叠加", "柔光",
    "强光", "颜色减淡", "颜色加深", "变暗", "变亮", "差值", "排除", "色相", "饱和度", "颜色", "亮度" };
inline constexpr std::array<const char*, 22> L3 { "正常", "溶解", "变暗", "正片叠底", "颜色加深", "线性加深", "变亮",
    "屏幕", "颜色减淡", "线性减淡", "叠加", "柔光", "强光", "清晰变亮", "线性变亮", "针状变亮", "差值", "排除", "色相",
    "饱和度", "颜色", "亮度" };
inline constexpr std::array<const char*, 23> L4 { "正常", "溶解", "背后", "变暗", "正片叠底", "颜色加深", "线性加深",
    "变亮", "屏幕", "颜色减淡", "线性减淡", "叠加", "柔光", "强光", "清晰变亮", "线性变亮", "针状变亮", "差值", "排除",
    "色相", "饱和度", "颜色", "亮度" };
inline constexpr std::array<const char*, 24> L5 { "正常", "溶解", "背后", "清除", "变暗", "正片叠底", "颜色加深",
    "线性加深", "变亮", "屏幕", "颜色减淡", "线性减淡", "叠加", "柔光", "强光", "清晰变亮", "线性变亮", "针状变亮", "差值",
    "排除", "色相", "饱和度", "颜色", "亮度" };
inline constexpr std::array<const char*, 19> L6 { "正常", "变暗", "正片叠底", "颜色加深", "线性加深", "变亮", "屏幕",
    "颜色减淡", "线性减淡", "叠加", "柔光", "强光", "清晰变亮", "线性变亮", "针状变亮", "相加", "减去", "差值", "排除" };
inline constexpr std::array<const char*, 3> L7 { "关", "渐隐", "光笔" };
inline constexpr std::array<const char*, 7> L8 { "前景色", "背景色", "图案", "历史记录", "黑色", "50% 灰色", "白色" };

} // namespace ItemLists
