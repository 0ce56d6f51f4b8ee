/*
 * Turns a map mode into colours in two steps: the mode picks a rule that fills a table with one
 * record per province, and a texture writer then looks up the record of each map pixel's province.
 * The table has one record more than the map has provinces, and pixels without a usable id read
 * that last one. Two function-static slots hold the placement check bytes and the peace colouring
 * that other code installs. The rules read these slots and the game state while the table is
 * filled, so a later change shows only after table and texture are built again.
 */
#include "maprender/ProvinceColours.h"

#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryTag.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "graphics/Color.h"
#include "graphics/RenderDevice.h"
#include "graphics/Texture.h"
#include "map/Area.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Culture.h"
#include "rules/CultureGroup.h"
#include "rules/Defines.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{
using ColourRule = std::function<ProvinceColour(const CProvince&)>;

// Takes red, green, blue but stores blue, green, red, alpha: Bytes(230, 200, 40) becomes {40, 200,
// 230, 255}. The casts keep only the low byte, so arguments must lie within 0 to 255.
constexpr ProvinceColour Bytes(int red, int green, int blue, int alpha = 255)
{
	return {static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(red),
		static_cast<std::uint8_t>(alpha)};
}

constexpr ProvinceColour GREY_127 = Bytes(127, 127, 127);

// Each channel times 255, truncated toward zero.
ProvinceColour ToBytes(const CColor& colour)
{
	// Nothing is clamped here, so channels must lie within 0 to 1: 0.5 gives 127, but 1.1 would
	// give 280 and wrap to 24.
	return Bytes(static_cast<int>(colour.GetRed() * 255.0f), static_cast<int>(colour.GetGreen() * 255.0f),
		static_cast<int>(colour.GetBlue() * 255.0f));
}

// An invalid tag gives null without being asked for its country, so callers test one pointer for
// both cases.
const CCountry* CountryOf(const CCountryTag& tag)
{
	return tag.IsValid() ? tag.GetCountry() : nullptr;
}

ProvinceColour CountryColour(const CCountryTag& tag)
{
	const CCountry* country = CountryOf(tag);
	return country != nullptr ? ToBytes(country->GetColor()) : GREY_127;
}

// The colour is the group's, so cultures of one group look alike.
ProvinceColour CultureColour(const CProvince& province)
{
	const CCulture* culture = province.GetCulture();
	return culture != nullptr && culture->GetGroup() != nullptr ? ToBytes(culture->GetGroup()->GetColor()) : GREY_127;
}

bool IsLandProvince(const CProvince& province)
{
	return province.GetTemplate() != nullptr && province.GetTemplate()->IsLand();
}

// SeasonColour casts the result to a byte, so the defines have to stay within 0 to 255.
int WinterValue(int level)
{
	switch (level)
	{
	case 1:
		return NGraphics::MILD_WINTER_VALUE;
	case 2:
		return NGraphics::NORMAL_WINTER_VALUE;
	case 3:
		return NGraphics::SEVERE_WINTER_VALUE;
	default:
		return 0;
	}
}

// The channels carry data instead of a visible colour: blue the displayed winter, green the
// winter, red 255 under fog.
ProvinceColour SeasonColour(const CProvince& province)
{
	const bool fogged = province.GetTemplate() != nullptr && province.GetTemplate()->IsFogged();
	return {static_cast<std::uint8_t>(WinterValue(province.GetDisplayedWinter())),
		static_cast<std::uint8_t>(WinterValue(province.GetWinter())), static_cast<std::uint8_t>(fogged ? 255 : 0), 255};
}

ProvinceColour ClimateColour(const CProvince& province)
{
	// Without a template the climate counts as 0 and gets the default green, like any value
	// outside 1 to 3.
	switch (province.GetTemplate() != nullptr ? province.GetTemplate()->GetClimate() : 0)
	{
	case 3:
		return Bytes(255, 255, 255);
	case 2:
		return Bytes(180, 180, 180);
	case 1:
		return Bytes(100, 100, 100);
	default:
		return Bytes(100, 200, 100);
	}
}

