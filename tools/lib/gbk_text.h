#pragma once
// UTF-8 to GBK for the files the generator writes, refusing any character GBK cannot hold (the
// plain conversion would quietly write '?' in its place).
#include <string>
#include <string_view>

namespace tool {

// Throws std::invalid_argument naming `what` when the text does not survive the round trip.
std::string strict_gbk(std::string_view utf8, std::string_view what);

} // namespace tool
