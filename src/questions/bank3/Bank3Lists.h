#pragma once
// Combo-box item lists that several questions of bank III share, in the order the items are added.
#include <array>

namespace Bank3Lists {

// Blend modes.
inline constexpr std::array<const char*, 22> kBlendModes { "正常", "溶解", "变暗", "正片叠底", "颜色加深", "线性加深",
    "变亮", "屏幕", "颜色减淡", "线性减淡", "叠加", "柔光", "强光", "清晰变亮", "线性变亮", "针状变亮", "差值", "排除",
    "色相", "饱和度", "颜色", "亮度" };
// Font names and sizes of the text tool's options bar.
inline constexpr std::array<const char*, 18> kFonts { "方正舒体", "方正姚体", "仿宋", "黑体", "华文彩云", "华文仿宋",
    "华文楷体", "华文宋体", "华文新魏", "华文行楷", "华文中宋", "楷体", "隶书", "宋体", "宋体—方正超大字符集", "微软雅黑",
    "新宋体", "幼圆" };
inline constexpr std::array<const char*, 15> kSizes { "其它", "6 pt", "8 pt", "9 pt", "10 pt", "11 pt", "12 pt", "14 pt",
    "18 pt", "24 pt", "30 pt", "36 pt", "48 pt", "60 pt", "72 pt" };
// File types of the save-as dialog.
inline constexpr std::array<const char*, 16> kFileTypes { "Draventis (*.DVN;*.DVE)", "BMP (*.BMP;*RLE;*.DIB)",
    "CompuServe GIF (*.GIF)", "Draventis EPS (*.EPS)", "Draventis DCS 1.0 (*.EPS)", "Draventis DCS 2.0 (*.EPS)",
    "JPEG (*.JPG;*JPEG;*.JPE)", "PCX (*.PCX)", "Draventis PDF (*.PDF;*.DVF)", "PICT 文件 (*.PCT;*.PICT)", "Pixar (*.PXR)",
    "PNG (*.PNG)", "Raw (*.RAW)", "Scitex CT (*.SCT)", "Targa (*.TGA;*.VDA;*.ICB;*.VST)", "TIFF (*.TIF;*.TIFF)" };

} // namespace Bank3Lists