ProvinceColour WinterColour(const CProvince& province)
{
	const int value = province.GetTemplate() != nullptr ? province.GetTemplate()->GetWinterStrength() : 0;
	// Strength 0 gives 20, 10 gives 120 and 23 gives 250; from 24 on the sum passes 255 and is
	// capped. The clamp also keeps negative strengths from wrapping in the byte cast.
	const int grey = std::clamp((value * 5 + 10) * 2, 0, 255);
	return Bytes(grey, grey, grey);
}

ProvinceColour SupplyColour(const CProvince& province)
{
	const CArea* area = province.GetArea();
	const CCountry* viewer = CountryOf(CGameState::GetInstance()->GetPlayerTag());
	// The null tests come before the access test, which uses both pointers.
	if (!IsLandProvince(province) || area == nullptr || area->GetProvinceCount() == 0 || viewer == nullptr ||
		!viewer->HasAccessTo(area->GetController(), true))
		return GREY_127;
	// Bright when supply is above half the capacity, dark at exactly half or below: 6 of 10 gives
	// 255, 5 of 10 gives 127.
	const int level = 2 * area->GetSupply() > area->GetCapacity() ? 255 : 127;
	return area->GetCentre() == province.GetId() ? Bytes(0, 0, level) : Bytes(0, level, 0);
}

// The country colour goes only to owners without an AI controller that are also in the player
// list; the rest keep the plain colour.
ProvinceColour PlayerColour(const CProvince& province)
{
	const CCountry* owner = CountryOf(province.GetOwner());
	if (owner == nullptr || owner->GetAIController() != nullptr)
		return ToBytes(province.GetPlainColour());
	for (const CPlayerInfo& player : CGameState::GetInstance()->GetPlayers())
		if (player.GetTag() == province.GetOwner())
			return CountryColour(province.GetOwner());
	return ToBytes(province.GetPlainColour());
}

ProvinceColour NavalRangeColour(const CProvince& province)
{
	const CCountry* viewer = CountryOf(CGameState::GetInstance()->GetPlayerTag());
	// Without a country for the player, every province counts as out of range.
	const bool inRange = viewer != nullptr && viewer->IsInNavalRange(province, NMilitary::NAVAL_SUPPLY_RANGE);
	return inRange ? Bytes(0, 255, 0) : Bytes(255, 127, 127);
}

ProvinceColour AreaColour(const CProvince& province)
{
	if (!IsLandProvince(province))
		return GREY_127;
	const CArea* area = province.GetArea();
	// The call to front() below needs at least one province, so an empty area is turned away here
	// along with a missing one.
	if (area == nullptr || area->GetProvinceCount() == 0)
		return Bytes(255, 255, 255);
	const CProvince* first = area->GetProvinces().front();
	const int k = first->GetId();
	const CCountry* controller = CountryOf(first->GetController());
	const CColor c0 = controller != nullptr ? controller->GetColor() : CColor(0.5f, 0.5f, 0.5f, 1.0f);
	// The three lowest base-4 digits of the first province's id become the channels, which sets
	// apart areas under one controller. Id 27 has the digits 3, 2, 1 and gives 0.9, 0.6, 0.3; ids
	// 64 apart give the same tint.
	const CColor c1(0.3f * static_cast<float>(k % 4), 0.3f * static_cast<float>(k / 4 % 4), 0.3f * static_cast<float>(k / 16 % 4), 1.0f);
	ProvinceColour colour = ToBytes(CColor::Lerp(c0, c1, 0.5f));
	// The area's centre stands out by 50 more per channel, capped before the cast: 230 becomes 255
	// and does not wrap.
	if (area->GetCentre() == province.GetId())
		for (int channel = 0; channel < 3; ++channel)
			colour[static_cast<std::size_t>(channel)] = static_cast<std::uint8_t>(std::min(colour[static_cast<std::size_t>(channel)] + 50, 255));
	return colour;
}

// Adapts a CProvince colour getter to a ColourRule through std::bind, so a new mode backed by such
// a getter needs only a case in ProvinceRule.
ProvinceColour FromColour(CColor (CProvince::*rule)() const, const CProvince& province)
{
	return ToBytes((province.*rule)());
}

