// The ledger's country detail box: the selected country's shield, government, ruler portrait, title and name, the
// sizes of its forces, and its manpower and money of last month.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CCountry;
class CIcon;
class CLedgerInterface;

class CLedgerRulerBox
{
public:
	// The sprite type the portraits are drawn through; its own picture shows where a portrait file is missing.
	static constexpr const char* PORTRAIT_SPRITE = "GFX_CMN_King";

	// Draws the current box for the ledger's selected country; nothing without one.
	static void Draw(CLedgerInterface& ledger);
	// The icon shows the country's ruler's portrait.
	static void SetRulerPortrait(const CCountry& country, CIcon& icon);
	// "/portraits/" + the monarch's picture, or the tag + "_King" when it has none, + ".tga".
	static std::string PortraitFile(const CCountry& country);
	// The twelve figure lines: the text box's name and its text, the localised label, ": " and the coloured value.
	static std::vector<std::pair<std::string, std::string>> FigureLines(const CCountry& country);
	// The label, ": " and the value abbreviated (1234 is "1.23k") in the colour mark, or by sign for an empty mark.
	static std::string FigureText(const char* labelKey, int value, const std::string& colour);
};
