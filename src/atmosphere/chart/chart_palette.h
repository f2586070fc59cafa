#pragma once
// The colours of a chart on paper: the SVG writer uses them as they are,
// and the workbench's painter for its exported images. On screen the
// painter takes the text, grid and background colours from the widget's
// palette instead, and lightens the curves on a dark background.

#include <array>
#include <cstddef>
#include <string_view>

namespace kilnwise::atmosphere {

// Colours far enough apart to read on screen and on a grey printout; past
// the last one the curves repeat them dashed.
inline constexpr std::array<std::string_view, 12> CurveColours = {
    "#1b5e9e", "#c0392b", "#2e8b3a", "#d68910", "#7d3c98", "#138d90",
    "#a04000", "#34495e", "#c2185b", "#7f8c0d", "#5d6d7e", "#e67e22"};

inline constexpr std::string_view PaperColour = "#ffffff";
inline constexpr std::string_view InkColour = "#000000";   // axes, texts, limits (dotted)
inline constexpr std::string_view GridColour = "#dddddd";
// A shaded region (the sooting one) is this colour at RegionOpacity, so
// the grid and the curves stay visible through it.
inline constexpr std::string_view RegionColour = "#c0392b";
inline constexpr double RegionOpacity = 0.15;

inline std::string_view CurveColour(std::size_t style) { return CurveColours[style % CurveColours.size()]; }
inline bool CurveDashed(std::size_t style) { return style >= CurveColours.size(); }

} // namespace kilnwise::atmosphere