const std::vector<std::uint8_t>*& PlacementCheckSlot()
{
	static const std::vector<std::uint8_t>* bytes = nullptr;
	return bytes;
}

// Unchecked provinces yellow, approved ones green, misplaced ones red.
ProvinceColour PlacementCheckColour(const CProvince& province)
{
	const std::vector<std::uint8_t>* bytes = PlacementCheckSlot();
	const auto id = static_cast<std::size_t>(province.GetId());
	// Without installed bytes, or with an id past their end, the province counts as unchecked. A
	// negative id turns into a huge index and fails the same bounds test.
	const std::uint8_t check = bytes != nullptr && id < bytes->size() ? (*bytes)[id] : 0;
	if (check == 0)
		return Bytes(230, 200, 40);
	return check == 1 ? Bytes(60, 190, 60) : Bytes(220, 40, 40);
}

// The rule of a province colour mode; empty for modes that colour nothing.
ColourRule ProvinceRule(int mode)
{
	using namespace std::placeholders;
	switch (mode)
	{
	case 0:
	case 1:
	case 13:
		return [](const CProvince& province) { return CountryColour(province.GetOwner()); };
	case 2:
		return std::bind(FromColour, &CProvince::GetDiplomacyColour, _1);
	case 3:
		return std::bind(FromColour, &CProvince::GetDominanceColour, _1);
	case 4:
		return CultureColour;
	case 5:
		return std::bind(FromColour, &CProvince::GetRevoltRiskColour, _1);
	case 6:
		return std::bind(FromColour, &CProvince::GetIncomeColour, _1);
	case 7:
		return std::bind(FromColour, &CProvince::GetManpowerColour, _1);
	case 8:
		return std::bind(FromColour, &CProvince::GetFortColour, _1);
	case 9:
		return SupplyColour;
	case 10:
		return std::bind(FromColour, &CProvince::GetPlainColour, _1);
	case 11:
		return PlayerColour;
	case MAP_MODE_PLACEMENT_CHECK:
		return PlacementCheckColour;
	case 14:
		return SeasonColour;
	case 15:
		return std::bind(FromColour, &CProvince::GetCityGroupColour, _1);
	case 16:
		return ClimateColour;
	case 17:
		return NavalRangeColour;
	case 18:
		return AreaColour;
	case 19:
		return WinterColour;
	default:
		// An empty rule makes FillTable leave the provinces at the start colour. The peace mode
		// depends on this: its grey table is painted over by ColourPeaceLayer.
		return ColourRule();
	}
}

ProvinceColour ControllerStripe(const CProvince& province)
{
	// The zeroed record has alpha 0, so a province held by its owner gets no stripe.
	if (province.GetController() == province.GetOwner())
		return ProvinceColour{};
	ProvinceColour colour = CountryColour(province.GetController());
	colour[3] = 255;
	return colour;
}

ProvinceColour CoreStripe(const CProvince& province)
{
	return province.IsCoreOf(CGameState::GetInstance()->GetPlayerTag()) ? Bytes(200, 255, 200) : ProvinceColour{};
}

// Marks only provinces that pass both objective tests: light blue where the player is the
// controller, dark blue elsewhere.
ProvinceColour DominanceStripe(const CProvince& province)
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	const CCountry* country = CountryOf(player);
	if (country == nullptr || !country->IsLandDominanceObjective(province.GetId()) || !country->IsDominanceObjective(province.GetId()))
		return ProvinceColour{};
	return province.GetController() == player ? Bytes(127, 127, 255) : Bytes(63, 63, 127);
}

ColourRule SecondaryRule(int mode)
{
	switch (mode)
	{
	case 1:
		return ControllerStripe;
	case 2:
		return CoreStripe;
	case 3:
		return DominanceStripe;
	case 5:
		return CultureColour;
	default:
		return ColourRule();
	}
}

