// The map look: a flat picture of the whole map with every province in its owner's colour, saved as a numbered
// 24-bit BMP file in the user folder's "Screenshots".
#pragma once

#include <functional>
#include <string>

#include "graphics/Color.h"

class CBitmap;
class CDate;
class CMap;
class CProvince;

class CMapLook
{
public:
	// The province's colour: black for none, white for water, grey for land without an owner, else the owner's
	// colour. With humansOnly (the modifier key held) a country no human plays is grey, or its human overlord's
	// colour darkened to three quarters.
	static CColor ProvinceColour(const CProvince* province, bool humansOnly);
	// Every pixel (x, y) of a map of the bitmap's size in the colour, map row y in bitmap row height - 1 - y.
	static void Paint(CBitmap& bitmap, const std::function<CColor(int x, int y)>& colourAt);
	// "Screenshots/Talvora_Map_<tag>_<date>_<n>.bmp" for the first n from 1 that is free; empty when all are taken.
	static std::string FindFreeName(const std::string& tag, const CDate& date);
	// The map's look written under a free name; false, with the reason in error, when none is free or the file
	// cannot be written.
	static bool Save(const CMap& map, const std::string& tag, const CDate& date, bool humansOnly, std::string& path, std::string& error);
};
