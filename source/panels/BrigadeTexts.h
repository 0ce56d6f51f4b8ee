// What the views that raise brigade templates show alike: the template's picture ("/brigade/" plus its picture
// name in the graphics folder, drawn through the sprite type of its sub-unit type) and the texts that explain its
// build time and cost by the modifiers acting on them.
#pragma once

#include <string>

class CBrigade;
class CCountry;
class CGraphics;
class CGuiObject;
class CModifier;
class CProvince;

// The file the picture name resolves to through the game's folders; empty for a name that is not plain.
std::string GetBrigadePictureFile(const CBrigade& brigade);
// The icon shows the brigade's picture; nothing for an element that is no icon, a name that is not plain or a
// missing sprite type.
void SetBrigadePicture(CGuiObject* element, const CBrigade& brigade, CGraphics& graphics);

// The whole days between today and the finish day of a queue's item (dates in hours).
int GetDaysLeft(int finishHours, int todayHours);

// Where the modifier's value of the key comes from, with two decimals; empty for a key that is none.
std::string GetModifierBreakdown(const CModifier& modifier, int key);
// "RUW_BUILD_TIME_TIP" with the days with and without the builder's modifiers.
std::string GetBuildTimeTooltip(const CBrigade& brigade, const CProvince& province, const CCountry& builder);
// The province's, the builder's and the type's build-time modifiers, a line each.
std::string GetBuildTimeBreakdown(const CBrigade& brigade, const CProvince& province, const CCountry& builder);
// The province's, the builder's and the type's cost modifiers, a line each.
std::string GetBuildCostBreakdown(const CBrigade& brigade, const CProvince& province, const CCountry& builder);