std::vector<ProvinceColour> FillTable(const CMap& map, const ColourRule& rule, const ProvinceColour& start, const ProvinceColour& none)
{
	const std::vector<CProvince*>& provinces = map.GetProvinces();
	// Null entries in the province list keep the start colour, so the index in the table still
	// equals the index in the list.
	std::vector<ProvinceColour> table(provinces.size() + 1, start);
	if (rule)
		for (std::size_t index = 0; index < provinces.size(); ++index)
			if (provinces[index] != nullptr)
				table[index] = rule(*provinces[index]);
	// This record answers for pixels of no province. It is written last and is there even for a
	// map without provinces, so the table is never empty.
	table.back() = none;
	return table;
}

// Sends negative ids and ids past the end to the last record. With 100 provinces count is 100, so
// id 99 stays 99 while -1 and 100 both become 100.
std::size_t RecordOf(std::int16_t id, std::size_t count)
{
	return id < 0 || static_cast<std::size_t>(id) >= count ? count : static_cast<std::size_t>(id);
}

// Copies each pixel's record into the locked rows, bytes per texel of the record.
void WriteTexels(const CMap& map, const std::vector<ProvinceColour>& table, const SLockedRect& locked, std::size_t bytes)
{
	const std::vector<std::int16_t>& ids = map.GetPixelIds();
	const std::size_t last = table.size() - 1;
	const int width = map.GetWidth();
	for (int y = 0; y < map.GetHeight(); ++y)
	{
		// Rows lie pitch bytes apart, which can be more than 4 * width, so each row start is
		// computed from the pitch.
		auto* row = static_cast<std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch;
		const std::int16_t* pixel = ids.data() + static_cast<std::size_t>(y) * width;
		// Texels are 4 bytes apart whatever is copied. With 3 bytes the fourth is left unwritten,
		// which is fine in X8R8G8B8, where it is unused; the stripes need all 4 for their alpha.
		for (int x = 0; x < width; ++x)
			std::memcpy(row + 4 * x, table[RecordOf(pixel[x], last)].data(), bytes);
	}
}

// One texel per 8 x 8 block: the average of the records at its even rows and columns.
void WriteSeasonTexels(const CMap& map, const std::vector<ProvinceColour>& table, const SLockedRect& locked)
{
	const std::size_t last = table.size() - 1;
	// Only whole blocks are visited, so a remainder of the map's size past a multiple of 8 has no
	// texel.
	for (int by = 0; by < map.GetHeight() / 8; ++by)
	{
		auto* row = static_cast<std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(by) * locked.pitch;
		for (int bx = 0; bx < map.GetWidth() / 8; ++bx)
		{
			int sum[3] = {0, 0, 0};
			for (int dy = 0; dy < 8; dy += 2)
				for (int dx = 0; dx < 8; dx += 2)
				{
					const ProvinceColour& record = table[RecordOf(static_cast<std::int16_t>(map.GetProvinceIdAt(8 * bx + dx, 8 * by + dy)), last)];
					for (int channel = 0; channel < 3; ++channel)
						sum[channel] += record[static_cast<std::size_t>(channel)];
				}
			// Sixteen samples were summed, 4 rows by 4 columns, and the division truncates: 255 in
			// 4 of them gives 1020 / 16 = 63.
			for (int channel = 0; channel < 3; ++channel)
				row[4 * bx + channel] = static_cast<std::uint8_t>(sum[channel] / 16);
		}
	}
}

// Returned by reference so that the setter and the fill functions share one object.
PeaceColouring& PeaceColouringSlot()
{
	static PeaceColouring colouring;
	return colouring;
}

// The peace colouring writes 3-byte records; the table keeps its alpha.
void ColourPeaceLayer(std::vector<ProvinceColour>& table)
{
	std::vector<std::uint8_t> records(table.size() * 3);
	for (std::size_t index = 0; index < table.size(); ++index)
		std::memcpy(&records[index * 3], table[index].data(), 3);
	// The count includes the last record, so the colouring may also change the colour for no
	// province.
	PeaceColouringSlot()(records.data(), table.size(), true);
	for (std::size_t index = 0; index < table.size(); ++index)
		std::memcpy(table[index].data(), &records[index * 3], 3);
}

