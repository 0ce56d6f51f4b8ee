/*
 * Builds the picture and the explanatory texts for brigades from the rules and the current
 * modifiers, keeping no state of its own. The two breakdown functions choose land or naval
 * modifier keys and hand them to one helper, which joins the lines.
 */
#include "panels/BrigadeTexts.h"

#include "core/Date.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "gui/Icon.h"
#include "map/Province.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/DirectorySettings.h"
#include "rules/Localise.h"
#include "rules/Modifier.h"
#include "rules/ModifierKey.h"
#include "rules/SubUnitType.h"

std::string GetBrigadePictureFile(const CBrigade& brigade)
{
	// The name becomes part of a file path, so one that is not plain gives an empty result, which
	// SetBrigadePicture takes as "no picture".
	if (!IsPlainPictureName(brigade.GetPicture()))
		return {};
	return CDirectorySettings::GetCurrent().GetFilePath(CONTENT_GFX, "/brigade/" + brigade.GetPicture() + ".tga");
}

void SetBrigadePicture(CGuiObject* element, const CBrigade& brigade, CGraphics& graphics)
{
	const std::string file = GetBrigadePictureFile(brigade);
	// The tests run left to right, so the texture is set only for an icon with a file. If any step
	// fails, the element is left as visible or hidden as it was.
	if (dynamic_cast<CIcon*>(element) != nullptr && !file.empty() &&
		SetTexturePicture(element, file, GetSubUnitTypeSprite(brigade.GetType()), graphics))
		element->Show();
}

int GetDaysLeft(int finishHours, int todayHours)
{
	// Days are counted from this hour of the calendar, each division cut toward zero.
	constexpr int dayOrigin = 43800000;
	// Each date is cut to a day number before subtracting, so day boundaries count, not elapsed
	// hours. With 24 hours a day, 23 and 25 hours after the origin are days 0 and 1, giving 1
	// although two hours lie between. A finish day before today gives a negative number.
	return (finishHours - dayOrigin) / CDate::HOURS_PER_DAY - (todayHours - dayOrigin) / CDate::HOURS_PER_DAY;
}

std::string GetModifierBreakdown(const CModifier& modifier, int key)
{
	// Valid keys run from 0 to NUM_MODIFIER_KEYS - 1; anything else must not reach the modifier.
	if (key < 0 || key >= NUM_MODIFIER_KEYS)
		return {};
	return modifier.GetKeyBreakdownText(key, CFixedPoint(1), 2, -1, false);
}

std::string GetBuildTimeTooltip(const CBrigade& brigade, const CProvince& province, const CCountry& builder)
{
	return Localise2("RUW_BUILD_TIME_TIP", "TIME", IntToString(builder.GetBrigadeBuildTime(brigade, &province, true)),
		"BASE_TIME", IntToString(builder.GetBrigadeBuildTime(brigade, &province, false)));
}

namespace
{
	// The province's local key, the builder's global key and the type's key, each breakdown ended by a line.
	std::string BrigadeBreakdownLines(const CProvince& province, int localKey, const CCountry& builder, int globalKey, int typeKey)
	{
		// A breakdown that comes back empty still gets its line end, so the text always has these
		// three parts in this order. The type's key is looked up in the builder's modifier, not
		// the province's.
		return GetModifierBreakdown(province.GetModifier(), localKey) + "\n" +
			GetModifierBreakdown(builder.GetModifier(), globalKey) + "\n" +
			GetModifierBreakdown(builder.GetModifier(), typeKey) + "\n";
	}
}

std::string GetBuildTimeBreakdown(const CBrigade& brigade, const CProvince& province, const CCountry& builder)
{
	const bool naval = brigade.IsNaval();
	return BrigadeBreakdownLines(province, naval ? MODIFIER_SHIP_RECRUIT_SPEED : MODIFIER_REGIMENT_RECRUIT_SPEED, builder,
		naval ? MODIFIER_GLOBAL_SHIP_RECRUIT_SPEED : MODIFIER_GLOBAL_REGIMENT_RECRUIT_SPEED,
		GetBuildTimeModifierKey(brigade.GetType()));
}

std::string GetBuildCostBreakdown(const CBrigade& brigade, const CProvince& province, const CCountry& builder)
{
	const bool naval = brigade.IsNaval();
	return BrigadeBreakdownLines(province, naval ? MODIFIER_LOCAL_SHIP_COST : MODIFIER_LOCAL_REGIMENT_COST, builder,
		naval ? MODIFIER_GLOBAL_SHIP_COST : MODIFIER_GLOBAL_REGIMENT_COST, GetBuildCostModifierKey(brigade.GetType()));
}