bool FillTexture(CRenderDevice& device, CResourceRef<CTexture>& texture, int width, int height, EFormat format,
	const std::function<void(const SLockedRect&)>& write, const char* unlockMessage, std::string& error)
{
	// An existing texture is reused without a look at its size or format, so a caller must keep
	// the small season texture and the full-size ones in separate slots.
	if (!texture)
		device.CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, USAGE_DYNAMIC, format, POOL_DEFAULT,
			texture.Receive());
	SLockedRect locked;
	// The discarding lock drops the old contents, so the writer has to fill every texel and cannot
	// build on the previous colours.
	if (!texture || Failed(texture->LockRect(0, locked, nullptr, LOCK_DISCARD)))
	{
		error = "Failed to lock province color texture";
		return false;
	}
	write(locked);
	if (Failed(texture->UnlockRect(0)))
	{
		error = unlockMessage;
		return false;
	}
	return true;
}
}

void SetPlacementCheckBytes(const std::vector<std::uint8_t>* bytes)
{
	PlacementCheckSlot() = bytes;
}

void SetPeaceColouring(PeaceColouring colouring)
{
	// An empty function uninstalls the colouring, since the fill functions test the slot before
	// calling it.
	PeaceColouringSlot() = std::move(colouring);
}

std::vector<ProvinceColour> FillProvinceColours(const CMap& map, int mode)
{
	const ProvinceColour none = mode == MAP_MODE_SEASON ? Bytes(0, 0, 0) : GREY_127;
	std::vector<ProvinceColour> table = FillTable(map, ProvinceRule(mode), GREY_127, none);
	// Calling an empty std::function throws, hence the test of the slot.
	if (mode == MAP_MODE_PEACE && PeaceColouringSlot())
		ColourPeaceLayer(table);
	return table;
}

std::vector<ProvinceColour> FillSecondaryColours(const CMap& map, int mode)
{
	std::vector<ProvinceColour> table = FillTable(map, SecondaryRule(mode), ProvinceColour{}, ProvinceColour{});
	// The records are arrays of 4 bytes lying end to end, so the table itself serves as the 4-byte
	// buffer and needs no copy, unlike the 3-byte layer.
	if (mode == PEACE_SECONDARY_MODE && PeaceColouringSlot())
		PeaceColouringSlot()(table.front().data(), table.size(), false);
	return table;
}

bool BuildProvinceColorTexture(CRenderDevice& device, const CMap& map, CResourceRef<CTexture>& texture, int mode, std::string& error)
{
	return BuildProvinceColorTexture(device, map, texture, mode, FillProvinceColours(map, mode), error);
}

bool BuildProvinceColorTexture(CRenderDevice& device, const CMap& map, CResourceRef<CTexture>& texture, int mode,
	const std::vector<ProvinceColour>& table, std::string& error)
{
	// The season table holds winter and fog values that are averaged per block, hence the texture
	// of an eighth of the size and its own writer.
	if (mode == MAP_MODE_SEASON)
		return FillTexture(device, texture, map.GetWidth() / 8, map.GetHeight() / 8, FORMAT_X8R8G8B8,
			[&](const SLockedRect& locked) { WriteSeasonTexels(map, table, locked); }, "Failed to unlock province id texture", error);
	return FillTexture(device, texture, map.GetWidth(), map.GetHeight(), FORMAT_X8R8G8B8,
		[&](const SLockedRect& locked) { WriteTexels(map, table, locked, 3); }, "Failed to unlock province id texture", error);
}

bool BuildSecondaryColorTexture(CRenderDevice& device, const CMap& map, CResourceRef<CTexture>& texture, int mode, std::string& error)
{
	const std::vector<ProvinceColour> table = FillSecondaryColours(map, mode);
	// The format has an alpha channel because alpha 0 is what marks a province without a stripe.
	return FillTexture(device, texture, map.GetWidth(), map.GetHeight(), FORMAT_A8R8G8B8,
		[&](const SLockedRect& locked) { WriteTexels(map, table, locked, 4); }, "Failed to unlock province secondary id texture", error);
}
