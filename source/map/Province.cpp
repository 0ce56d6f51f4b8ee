/*
 * Keeps the state of one map province and passes changes on to the countries, supply areas, port
 * and screen that depend on it. SetOwner and SetController keep the countries' lists in step and
 * call each other while one of the two roles is still empty. UpdateModifiers sums terrain,
 * buildings, siege, winter and other conditions, and tax, supply, forts and revolt risk are read
 * from that sum, so it has to run after its inputs change. The daily and monthly updates drive
 * constructions, supply, winter, garrison and the return of control.
 */
#include "map/Province.h"

#include "ai/AIAgent.h"
#include "ai/AIEventTable.h"
#include "map/Area.h"
#include "rules/ModifierDatabase.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/SoundSystem.h"
#include "core/StringUtils.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Idea.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDateBlock.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "gamestate/ProvinceHistory.h"
#include "gamestate/ProvinceHistoryEntry.h"
#include "graphics/Color.h"
#include "map/BuildingConstruction.h"
#include "map/Map.h"
#include "map/MilitaryConstruction.h"
#include "map/Port.h"
#include "map/ProvinceTemplate.h"
#include "map/Terrain.h"
#include "map/TerrainCategory.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/Unit.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/CultureDatabase.h"
#include "rules/DataFile.h"
#include "rules/DateTexts.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextColour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

namespace
{
const CDate& Today()
{
	return CGameState::GetInstance()->GetDate();
}

// Whether the in-game main-loop state runs a game. A save read in, even into a running game, is no play: what it
// sets brings no news and changes nothing beyond what it holds.
bool IsPlaying()
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr && state->IsGameRunning() && !state->IsReadingSave();
}

// The main-loop state that shows the game, null while none does.
CIdlerServices* Observer()
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr && state->HasIdler() ? state->GetIdler() : nullptr;
}

// A tag whose index the country database holds; "---" is one, "XXX" and indices past the last country are not.
bool IsKnownCountry(const CCountryTag& tag)
{
	return tag.GetIndex() >= 0 && tag.GetIndex() < CountryDatabase::GetInstance()->GetCount();
}

// A tag no country of the database answers to is refused with a line naming what it was to become.
bool RefuseUnknown(const CCountryTag& tag, const char* role, int province)
{
	if (IsKnownCountry(tag))
		return false;
	CLog("province", __LINE__, LOG_ERROR) << "Refused " << role << " " << tag.GetText() << " (index " << tag.GetIndex()
										  << ") of province " << province << ": no such country" << std::endl;
	return true;
}

// The country of a real tag; null for "---", "XXX" and the unknown.
CCountry* RealCountry(const CCountryTag& tag)
{
	return tag.IsValid() && IsKnownCountry(tag) ? tag.GetCountry() : nullptr;
}

// After a siege began or ended: the supply areas are built afresh, the province in one of the new effective
// controller's, and the area groups are rebuilt; nothing when it already lies in an area of the new one.
void SettleSiegeArea(CProvince& province, const CCountryTag& before)
{
	const CCountryTag after = province.GetEffectiveController();
	const CArea* area = province.GetArea();
	// An unchanged effective controller is not enough to stop here. The province may still lie in
	// a supply area that belongs to somebody else, and then the areas are rebuilt as well.
	if (before.GetIndex() == after.GetIndex() && (area == nullptr || area->GetController().GetIndex() == after.GetIndex()))
		return;
	RebuildAreas();
	MarkAreasDirty();
}

// A product of two values, in 64 bits, kept within the range of a value.
CFixedPoint ClampedTimes(CFixedPoint a, CFixedPoint b)
{
	// Raw values count thousandths, so the product is divided by 1,000 once: 1.5 x 2 is 1500 x
	// 2000 / 1000 = 3000, which is 3. The division cuts toward zero, so 0.001 x 0.5 gives 0.
	const std::int64_t raw = std::int64_t{a.GetRaw()} * b.GetRaw() / 1000;
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(
		std::clamp<std::int64_t>(raw, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

// Whole years of a date, counted from year 0 in years of 365 days.
int WholeYears(const CDate& date)
{
	return (date.GetHours() - CDate::YEAR_ZERO) / CDate::HOURS_PER_DAY / CDate::DAYS_PER_YEAR;
}

// Two countries whose troops fight each other: at war, or either of them the rebels.
bool AreHostile(const CCountryTag& a, const CCountryTag& b)
{
	if (a.GetIndex() == b.GetIndex())
		return false;
	if (a.IsRebel() || b.IsRebel())
		return true;
	// The war is looked up from the side of the first country. A first tag without a real country,
	// such as "---", is therefore hostile to nobody but the rebels.
	const CCountry* country = RealCountry(a);
	return country != nullptr && country->GetWarWith(b) != nullptr;
}

bool IsYes(const CToken& value)
{
	// The word may arrive as a keyword token or as plain text, so both forms count.
	return value.type == KEYWORD_YES || value.text == "yes";
}

CProvinceTemplate* TemplateOfTheMap(int id)
{
	// The template is null while there is no map. The province keeps whatever it gets here, which
	// is why the methods that need the template test it first.
	const CMap* map = CMap::GetInstance();
	return map != nullptr ? map->GetTemplate(id) : nullptr;
}

// The bit of a core's index in the province's core bits.
std::uint64_t CoreBit(int index)
{
	// Indices that lie 64 apart share a bit: 5 and 69 both give bit 5. A clear bit therefore rules
	// a core out, but a set bit proves nothing until the list has been searched.
	return std::uint64_t{1} << (static_cast<unsigned>(index) % 64u);
}
}

CProvince::CProvince(int id)
	: CProvince(id, TemplateOfTheMap(id))
{
}

CProvince::CProvince(int id, CProvinceTemplate* provinceTemplate)
	: m_Template(provinceTemplate)
	, m_Id(id)
	, m_Modifier(this)
	, m_History(std::make_unique<ProvinceHistory>(this, false))
{
	Reset();
}

CProvince::~CProvince() = default;

// Returns the province to the empty state that histories and saves are read into; the constructor
// ends with it too. Owner, controller and cores are emptied directly, without telling the
// countries, so the countries' own province lists have to be reset separately. The port, the
// crossings and the supply area stay as they are.
void CProvince::Reset()
{
	m_ModifierFromSave = false;
	m_HistoryDecisions.clear();
	m_History->ClearChildren();
	m_Constructions.clear();
	m_Winter = 0;
	m_DisplayedWinter = 0;
	m_WinterModifier = nullptr;
	m_Flags.Clear();
	m_Variables.Clear();
	m_BaseTax = CFixedPoint();
	m_Manpower = CFixedPoint();
	m_City = false;
	m_Garrison = CFixedPoint();
	m_SiegeResult = 0;
	m_Breach = 0;
	m_Owner.SetNone();
	m_Controller.SetNone();
	m_Culture = CultureDatabase::GetNoCulture();
	m_Capital.clear();
	m_CityName = LocaliseIfPresent("PROV" + std::to_string(m_Id) + "_CITY");
	m_RevoltRisk = CFixedPoint();
	m_Nationalism = 0;
	m_Defection = false;
	m_Blockaded = false;
	m_TimedModifiers.clear();
	const BuildingDatabase* buildings = BuildingDatabase::GetInstanceIfCreated();
	// Empty slots hold the invalid building instead of null, so that the loops down a chain can
	// end on IsValid without a null test. Before the database exists the list has no slots at all,
	// and SetBuildingInSlot makes room as needed.
	m_Buildings.assign(buildings != nullptr ? static_cast<std::size_t>(buildings->GetNumSlots()) : 0,
		BuildingDatabase::GetNoBuilding());
	m_Modifier.Clear();
	m_Cores.ListClear();
	m_CoreBits = 0;
	m_Units.ListClear();
	m_DisplayUnits.ListClear();
	m_Battle = nullptr;
	m_Siege = nullptr;
	if (m_Template != nullptr)
		m_Template->UpdateName();
	m_ScorchedEnd = CDate::InitNull();
	m_Scorched = false;
	m_FogOfWar = false;
	if (m_Template != nullptr)
		m_Template->SetFog(false);
	m_Supply = 0;
}

bool CProvince::IsOwnedPort() const
{
	return HasOwner() && m_Port != nullptr;
}

int CProvince::GetSeaAccessZone() const
{
	if (m_Template == nullptr)
		return 0;
	if (!m_Template->IsLand())
		return m_Id;
	return m_Template->GetPortSeaZone();
}

bool CProvince::SharesSeaAccessWith(const CProvince& other) const
{
	return GetSeaAccessZone() != 0 && other.GetSeaAccessZone() != 0;
}

const std::string& CProvince::GetName() const
{
	static const std::string none;
	return m_Template != nullptr ? m_Template->GetName() : none;
}

CCountry* CProvince::GetOwnerCountry() const
{
	return m_Owner.IsValid() ? m_Owner.GetCountry() : nullptr;
}

bool CProvince::IsCoreOf(const CCountryTag& tag) const
{
	// Most questions end at the bit test without a walk through the list.
	if ((m_CoreBits & CoreBit(tag.GetIndex())) == 0)
		return false;
	return m_Cores.FindByKey(tag.GetIndex(), [](const CCountryTag& core) { return core.GetIndex(); }) != nullptr;
}

void CProvince::RebuildCoreBits()
{
	m_CoreBits = 0;
	for (const CCountryTag& core : m_Cores)
		m_CoreBits |= CoreBit(core.GetIndex());
}

void CProvince::ChangeBuildingCounts(CCountry& country, bool add) const
{
	// A slot stores only the top of its chain, so the inner loop walks down through the earlier
	// buildings. A building of level 3 adds or removes three counts, one for each level.
	for (const CBuilding* top : m_Buildings)
	{
		for (const CBuilding* building = top; building->IsValid(); building = building->GetPrevious())
		{
			if (add)
				country.AddBuildingCount(*building);
			else
				country.RemoveBuildingCount(*building);
		}
	}
}

// Many values are written only when they differ from what Reset sets. The owner is written before
// the controller, and that order matters on reading: an owner read into a province nobody controls
// takes control as well, and the controller's line that follows then puts in the right country.
void CProvince::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteObject(KEYWORD_FLAGS, m_Flags);
	writer.WriteObject(KEYWORD_VARIABLES, m_Variables);
	writer.WriteString(KEYWORD_NAME, GetName());
	if (m_Owner.IsValid())
		writer.WriteString(KEYWORD_OWNER, m_Owner.GetLetters());
	if (m_Controller.IsValid())
		writer.WriteString(KEYWORD_CONTROLLER, m_Controller.GetLetters());
	for (const CCountryTag& core : m_Cores)
		writer.WriteString(KEYWORD_CORE, core.GetLetters());
	if (m_Culture->IsValid())
		writer.WriteKeywordValue(KEYWORD_CULTURE, m_Culture->GetNameId());
	if (!m_Capital.empty())
		writer.WriteString(KEYWORD_CAPITAL, m_Capital);
	if (m_City)
		writer.WriteKeywordValue(KEYWORD_CITY, KEYWORD_YES);
	if (m_Garrison > CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_GARRISON, m_Garrison);
	if (m_Breach > 0)
		writer.WriteInt(KEYWORD_BREACH, m_Breach);
	if (m_SiegeResult > 0)
		writer.WriteInt(KEYWORD_SIEGE_RESULT, m_SiegeResult);
	if (m_BaseTax > CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_BASE_TAX, m_BaseTax);
	if (m_Manpower > CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_MANPOWER, m_Manpower);
	if (m_RevoltRisk > CFixedPoint())
		writer.WriteFixedPoint(KEYWORD_REVOLT_RISK, m_RevoltRisk);
	WriteBuildings(writer);
	if (m_Scorched)
		writer.WriteString(KEYWORD_SCORCHED, m_ScorchedEnd.ToString());
	if (m_Nationalism > 0)
		writer.WriteInt(KEYWORD_NATIONALISM, m_Nationalism);
	if (m_Winter > 0)
		writer.WriteInt(KEYWORD_WINTER, m_Winter);
	for (const CTimedModifier& modifier : m_TimedModifiers)
		writer.WriteObject(KEYWORD_MODIFIER, modifier);
	if (m_Defection)
		writer.WriteKeywordValue(KEYWORD_DEFECTION, KEYWORD_YES);
	writer.WriteInt(KEYWORD_SUPPLY, m_Supply);
	if (!m_History->GetChildren().IsEmpty())
		WriteHistory(writer);
	for (const auto& item : m_Constructions)
		writer.WriteObject(item->GetType(), *item);
	m_Modifier.WriteSummed(writer, m_ModifierSum);
}

void CProvince::WriteHistory(CScriptWriter& writer) const
{
	// The state is passed on as raw bytes, so the type must have no padding; otherwise two equal
	// states could differ in bytes that mean nothing.
	static_assert(std::has_unique_object_representations_v<CHistoryEntry::SListState>);
	const CHistoryEntry::SListState state = m_History->GetListState();
	m_HistorySum.Write(writer, std::as_bytes(std::span(&state, 1)),
		[this](CScriptWriter& target) { target.WriteObject(KEYWORD_HISTORY, *m_History); });
}

void CProvince::WriteBuildings(CScriptWriter& writer) const
{
	// The buildings below the highest of a chain are implied by it.
	for (const CBuilding* building : m_Buildings)
	{
		if (building->IsValid())
			writer.WriteKeywordValue(building->GetNameId(), KEYWORD_YES);
	}
}

void CProvince::ReadMember(CScriptReader& reader, int keyword)
{
	// The modifier sum gets the first look at each key. Once it has taken one, the flag marks the
	// sum as coming from the save, until Reset or UpdateModifiers clears the mark.
	if (m_Modifier.ReadSummed(reader, keyword))
	{
		m_ModifierFromSave = true;
		return;
	}
	switch (keyword)
	{
	case KEYWORD_FLAGS:
		reader.ReadObject(m_Flags);
		return;
	case KEYWORD_VARIABLES:
		reader.ReadObject(m_Variables);
		return;
	case KEYWORD_MODIFIER:
		ReadTimedModifier(reader);
		return;
	case KEYWORD_HISTORY:
		// A saved history belongs to the province from now on.
		reader.ReadObject(*m_History);
		return;
	case KEYWORD_LAST_CONTROL_CHANGE:
		// The date of the last change of control is not kept yet.
		reader.SkipValue();
		return;
	case KEYWORD_BUILDING_CONSTRUCTION:
	case KEYWORD_MILITARY_CONSTRUCTION:
		ReadConstruction(reader, keyword);
		return;
	case KEYWORD_OMB_COMBAT_CHANCE_COEFF:
	case KEYWORD_OMB_COMBAT_INTENSITY_COEFF:
	case KEYWORD_OMB_MOVE_SPEED_COEFF:
		CLog("province", __LINE__, LOG_ERROR) << "omb command in province files " << GetName() << std::endl;
		reader.SkipValue();
		return;
	default:
		break;
	}
	// A word outside this list is taken for the name of a building. A new plain key has to be
	// added both here and to the switch below: left out here it would go to ReadBuilding, and left
	// out there it would reach the default case and be read as the defection flag.
	if (keyword != KEYWORD_NAME && keyword != KEYWORD_BASE_TAX && keyword != KEYWORD_MANPOWER &&
		keyword != KEYWORD_GARRISON && keyword != KEYWORD_REVOLT_RISK && keyword != KEYWORD_CULTURE &&
		keyword != KEYWORD_OWNER && keyword != KEYWORD_CONTROLLER && keyword != KEYWORD_CORE &&
		keyword != KEYWORD_CAPITAL && keyword != KEYWORD_CITY && keyword != KEYWORD_BREACH &&
		keyword != KEYWORD_SIEGE_RESULT && keyword != KEYWORD_SUPPLY && keyword != KEYWORD_NATIONALISM &&
		keyword != KEYWORD_WINTER && keyword != KEYWORD_SCORCHED && keyword != KEYWORD_DEFECTION)
	{
		ReadBuilding(reader);
		return;
	}
	// The keys from here on take a single value, so a block in its place is passed over and the
	// old value stays.
	if (SkipBlockValue(reader))
		return;
	std::string text;
	switch (keyword)
	{
	case KEYWORD_NAME:
		// The template is renamed only when the name differs, as a save repeats the name of each
		// province whether or not it was ever changed.
		if (reader.ReadString(text) && m_Template != nullptr && text != m_Template->GetName())
			m_Template->SetName(text);
		break;
	case KEYWORD_BASE_TAX:
		reader.ReadFixedPoint(m_BaseTax);
		break;
	case KEYWORD_MANPOWER:
		reader.ReadFixedPoint(m_Manpower);
		break;
	case KEYWORD_GARRISON:
		reader.ReadFixedPoint(m_Garrison);
		break;
	case KEYWORD_REVOLT_RISK:
		reader.ReadFixedPoint(m_RevoltRisk);
		break;
	case KEYWORD_CULTURE:
		// A culture the database does not hold keeps the one there was.
		if (const CCulture* culture = CultureDatabase::GetInstance()->GetCulture(reader.GetValue().text))
			m_Culture = culture;
		break;
	case KEYWORD_OWNER:
	case KEYWORD_CONTROLLER:
	case KEYWORD_CORE:
		ReadTag(reader, keyword);
		break;
	case KEYWORD_CAPITAL:
		reader.ReadString(m_Capital);
		break;
	case KEYWORD_CITY:
		reader.ReadBool(m_City);
		break;
	case KEYWORD_BREACH:
		reader.ReadInt(m_Breach);
		break;
	case KEYWORD_SIEGE_RESULT:
		reader.ReadInt(m_SiegeResult);
		break;
	case KEYWORD_SUPPLY:
		reader.ReadInt(m_Supply);
		break;
	case KEYWORD_NATIONALISM:
		reader.ReadInt(m_Nationalism);
		break;
	case KEYWORD_WINTER:
		// The level is brought into range at once. The displayed level is set with it, because
		// UpdateWinter would not copy it before the next weekly pass.
		if (reader.ReadInt(m_Winter))
			m_Winter = std::clamp(m_Winter, 0, MAX_WINTER);
		m_DisplayedWinter = m_Winter;
		break;
	case KEYWORD_SCORCHED:
		// The scorched flag follows at the next daily update.
		reader.ReadDate(m_ScorchedEnd);
		break;
	default:
		reader.ReadBool(m_Defection);
		break;
	}
}

void CProvince::ReadTag(CScriptReader& reader, int keyword)
{
	const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(reader.GetValue().text);
	if (!tag.IsValid())
	{
		CLog("province", __LINE__, LOG_ERROR) << "Unknown country '" << reader.GetValue().text << "' as "
											  << reader.GetKey().text << " of province " << m_Id << " in "
											  << reader.GetFileName() << " line " << reader.GetLine() << std::endl;
		return;
	}
	// Nothing is recorded in the history, and the owner is set without the conquest check, so that
	// reading an owner does not tear down buildings that were read before it.
	if (keyword == KEYWORD_OWNER)
		SetOwner(tag, CDate::InitNull(), false, true, false);
	else if (keyword == KEYWORD_CONTROLLER)
		SetController(tag, CDate::InitNull(), false);
	else
		AddCore(tag, false);
}

void CProvince::ReadBuilding(CScriptReader& reader)
{
	const CBuilding* building = BuildingDatabase::GetInstance()->GetBuilding(reader.GetKey().text);
	if (!building->IsValid() || reader.GetValue().type == TOKEN_OPEN_BRACE)
	{
		// A word that names no building, or a block where yes or no belongs, is passed over whole.
		reader.SkipValue();
		return;
	}
	if (IsYes(reader.GetValue()))
		AddBuilding(building, false);
	else
		RemoveBuilding(building, false);
}

void CProvince::ReadConstruction(CScriptReader& reader, int keyword)
{
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		return;
	}
	std::unique_ptr<CConstruction> item;
	if (keyword == KEYWORD_BUILDING_CONSTRUCTION)
		item = std::make_unique<CBuildingConstruction>();
	else
		item = std::make_unique<CMilitaryConstruction>();
	// The item is read whole before it is judged, so that the reader stands at the next key even
	// when the item is then dropped.
	reader.ReadObject(*item);
	// A building the database no longer holds is not raised.
	const auto* building = dynamic_cast<const CBuildingConstruction*>(item.get());
	if (building != nullptr && (building->GetBuilding() == nullptr || !building->GetBuilding()->IsValid()))
		return;
	AddConstruction(std::move(item));
}

void CProvince::ReadTimedModifier(CScriptReader& reader)
{
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		return;
	}
	CTimedModifier modifier;
	reader.ReadObject(modifier);
	// A modifier the database no longer holds is dropped.
	if (modifier.GetModifier() != nullptr)
		m_TimedModifiers.push_back(modifier);
}

const CBuilding* CProvince::GetBuildingInSlot(int slot) const
{
	// A slot beyond the list counts as empty, which also answers for a province made before the
	// building database was there.
	if (slot < 0 || slot >= static_cast<int>(m_Buildings.size()))
		return BuildingDatabase::GetNoBuilding();
	return m_Buildings[static_cast<std::size_t>(slot)];
}

void CProvince::SetBuildingInSlot(const CBuilding* building)
{
	// The building's slot must be 0 or more, since the cast would turn a negative number into a
	// huge one. Callers have already turned away null and invalid buildings.
	const auto slot = static_cast<std::size_t>(building->GetSlot());
	if (slot >= m_Buildings.size())
		m_Buildings.resize(slot + 1, BuildingDatabase::GetNoBuilding());
	m_Buildings[slot] = building;
}

bool CProvince::HasBuilding(const CBuilding& building) const
{
	if (!building.IsValid())
		return false;
	const CBuilding* standing = GetBuildingInSlot(building.GetSlot());
	// Lower levels are implied by the one that stands: with level 3 in the slot, levels 1 and 2
	// count as present too.
	return standing->IsValid() && standing->GetLevel() >= building.GetLevel();
}

// Puts up a building together with what its chain still lacks. The recursion goes down to the
// first level that stands and then counts and places the missing ones from the bottom, so level 3
// in an empty slot adds 1, 2 and 3. The inner calls pass false, and the modifiers are rebuilt at
// most once, by the outermost call.
void CProvince::AddBuilding(const CBuilding* building, bool withHistory)
{
	if (building == nullptr || !building->IsValid() || HasBuilding(*building))
		return;
	// A chain is always complete from the bottom.
	if (building->HasRealPrevious() && !HasBuilding(*building->GetPrevious()))
		AddBuilding(building->GetPrevious(), false);
	if (CCountry* owner = GetOwnerCountry())
		owner->AddBuildingCount(*building);
	SetBuildingInSlot(building);
	if (withHistory)
		UpdateModifiers();
}

void CProvince::RemoveBuilding(const CBuilding* building, bool withHistory)
{
	// Only the highest building of a slot can go: the ones above it need it.
	if (building == nullptr || !building->IsValid() || GetBuildingInSlot(building->GetSlot()) != building)
		return;
	if (CCountry* owner = GetOwnerCountry())
		owner->RemoveBuildingCount(*building);
	// The level below takes over the slot. Under the lowest level that is the invalid building,
	// which marks the slot as empty.
	m_Buildings[static_cast<std::size_t>(building->GetSlot())] = building->GetPrevious();
	if (withHistory)
		UpdateModifiers();
}

bool CProvince::HasModifier(const CNamedModifier& modifier) const
{
	return std::any_of(m_TimedModifiers.begin(), m_TimedModifiers.end(),
		[&modifier](const CTimedModifier& timed) { return timed.GetModifier() == &modifier; });
}

void CProvince::AddProvinceModifier(const std::string& name, int days)
{
	const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetModifier(name);
	if (modifier == nullptr)
	{
		CLog("province", __LINE__, LOG_ERROR) << "Unknown modifier '" << name << "' for province " << m_Id << std::endl;
		return;
	}
	// Each call adds an entry of its own, even when the same modifier is already running.
	// RemoveProvinceModifier, by contrast, takes out all entries of the modifier at once.
	m_TimedModifiers.emplace_back(modifier, CTimedModifier::GetExpiryAfterDays(Today(), days));
	UpdateModifiers();
}

void CProvince::RemoveProvinceModifier(const CNamedModifier& modifier)
{
	std::erase_if(m_TimedModifiers, [&modifier](const CTimedModifier& timed) { return timed.GetModifier() == &modifier; });
	UpdateModifiers();
}

void CProvince::ApplyScorchedEarth()
{
	m_ScorchedEnd = Today();
	m_ScorchedEnd.AddMonths(NMilitary::SCORCHED_EARTH_MONTHS);
	// DailyUpdate derives this flag from the end date each day. It is set here as well so that the
	// update on the next line already counts the scorched land.
	m_Scorched = Today() < m_ScorchedEnd;
	UpdateModifiers();
}

void CProvince::AddConstruction(std::unique_ptr<CConstruction> item)
{
	// The item must know its province before Start, because starting a recruitment has the builder
	// choose a rally point for it. It joins the queue only after it has started.
	item->SetProvince(this);
	item->Start();
	m_Constructions.push_back(std::move(item));
}

void CProvince::UncountConstruction(const CConstruction& item) const
{
	// Owners keep counts of the buildings under construction only, so a recruitment passes through
	// here without effect, as does a province without an owner.
	const auto* building = dynamic_cast<const CBuildingConstruction*>(&item);
	CCountry* owner = GetOwnerCountry();
	if (building != nullptr && building->GetBuilding() != nullptr && owner != nullptr)
		owner->RemoveBuildingConstructionCount(*building->GetBuilding());
}

void CProvince::RemoveConstruction(const CConstruction* item)
{
	const auto found = std::find_if(m_Constructions.begin(), m_Constructions.end(),
		[item](const std::unique_ptr<CConstruction>& entry) { return entry.get() == item; });
	if (found == m_Constructions.end())
		return;
	// The count is taken off first, because erasing the entry destroys the item.
	UncountConstruction(**found);
	m_Constructions.erase(found);
}

void CProvince::ClearConstructions()
{
	for (const auto& item : m_Constructions)
		UncountConstruction(*item);
	m_Constructions.clear();
}

bool CProvince::IsConstructingBuilding() const
{
	return std::any_of(m_Constructions.begin(), m_Constructions.end(),
		[](const std::unique_ptr<CConstruction>& item) { return item->IsBuilding(); });
}

// Moves the queue over to the new owner, which m_Owner must already name. Recruitments change
// country and get a new rally point, since their old index pointed into the former owner's list.
// Buildings stay as they are and only pass from one country's count to the other's.
void CProvince::HandOverConstructions(const CCountryTag& oldOwner)
{
	CCountry* previous = RealCountry(oldOwner);
	CCountry* next = GetOwnerCountry();
	for (const auto& item : m_Constructions)
	{
		if (item->IsMilitary())
		{
			item->SetCountry(m_Owner);
			if (next != nullptr)
				next->AssignRallyPoint(*item);
			continue;
		}
		// An item that is not military is taken to be a building construction. A third kind of
		// item would need a case of its own ahead of this cast.
		const CBuilding* building = static_cast<const CBuildingConstruction&>(*item).GetBuilding();
		if (building == nullptr || previous == next)
			continue;
		if (previous != nullptr)
			previous->RemoveBuildingConstructionCount(*building);
		if (next != nullptr)
			next->AddBuildingConstructionCount(*building);
	}
}

// Works through the queue once a day. The index moves on only when an item stays, because an
// erased item brings the next one to the same place. With two regiments and a building under way,
// the first regiment and the building advance, while the second regiment has its dates put off.
void CProvince::UpdateConstructions()
{
	const CDate& today = Today();
	bool recruiting = false;
	for (std::size_t i = 0; i < m_Constructions.size();)
	{
		CConstruction* item = m_Constructions[i].get();
		if (item->GetEndDate() > today)
		{
			// Only the first regiment in progress is recruited; the ones behind it wait a day.
			if (item->IsMilitary() && recruiting)
				item->Postpone();
			else
				item->Update(today);
			recruiting = recruiting || item->IsMilitary();
			++i;
			continue;
		}
		// An item that is due but reports false keeps its place and is tried again the next day.
		if (!item->Complete())
		{
			++i;
			continue;
		}
		// Complete runs code outside the queue, so the item is found again by its address instead
		// of by an index that may no longer fit. The old pointer is only compared here, not
		// followed.
		const auto at = std::find_if(m_Constructions.begin(), m_Constructions.end(),
			[item](const std::unique_ptr<CConstruction>& entry) { return entry.get() == item; });
		if (at != m_Constructions.end())
			m_Constructions.erase(at);
	}
}

// Runs the province's day. Constructions come first, so that a building finished today is already
// part of the weekly modifier update. Winter moves before the modifiers are summed, because its
// level selects one of them.
void CProvince::DailyUpdate()
{
	UpdateConstructions();
	const CDate& today = Today();
	if (today.GetWeekday() == 0)
	{
		UpdateWinter();
		UpdateModifiers();
	}
	// Control falls back to the owner once the two are not at war with each other. Rebels on
	// either side are left out, since they hold provinces without any declared war.
	if (m_Owner.GetIndex() != m_Controller.GetIndex() && !m_Owner.IsRebel() && !m_Controller.IsRebel())
	{
		const CCountry* owner = m_Owner.GetCountry();
		if (owner == nullptr || owner->GetWarWith(m_Controller) == nullptr)
			SetController(m_Owner, today, true);
	}
	// Nobody can hold a province that has neither owner nor city. The empty tag gets past the
	// refusal in SetController, which stops valid tags only.
	if (!m_Owner.IsValid() && !m_City && m_Controller.IsValid())
		SetController(CCountryTag(), today, false);
	m_Scorched = today < m_ScorchedEnd;
	ProduceSupplyDaily();
	ReturnControlDaily();
}

void CProvince::ProduceSupplyDaily()
{
	if (m_Area == nullptr)
		return;
	const int production = GetSupplyProduction().GetWhole();
	// The day's production is entered twice, in the area's pool and in the province's own store.
	// HandOverSupply later reports to the area what has left the store.
	m_Area->AddToPool(production);
	m_Supply += production;
	// The share is about twice the average draw of a province. One is added to the number of
	// provinces, so that an area with a count of 0 does not divide by zero: 30 drawn over 5
	// provinces gives 60 / 6 = 10.
	HandOverSupply(2 * m_Area->GetDrawn() / (m_Area->GetProvinceCount() + 1));
}

void CProvince::HandOverSupply(int share)
{
	if (m_Area == nullptr)
		return;
	const int capacity = GetSupplyCapacity().GetWhole();
	// The province gives its share or whatever exceeds its capacity, whichever is more, but no
	// more than it holds. With 25 in store and a capacity of 20, a share of 3 hands over 5 and
	// leaves 20, while a share of 8 hands over 8 and leaves 17.
	const int handOver = std::clamp(std::max(share, m_Supply - capacity), 0, std::max(m_Supply, 0));
	m_Supply = std::clamp(m_Supply - handOver, 0, std::max(capacity, 0));
	m_Area->SettleDrawn(handOver);
}

// Rebuilds the province's modifier sum from nothing. Terrain and buildings go in before the levels
// of transport, depot, fort and harbour are read back from the sum, and the revolt risk comes last
// because it is worked out from what was added before. After a change of owner, siege or building
// the derived values stay old until this has run; DailyUpdate repeats it once a week.
void CProvince::UpdateModifiers()
{
	// A save's sums are taken, or rebuilt, once it is read whole.
	if (CGameState::GetInstance()->IsReadingSave())
		return;
	m_ModifierFromSave = false;
	m_Modifier.Clear();
	if (m_Template != nullptr && m_Template->GetTerrainCategory() != nullptr)
		m_Modifier.Add(*m_Template->GetTerrainCategory());
	for (const CBuilding* top : m_Buildings)
	{
		for (const CBuilding* building = top; building->IsValid(); building = building->GetPrevious())
			m_Modifier.Add(building->GetModifier());
	}
	AddCultureModifier();
	if (m_Owner.IsValid() && IsCoreOf(m_Owner))
		AddStatic(STATIC_CORE);
	AddGeographyModifiers();
	if (!m_Controller.IsValid() || !HasNeighbourOwnedWithLink(m_Controller))
		AddStatic(STATIC_NO_ADJACENT_CONTROLLED);
	if (m_Scorched)
		AddStatic(STATIC_SCORCHED_EARTH);
	if (m_Siege != nullptr)
		AddStatic(STATIC_UNDER_SIEGE);
	AddOccupationModifier();
	AddWinterModifier();
	const CModifierDatabase& modifiers = *CModifierDatabase::GetInstance();
	// The whole part of a level picks its modifier, so 2.7 counts as 2. Both lookups are made
	// before either modifier is added, so that the one for transport cannot shift the choice of
	// the one for development.
	const CNamedModifier* transport = modifiers.GetTransportModifier(m_Modifier.GetValue(MODIFIER_TRANSPORT_LEVEL).GetWhole());
	const CNamedModifier* development =
		modifiers.GetDevelopmentModifier(m_Modifier.GetValue(MODIFIER_DEVELOPMENT_LEVEL).GetWhole());
	for (const CNamedModifier* level : {transport, development})
	{
		if (level != nullptr)
			m_Modifier.Add(*level);
	}
	if (m_Blockaded)
		AddStatic(STATIC_BLOCKADED);
	if (m_Template != nullptr)
		AddStatic(m_Template->IsLand() ? STATIC_LAND_PROVINCE : STATIC_SEA_ZONE);
	if (m_BaseTax > CFixedPoint())
		AddScaled(SCALED_PROVINCIAL_TAX_INCOME, STATIC_PROVINCIAL_TAX_INCOME, m_BaseTax);
	AddLevel(SCALED_DEPOT_LEVEL, STATIC_DEPOT_LEVEL, MODIFIER_DEPOT_LEVEL);
	AddLevel(SCALED_FORT_LEVEL, STATIC_FORT_LEVEL, MODIFIER_FORT_LEVEL);
	AddLevel(SCALED_HARBOR_LEVEL, STATIC_HARBOR_LEVEL, MODIFIER_HARBOR_LEVEL);
	if (m_Manpower > CFixedPoint())
		AddScaled(SCALED_MANPOWER, STATIC_MANPOWER, m_Manpower);
	if (m_City)
	{
		AddStatic(STATIC_CITY);
		const CCountry* owner = GetOwnerCountry();
		if (owner != nullptr && owner->GetCapital() == m_Id)
			AddStatic(STATIC_CAPITAL_CITY);
	}
	AddFriendlyRegimentsModifier();
	AddNationalDefenseModifier();
	if (const int years = GetNationalismYears(); years != 0)
		AddScaled(SCALED_NATIONALISM, STATIC_NATIONALISM, CFixedPoint(years));
	AddTimedModifiers();
	if (const CFixedPoint risk = GetRevoltRisk(); risk > CFixedPoint())
		AddScaled(SCALED_REVOLT_RISK, STATIC_REVOLT_RISK, risk);
}

void CProvince::AddStatic(EStaticModifier role)
{
	if (const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetStaticModifier(role))
		m_Modifier.Add(*modifier);
}

// Adds a static modifier multiplied by a factor. The scaled copy stays in the province, in a slot
// of its own for each use, and the next rebuild overwrites it. When the database lacks the
// modifier the slot is emptied, so that no values of an earlier rebuild remain.
void CProvince::AddScaled(EScaledModifier slot, EStaticModifier role, CFixedPoint factor)
{
	CNamedModifier& scaled = m_ScaledModifiers[slot];
	const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetStaticModifier(role);
	if (modifier == nullptr)
	{
		scaled.Clear();
		return;
	}
	scaled.CopyScaled(*modifier, factor);
	m_Modifier.Add(scaled);
}

void CProvince::AddLevel(EScaledModifier slot, EStaticModifier role, int key)
{
	const int level = m_Modifier.GetValue(key).GetWhole();
	// A level that cuts down to 0 or less adds nothing and clears its slot. A sum of 2.9 scales
	// the modifier by 2.
	if (level < 1)
	{
		m_ScaledModifiers[slot].Clear();
		return;
	}
	AddScaled(slot, role, CFixedPoint(level));
}

// Chooses by how near the province's culture stands to the owner. The primary culture and accepted
// ones add nothing, and a culture of another group adds STATIC_NON_ACCEPTED_CULTURE. One of the
// same group adds STATIC_SAME_CULTURE_GROUP, unless the owner is the union of that group.
void CProvince::AddCultureModifier()
{
	const CCountry* owner = GetOwnerCountry();
	if (owner == nullptr)
		return;
	const CCulture* primary = owner->GetPrimaryCulture();
	if (m_Culture == primary || owner->IsAcceptedCulture(m_Culture))
		return;
	if (m_Culture->GetGroup() != primary->GetGroup())
		AddStatic(STATIC_NON_ACCEPTED_CULTURE);
	else if (m_Culture->GetGroup() != owner->GetCultureGroupUnion())
		AddStatic(STATIC_SAME_CULTURE_GROUP);
}

void CProvince::AddGeographyModifiers()
{
	if (m_Template == nullptr)
		return;
	if (m_Template->IsLand())
		AddStatic(m_Template->IsCoastal() ? STATIC_COASTAL : STATIC_NON_COASTAL);
	else if (m_Template->TouchesLand())
		AddStatic(STATIC_COASTAL_SEA);
}

void CProvince::AddOccupationModifier()
{
	if (m_Controller == m_Owner || m_Controller.IsRebel())
		return;
	// Calendar years are subtracted, not elapsed time: control taken in December already counts as
	// one year in January. The clamp then sets the smallest and largest factor an occupation can
	// have.
	const int years = Today().GetYear() - GetControllerSince(m_Controller).GetYear();
	AddScaled(SCALED_OCCUPIED, STATIC_OCCUPIED, CFixedPoint(std::clamp(years, MIN_OCCUPATION_YEARS, MAX_OCCUPATION_YEARS)));
}

void CProvince::AddWinterModifier()
{
	static const EStaticModifier WINTERS[] = {STATIC_MILD_WINTER, STATIC_NORMAL_WINTER, STATIC_SEVERE_WINTER};
	// Cleared first, because GetAttrition reads this pointer and takes null to mean that no winter
	// lies on the province.
	m_WinterModifier = nullptr;
	if (m_Winter < 1 || m_Winter > MAX_WINTER)
		return;
	// Level 1 takes the first entry, the mild winter, and level 3 the last, the severe one. Level
	// 0 has already returned above.
	m_WinterModifier = CModifierDatabase::GetInstance()->GetStaticModifier(WINTERS[m_Winter - 1]);
	if (m_WinterModifier != nullptr)
		m_Modifier.Add(*m_WinterModifier);
}

void CProvince::AddTimedModifiers()
{
	// Tested once before the pass. Modifiers that run out in the provinces of other countries, or
	// in one without an owner, bring no message to the local player.
	const bool local = m_Owner.IsValid() && CGameState::GetInstance()->GetPlayerTag() == m_Owner;
	CTimedModifier::AddRunning(m_TimedModifiers, Today(), m_Modifier, [this, local](const CTimedModifier& expired) {
		if (local)
			PostExpiryMessage(expired);
	});
}

void CProvince::PostExpiryMessage(const CTimedModifier& expired) const
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	CCountry* owner = GetOwnerCountry();
	if (handler == nullptr || owner == nullptr || expired.GetModifier() == nullptr)
		return;
	CMessageParameterList parameters;
	parameters.Assign(owner->GetMessageParameters());
	parameters.Add("PROV", GetName());
	parameters.Add("MOD", expired.GetModifier()->GetName());
	parameters.Add("DESC", expired.GetModifier()->GetDescriptionText());
	const CMessageValue message(handler->GetMessageType("PROVMODEXP"), parameters, m_Owner, 0,
		const_cast<CProvince*>(this), CCountryTag(), 0, std::string());
	handler->DisplayMessage(message, GotoMessageLocation);
}


// Ownership and control

void CProvince::RecordHistory(int keyword, const std::string& value, const CDate& date)
{
	auto* entry = new CProvinceHistoryEntry(this, keyword);
	entry->SetValue(value);
	AddHistoryEntry(entry, date);
}

// Wraps the entry in a block that bears the date and hangs the block under the province's history,
// where the searches by date find it. Entry and block are both handed on to the parent that takes
// them, so the caller must not delete the entry afterwards.
void CProvince::AddHistoryEntry(CHistoryEntry* entry, const CDate& date)
{
	auto* block = new CHistoryDateBlock(CHistoryEntry::FAMILY_PROVINCE, KEYWORD_PROVINCE, *m_History);
	block->SetDate(date);
	block->TakeEntry(entry);
	m_History->SetOwnDate(date);
	m_History->TakeEntry(block);
	block->SetDate(date);
}

// Makes a country the owner, or nobody for the tag "---". The flags choose what follows: a history
// entry, the countries' lists of owned provinces and the loss of buildings by conquest. The lists
// are told even when the owner stays the same, whereas the building counts move only on a real
// change.
void CProvince::SetOwner(const CCountryTag& tag, const CDate& date, bool withHistory, bool keepLists, bool checkBuildings)
{
	// The rebels only ever control.
	if (tag.IsRebel() || RefuseUnknown(tag, "owner", m_Id))
		return;
	const CCountryTag old = m_Owner;
	const bool changed = old.GetIndex() != tag.GetIndex();
	if (withHistory && changed)
		RecordHistory(KEYWORD_OWNER, tag.GetText(), date);
	// Timed modifiers are dropped when the province is assigned during a game. While a save is
	// read they stay, since they may have just been read from that same save.
	if (IsPlaying() && keepLists)
		m_TimedModifiers.clear();
	// A province recorded as having lost its owner altogether also forgets its flags and
	// variables.
	if (withHistory && !tag.IsValid())
	{
		m_Flags.Clear();
		m_Variables.Clear();
	}
	CCountry* oldCountry = RealCountry(old);
	if (oldCountry != nullptr && keepLists)
		oldCountry->RemoveOwnedProvince(m_Id);
	m_Owner = tag;
	CCountry* newCountry = RealCountry(tag);
	if (newCountry != nullptr && keepLists)
		newCountry->AddOwnedProvince(m_Id);
	// An owner set on a province nobody controls takes control as well. The two methods cannot
	// call each other endlessly: m_Owner is set before this call and SetController sets
	// m_Controller before it calls back, so the other side finds the role already filled.
	if (!m_Controller.IsValid() && newCountry != nullptr)
		SetController(tag, date, false);
	if (changed)
	{
		if (CIdlerServices* observer = Observer())
		{
			// The province's own refresh is asked for only when the controller is the old or the
			// new owner; the general refresh below follows any change of owner.
			if (m_Controller.GetIndex() == tag.GetIndex() || m_Controller.GetIndex() == old.GetIndex())
				observer->RequestRefresh(REFRESH_PROVINCE, m_Id);
			observer->RequestRefresh(REFRESH_ALL, m_Id);
		}
	}
	if (newCountry != nullptr)
		newCountry->RemoveTempClaim(m_Id);
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// IsPlaying has already found the game state, so the pointer needs no null test of its own. At
	// the start date the provinces are still being dealt out, and the countries are not disturbed
	// for each of them.
	if (IsPlaying() && !state->IsAtStartDate())
	{
		for (CCountry* country : state->GetCountries())
		{
			if (country != nullptr && country->GetTag().IsValid() && !country->GetTag().IsRebel() &&
				country->GetNumOwnedProvinces() > 0)
				country->SetCachedDataDirty();
		}
		state->GetIdler()->MarkMapDirtyA();
	}
	if (!changed)
		return;
	// The old owner gives up its counts for the buildings as they stood, then the conquest lowers
	// the chains, and the new owner counts what is left. The check changes no counts itself, so
	// this order has to stay: a chain cut from level 3 to level 1 takes off 3 and adds 1.
	if (oldCountry != nullptr)
		ChangeBuildingCounts(*oldCountry, false);
	if (checkBuildings)
		CheckBuildingsAfterConquest();
	if (newCountry != nullptr)
		ChangeBuildingCounts(*newCountry, true);
}

// Lowers each chain to its highest building that survives. A building survives when conquest does
// not destroy it, or when the new owner has a core here and the building is spared on cores; in
// both cases it must also be allowed in the province. m_Owner must already be the new owner.
void CProvince::CheckBuildingsAfterConquest()
{
	const bool core = IsCoreOf(m_Owner);
	for (const CBuilding*& building : m_Buildings)
	{
		while (building->IsValid())
		{
			const bool spared = !building->IsDestroyedOnConquest() || (core && building->IsSparedOnCore());
			if (spared && building->IsAllowed(*this))
				break;
			building = building->GetPrevious();
		}
	}
}

// Changes who holds the province and lets the country lists, garrisons, blockade, supply areas,
// screen and news follow. With an unchanged tag the lists and the blockade are still brought up to
// date, and then the method stops. Outside a running game it ends before the dominance news.
void CProvince::SetController(const CCountryTag& tag, const CDate& date, bool withHistory)
{
	if (RefuseUnknown(tag, "controller", m_Id))
		return;
	// An uncolonised province cannot be taken during a game.
	if (!m_Owner.IsValid() && !m_City && tag.IsValid() && IsPlaying())
		return;
	// Both tags are taken before anything changes. They differ during a siege, when the main
	// attacker and not the controller counts as the effective one.
	const CCountryTag old = m_Controller;
	const CCountryTag oldEffective = GetEffectiveController();
	const bool changed = old.GetIndex() != tag.GetIndex();
	if (withHistory && changed)
		RecordHistory(KEYWORD_CONTROLLER, tag.GetText(), date);
	if (CCountry* oldCountry = RealCountry(old))
		oldCountry->RemoveControlledProvince(m_Id);
	// The old controller's garrison does not outlast its hold on the province.
	if (changed)
	{
		for (const CUnit* unit : m_Units)
		{
			// The deletion is put in the game's queue, since this loop is still walking the list
			// that holds the unit.
			if (unit->IsGarrison() && unit->GetCountry().GetIndex() == old.GetIndex())
				CGameState::GetInstance()->QueueUnitDeletion(*unit);
		}
	}
	m_Controller = tag;
	if (CCountry* newCountry = RealCountry(tag))
		newCountry->AddControlledProvince(m_Id);
	// Whoever takes hold of an ownerless province becomes its owner too, except the rebels. No
	// history entry is made for the ownership in this case.
	if (!m_Owner.IsValid() && tag.IsValid() && !tag.IsRebel())
		SetOwner(tag, date, false, true, true);
	CCountry* owner = GetOwnerCountry();
	// Only an owner who held the province until now loses prestige. A country that has just become
	// owner through the step above does not match the old controller and pays nothing. A capital
	// lost to the rebels costs no more than any other city.
	if (owner != nullptr && old.GetIndex() == m_Owner.GetIndex() && changed && withHistory && m_City)
	{
		const bool capital = owner->GetCapital() == m_Id && !tag.IsRebel();
		if (IsRandomLogEnabled())
			CLog("province", __LINE__, LOG_RANDOM) << "p " << std::endl;
		owner->AddPrestige(capital ? NDiplomacy::LOSE_CAPITAL_PRESTIGE_COST : NDiplomacy::LOSE_PROVINCE_PRESTIGE_COST);
	}
	// Whether a fleet closes the port depends on its being hostile to the controller, so the port
	// is judged again now that m_Controller has changed.
	RecomputeBlockade();
	if (!changed)
		return;
	MarkAreasDirty();
	// While a siege goes on, its main attacker stays the effective controller. A new controller
	// then leaves the areas' borders as they are, and marking them is enough.
	if (GetEffectiveController().GetIndex() != oldEffective.GetIndex())
		RebuildAreas();
	if (CIdlerServices* observer = Observer())
	{
		observer->RequestRefresh(REFRESH_PROVINCE, m_Id);
		observer->RequestRefresh(REFRESH_ALL, m_Id);
		observer->ReapplyControlMapModes();
	}
	// Saves and histories read outside a game bring no news.
	if (!IsPlaying())
		return;
	// A country that has this province among its objectives works out its dominance again, whether
	// or not it took part in the change.
	for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		if (country != nullptr && country->IsDominanceObjective(m_Id))
			country->UpdateDominance();
	}
	PostDominanceNews(tag, old);
}

// Taker and loser are judged separately, since each country has its own objectives: one capture
// can bring two messages, one or none. A gain or loss of the local player's own country has a
// message type of its own.
void CProvince::PostDominanceNews(const CCountryTag& taker, const CCountryTag& giver) const
{
	const int player = CGameState::GetInstance()->GetPlayerTag().GetIndex();
	const CCountry* takerCountry = RealCountry(taker);
	if (takerCountry != nullptr && takerCountry->IsDominanceObjective(m_Id))
	{
		const char* type = player == taker.GetIndex() ? "DOMINANCE_OBJECTIVE_TAKEN_PLAYER" : "DOMINANCE_OBJECTIVE_TAKEN";
		PostDominanceMessage(type, *takerCountry, taker, giver);
	}
	const CCountry* giverCountry = RealCountry(giver);
	if (giverCountry != nullptr && giverCountry->IsDominanceObjective(m_Id))
	{
		const char* type = player == giver.GetIndex() ? "DOMINANCE_OBJECTIVE_LOST_PLAYER" : "DOMINANCE_OBJECTIVE_LOST";
		PostDominanceMessage(type, *giverCountry, taker, giver);
	}
}

void CProvince::PostDominanceMessage(const char* type, const CCountry& decider, const CCountryTag& taker,
	const CCountryTag& giver) const
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	CCountry* local = CGameState::GetInstance()->GetPlayerTag().GetCountry();
	if (handler == nullptr || local == nullptr)
		return;
	CMessageParameterList parameters;
	parameters.Assign(local->GetMessageParameters());
	parameters.Add("PROV", GetName());
	parameters.Add("TAKER", taker.GetName());
	parameters.Add("GIVER", giver.GetName());
	// The country whose objective it is decides the wording, because the same province may be a
	// land objective for one country and a naval one for another.
	parameters.Add("TYPE", Localise(decider.IsLandDominanceObjective(m_Id) ? "land_dominant" : "naval_dominant"));
	const CMessageValue message(handler->GetMessageType(type), parameters, taker, 0, const_cast<CProvince*>(this), giver,
		0, std::string());
	handler->DisplayMessage(message, GotoMessageLocation);
}

// Hands the province over to another country, in an order the steps rely on. Control goes first,
// while the old owner is still in place, so that SetController can charge that owner the lost
// prestige. The constructions follow once m_Owner names the new country, and the modifiers are
// summed after all of that.
void CProvince::ChangeOwner(const CCountryTag& tag, const CDate& date, bool withHistory)
{
	const CCountryTag oldOwner = m_Owner;
	// For a province without owner and city this call is refused during a game. SetOwner then
	// fills the owner first and, when nobody controls the province, takes control along with it.
	SetController(tag, date, withHistory);
	SetOwner(tag, date, withHistory, true, true);
	HandOverConstructions(oldOwner);
	// Armies whose country may not stand in the new owner's land make ready to leave.
	m_Units.FlagUnitsWithoutAccess();
	UpdateModifiers();
	m_Defection = false;
	CAIEventTable::GetInstance().NotifyProvinceOwnerChanged(oldOwner, this);
}

void CProvince::AddCore(const CCountryTag& tag, bool withHistory)
{
	if (IsCoreOf(tag))
	{
		CLog("province", __LINE__, LOG_ERROR) << "Failed to set prov " << m_Id << " as core for " << tag.GetText()
											  << ", it is already core!" << std::endl;
		return;
	}
	// The empty tag is known to the database but cannot have a core, so it is dropped without a
	// line in the log.
	if (RefuseUnknown(tag, "core", m_Id) || !tag.IsValid())
		return;
	if (withHistory)
		RecordHistory(KEYWORD_ADD_CORE, tag.GetText(), Today());
	m_Cores.PushBack(tag);
	RebuildCoreBits();
	if (CCountry* country = tag.GetCountry())
	{
		country->AddCoreProvince(m_Id);
		country->RemoveTempClaim(m_Id);
	}
}

void CProvince::RemoveCore(const CCountryTag& tag, bool withHistory)
{
	CList<CCountryTag>::Node* core = m_Cores.FindByKey(tag.GetIndex(), [](const CCountryTag& entry) { return entry.GetIndex(); });
	if (core == nullptr)
	{
		CLog("province", __LINE__, LOG_ERROR) << "Failed to remove prov " << m_Id << " as core for " << tag.GetText()
											  << ", it hasnt got it!" << std::endl;
		return;
	}
	if (withHistory)
		RecordHistory(KEYWORD_REMOVE_CORE, tag.GetText(), Today());
	m_Cores.Remove(core);
	// The bits are built afresh from the list instead of clearing a single one, because another
	// core may share it. With cores 5 and 69, clearing bit 5 for the first would hide the second
	// from IsCoreOf.
	RebuildCoreBits();
	if (CCountry* country = tag.GetCountry())
		country->RemoveCoreProvince(m_Id);
}

// Exchanges two countries in the owner, the controller and the cores of this province. The
// countries' own lists of provinces are not touched here, so they have to be exchanged by the
// caller.
void CProvince::SwapCountryTags(const CCountryTag& first, const CCountryTag& second)
{
	const auto swapped = [&first, &second](CCountryTag& tag)
	{
		// Each tag is tested against both countries in one step. Replacing all of the first and
		// then all of the second would turn the swapped tags back again.
		if (tag.GetIndex() == first.GetIndex())
			tag = second;
		else if (tag.GetIndex() == second.GetIndex())
			tag = first;
	};
	swapped(m_Owner);
	swapped(m_Controller);
	for (CCountryTag& core : m_Cores)
		swapped(core);
	RebuildCoreBits();
}

void CProvince::SetCapital(const std::string& name, bool withHistory)
{
	if (withHistory)
		RecordHistory(KEYWORD_CAPITAL, name, Today());
	m_Capital = name;
}

CCountryTag CProvince::GetEffectiveController() const
{
	// A siege that has no attackers left does not count, and the controller is effective again.
	if (m_Siege != nullptr && !m_Siege->GetAttackers().empty())
		return m_Siege->GetMainAttacker();
	return m_Controller;
}

const CCountryTag& CProvince::GetRuleCountry() const
{
	// Under rebels the owner's country goes on ruling, so that GetControllerModifier still finds a
	// country's modifiers to apply.
	return m_Controller.IsRebel() ? m_Owner : m_Controller;
}

const CModifier& CProvince::GetControllerModifier() const
{
	static const CModifier none;
	const CCountry* country = RealCountry(GetRuleCountry());
	return country != nullptr ? country->GetModifier() : none;
}

CCountryTag CProvince::GetControllerOrOverlord() const
{
	// Only one step is taken here; the overlord of an overlord is not looked for, unlike in
	// ResolveCapture.
	const CCountry* controller = RealCountry(m_Controller);
	if (controller != nullptr && controller->GetOverlordTag().IsValid())
		return controller->GetOverlordTag();
	return m_Controller;
}

void CProvince::SetSiege(CCombat* siege)
{
	// Read before the siege pointer changes, because the effective controller is derived from it.
	const CCountryTag before = GetEffectiveController();
	m_Siege = siege;
	UpdateModifiers();
	if (m_Template != nullptr)
		m_Template->SetRedraw(true);
	SettleSiegeArea(*this, before);
	const CCountryTag after = GetEffectiveController();
	if (before.GetIndex() == after.GetIndex() || (!before.IsRebel() && !after.IsRebel()))
		return;
	// Rebels who hold or lose the province change what the two countries fear of them.
	for (const CCountryTag& tag : {before, after})
	{
		if (CCountry* country = RealCountry(tag))
			country->SetRebelThreatDirty();
	}
}

void CProvince::EndSiege()
{
	const CCountryTag before = GetEffectiveController();
	m_Siege = nullptr;
	if (m_Template != nullptr)
		m_Template->SetRedraw(true);
	SettleSiegeArea(*this, before);
}

bool CProvince::HasBattleOfKind(int kind) const
{
	return m_Battle != nullptr && m_Battle->GetKind() == kind;
}

// Decides who holds the province after the taker's troops have won it. If the taker does not fight
// the controller, nothing changes hands. If it is the owner or does not fight the owner, the owner
// gets the province back: when A drives C out of a province of its ally B, B becomes the
// controller. Otherwise it goes to the taker or the overlord it takes for. Returns whether control
// changed.
bool CProvince::ResolveCapture(const CCountryTag& taker)
{
	const CCountryTag entry = m_Controller;
	// A subject takes for its overlord while the overlord fights the controller, unless the province is its core.
	CCountryTag candidate = taker;
	// The climb leads from subject to overlord and on to that one's overlord. The number of
	// countries bounds it, so that a circle of overlords comes to an end.
	for (int step = 0; step < CountryDatabase::GetInstance()->GetCount(); ++step)
	{
		const CCountry* country = RealCountry(candidate);
		if (country == nullptr)
			break;
		const CCountryTag& overlord = country->GetOverlordTag();
		if (!overlord.IsValid() || !IsKnownCountry(overlord) || IsCoreOf(candidate) ||
			overlord.GetIndex() == m_Controller.GetIndex() || !AreHostile(overlord, m_Controller))
			break;
		candidate = overlord;
	}
	CCountryTag holder = candidate;
	if (taker.GetIndex() == m_Controller.GetIndex() || !AreHostile(taker, m_Controller))
		holder = m_Controller;
	else if (taker.GetIndex() == m_Owner.GetIndex() || !AreHostile(taker, m_Owner))
		holder = m_Owner;
	if (holder.GetIndex() != m_Controller.GetIndex())
		SetController(holder, Today(), true);
	// The result is read back from m_Controller, because SetController may have refused the new
	// holder.
	const bool changed = m_Controller.GetIndex() != entry.GetIndex();
	if (changed)
	{
		const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
		if (IsPlaying())
		{
			// Both countries are judged by their own objectives, and the sounds play only for the
			// local player, once for a loss and once for a gain.
			const CCountry* lost = RealCountry(entry);
			const CCountry* won = RealCountry(m_Controller);
			if (player.GetIndex() == entry.GetIndex() && lost != nullptr && lost->IsDominanceObjective(m_Id))
				GetSoundSystem()->PlayByName("dominance_lose");
			if (player.GetIndex() == m_Controller.GetIndex() && won != nullptr && won->IsDominanceObjective(m_Id))
				GetSoundSystem()->PlayByName("dominance_win");
		}
		if (const CCountry* old = RealCountry(entry))
		{
			CWar* war = old->GetWarWith(m_Owner);
			if (war != nullptr && war->HasParticipants())
				war->SetActionDate(Today());
		}
		for (const CCountryTag& tag : {entry, m_Controller})
		{
			if (CCountry* country = RealCountry(tag))
				country->SetCachedDataDirty();
		}
		// What was being built or recruited is lost with the capture. A change of owner through
		// ChangeOwner hands the queue over instead.
		ClearConstructions();
		UpdateModifiers();
	}
	if (entry.GetIndex() != m_Owner.GetIndex() && m_Controller.GetIndex() != taker.GetIndex())
	{
		if (CCountry* owner = GetOwnerCountry())
			owner->ChangeRelation(taker, NDiplomacy::LIBERATE_OCCUPIED_PROVINCE_INCREASE_RELATION);
	}
	return changed;
}

// Gives the owner back the provinces next to this one that it owns but another holds, as long as
// they have no city and no troops hostile to the owner stand there. ReturnControlDaily allows this
// only from a city that the owner holds itself and nobody besieges.
void CProvince::ReturnAdjacentControl()
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (m_Template == nullptr || state == nullptr)
		return;
	for (const CAdjacency& border : m_Template->GetAdjacencies())
	{
		CProvince* neighbour = state->FindProvince(border.neighbour);
		if (neighbour == nullptr || neighbour->IsCity() || neighbour->GetOwner().GetIndex() != m_Owner.GetIndex() ||
			neighbour->GetController().GetIndex() == m_Owner.GetIndex())
			continue;
		bool enemyStands = false;
		for (const CUnit* unit : neighbour->GetUnits())
			enemyStands = enemyStands || AreHostile(unit->GetCountry(), m_Owner);
		if (!enemyStands)
			neighbour->SetController(m_Owner, Today(), true);
	}
}

void CProvince::ReturnControlDaily()
{
	if (m_City && m_Owner.GetIndex() == m_Controller.GetIndex() && m_Siege == nullptr)
		ReturnAdjacentControl();
}

CColor CProvince::GetDominanceColour() const
{
	const CCountryTag& viewer = CGameState::GetInstance()->GetPlayerTag();
	const CCountry* country = RealCountry(viewer);
	if (country == nullptr)
		return CColor(1.0f, 1.0f, 1.0f, 1.0f);
	// Bright shades mark objectives held by the player's country or its coalition, dark ones those
	// in other hands. The land test below comes before the general one, so a land objective shows
	// green even if it passes both.
	const bool friendly = m_Controller.GetIndex() == viewer.GetIndex() || country->IsInCoalitionWith(m_Controller);
	if (country->IsLandDominanceObjective(m_Id))
		return friendly ? CColor(0.2f, 1.0f, 0.2f, 1.0f) : CColor(0.0f, 0.4f, 0.0f, 1.0f);
	if (country->IsDominanceObjective(m_Id))
		return friendly ? CColor(0.2f, 0.2f, 1.0f, 1.0f) : CColor(0.0f, 0.0f, 0.4f, 1.0f);
	return CColor(1.0f, 1.0f, 1.0f, 1.0f);
}

// Units, crossings, the port and the history's decisions

namespace
{
// With the filter set, only armies that are hidden or hiding in a fortress match. Without it any
// army of the country does. A navy does not match in either case.
bool IsArmyOf(const CUnit& unit, const CCountryTag& tag, bool filter)
{
	const CArmy* army = unit.AsArmy();
	if (army == nullptr || unit.GetCountry().GetIndex() != tag.GetIndex())
		return false;
	return !filter || army->IsHidden() || army->IsHidingInFortress();
}
}

CUnit* CProvince::GetUnitOf(const CCountryTag& tag, bool filter) const
{
	for (CUnit* unit : m_Units)
	{
		if (IsArmyOf(*unit, tag, filter))
			return unit;
	}
	return nullptr;
}

void CProvince::SumUnitsOf(const CCountryTag& tag, bool filter, CSubUnitTypeCounts& counts) const
{
	for (const CUnit* unit : m_Units)
	{
		if (IsArmyOf(*unit, tag, filter))
			unit->GetTypeCounts(counts);
	}
}

void CProvince::AddUnit(CUnit* unit)
{
	// A province without a template counts as land.
	const bool land = m_Template == nullptr || m_Template->IsLand();
	if (land && unit->IsArmy() && unit->GetCountry().IsRebel())
	{
		if (CCountry* owner = GetOwnerCountry())
			owner->SetRebelThreatDirty();
	}
	// A navy in a land province lies in its port, an army at sea aboard a fleet: both are only listed.
	if (land == unit->IsNavy())
	{
		if (land && m_Port != nullptr)
			m_Port->AddShip(unit);
		else if (land)
			CLog("province", __LINE__, LOG_ERROR) << "Impossible to place naval unit: " << unit->GetName()
												  << " in land region:" << GetName() << std::endl;
		// The early return leaves the blockades alone: a navy lying in port is not in the sea zone
		// that is watched, and an army cannot blockade.
		m_Units.InsertById(unit);
		m_DisplayUnits.PushBack(unit);
		return;
	}
	// The player's own units go to the front of the display list, so its order depends on who
	// plays. m_Units stays ordered by id whoever the local player is.
	if (unit->GetCountry().GetIndex() == CGameState::GetInstance()->GetPlayerTag().GetIndex())
		m_DisplayUnits.InsertBefore(unit, m_DisplayUnits.GetHead());
	else
		m_DisplayUnits.PushBack(unit);
	m_Units.InsertById(unit);
	// Runs after the unit has joined the list, because the neighbouring ports look for blockading
	// fleets there.
	RecomputeNeighbourBlockades();
}

void CProvince::RemoveUnit(CUnit* unit)
{
	// The port holds navies only; asking it for any unit also serves a unit leaving as it is destroyed, when it no
	// longer knows it was a navy.
	if (m_Port != nullptr)
		m_Port->RemoveShip(unit);
	m_DisplayUnits.RemoveValue(unit);
	m_Units.RemoveValue(unit);
	// The unit must be out of m_Units by now, so that the departure of the last hostile fleet
	// lifts the blockade.
	RecomputeNeighbourBlockades();
}

const std::vector<CProvince::SCrossing>& CProvince::RebuildCrossings()
{
	// The list is refilled in place, so a reference returned by an earlier call shows the new
	// crossings.
	m_Crossings.clear();
	if (m_Template != nullptr)
	{
		for (const CAdjacency& border : m_Template->GetAdjacencies())
		{
			if (border.kind == CAdjacency::KIND_SEA_CROSSING)
				m_Crossings.push_back({border.neighbour, border.through});
		}
	}
	return m_Crossings;
}

void CProvince::CreatePort(int id)
{
	// A second call replaces the port, and the former one is destroyed together with its list of
	// ships.
	m_Port = std::make_unique<CPort>(id);
}

void CProvince::AddHistoryDecision(const std::string& name)
{
	m_HistoryDecisions.push_back(name);
}

void CProvince::RemoveHistoryDecision(const std::string& name)
{
	const auto found = std::find(m_HistoryDecisions.begin(), m_HistoryDecisions.end(), name);
	if (found != m_HistoryDecisions.end())
		m_HistoryDecisions.erase(found);
}

// Counts the province's pixels by terrain index. Water, unknown terrain and indices outside 0 to
// 255 are left out, so the total is the number of counted pixels and not the size of the province.
// For a sea province or without a map it returns 0, and the callers test for that before they
// divide by it.
std::int64_t CProvince::CountTerrainPixels(std::vector<std::int64_t>& pixels) const
{
	pixels.assign(256, 0);
	const CMap* map = CMap::GetInstance();
	if (m_Template == nullptr || !m_Template->IsLand() || map == nullptr)
		return 0;
	std::int64_t total = 0;
	const CProvinceTemplate::SBox& box = m_Template->GetBoundingBox();
	// A bounding box without width or height is still scanned as one pixel across, so that a
	// province of a single pixel is not missed.
	for (int y = box.y; y < box.y + std::max(box.height, 1); ++y)
	{
		for (int x = box.x; x < box.x + std::max(box.width, 1); ++x)
		{
			if (map->GetProvinceIdAt(x, y) != m_Id)
				continue;
			const CTerrain* terrain = map->GetTerrainAt(CPoint{x, y});
			const bool water = terrain != nullptr && terrain->GetCategory() != nullptr && terrain->GetCategory()->IsWater();
			if (terrain == nullptr || water || terrain->GetIndex() < 0 || terrain->GetIndex() >= 256)
				continue;
			++pixels[static_cast<std::size_t>(terrain->GetIndex())];
			++total;
		}
	}
	return total;
}

void CProvince::GetTerrainShares(std::vector<STerrainShare>& shares, bool descending) const
{
	shares.clear();
	std::vector<std::int64_t> pixels;
	const std::int64_t total = CountTerrainPixels(pixels);
	if (total == 0)
		return;
	for (int index = 0; index < 256; ++index)
	{
		const std::int64_t count = pixels[static_cast<std::size_t>(index)];
		// Shares are cut to thousandths and may add up to less than 1: three types with one pixel
		// each get 0.333 apiece.
		if (count > 0)
			shares.push_back({index, CFixedPoint::FromRaw(static_cast<std::int32_t>(count * 1000 / total))});
	}
	// The stable sort keeps equal shares in the order of their indices. The reversal for the
	// descending order turns these ties round too, so there the higher index comes first.
	std::stable_sort(shares.begin(), shares.end(), [](const STerrainShare& a, const STerrainShare& b) { return a.share < b.share; });
	if (descending)
		std::reverse(shares.begin(), shares.end());
}

void CProvince::GetTerrainKindShares(std::vector<STerrainKindShare>& shares) const
{
	shares.clear();
	std::vector<std::int64_t> pixels;
	const std::int64_t total = CountTerrainPixels(pixels);
	const CMap* map = CMap::GetInstance();
	if (total == 0 || map == nullptr)
		return;
	// The pixels are counted by terrain type (its index among the map's types, not a palette index); several types
	// may paint one kind of ground, whose share is taken from their pixels together.
	struct SKind
	{
		const CTerrain* terrain;
		std::int64_t count;
	};
	std::vector<SKind> kinds;
	// Types with the same category are one kind of ground. A type without a category is a kind of
	// its own, told apart by its address.
	const auto kindOf = [](const CTerrain* terrain) {
		return terrain->GetCategory() != nullptr ? static_cast<const void*>(terrain->GetCategory()) : terrain;
	};
	const int types = std::min(static_cast<int>(map->GetTerrainTypes().size()), 256);
	for (int index = 0; index < types; ++index)
	{
		const std::int64_t count = pixels[static_cast<std::size_t>(index)];
		if (count == 0)
			continue;
		const CTerrain* terrain = map->GetTerrainTypes()[static_cast<std::size_t>(index)].get();
		auto found = std::find_if(kinds.begin(), kinds.end(), [&](const SKind& kind) { return kindOf(kind.terrain) == kindOf(terrain); });
		// The first type met, which has the lowest index, stands for its whole kind in the result.
		if (found == kinds.end())
			kinds.push_back({terrain, count});
		else
			found->count += count;
	}
	std::stable_sort(kinds.begin(), kinds.end(), [](const SKind& a, const SKind& b) { return b.count < a.count; });
	for (const SKind& kind : kinds)
		shares.push_back({kind.terrain, CFixedPoint::FromRaw(static_cast<std::int32_t>(kind.count * 1000 / total))});
}

// Prices the province for a peace. 200 points are spread over the owner's provinces by value, so a
// value of 10 in a country worth 500 gives 10 x 200 / 500 = 4. The price is at most the province's
// own value and loses part of itself under a long occupation. It ends at 1 or more, even for a
// province without a city, whose value is 0.
CFixedPoint CProvince::GetPeaceValue() const
{
	const CFixedPoint value(GetValue());
	CFixedPoint peace = ClampedTimes(value, CFixedPoint(200));
	const CCountry* owner = GetOwnerCountry();
	const int total = owner != nullptr ? owner->GetProvinceValueSum() : 0;
	if (total != 0)
		peace = CFixedPoint::FromRaw(static_cast<std::int32_t>(std::int64_t{peace.GetRaw()} / total));
	peace = std::min(peace, value);
	if (m_Controller.GetIndex() != m_Owner.GetIndex())
	{
		// Counts the days since the controller last changed, less the years before the decay
		// begins. Up to that point the number is 0 or negative and the price stays whole.
		const std::int64_t days = (std::int64_t{Today().GetHours()} - GetLastControllerChangeDate().GetHours()) /
				CDate::HOURS_PER_DAY -
			std::int64_t{NDiplomacy::OCCUPATION_PROV_VAL_DECAY_START_YEARS} * CDate::DAYS_PER_YEAR;
		if (days > 0)
		{
			// The yearly rate is spread over the days. With a rate of 0.1, 730 days past the start
			// give 730 x 100 / 365 = 200, which is 0.2, and a price of 4 falls to 3.2. The largest
			// allowed decay caps it.
			const std::int64_t raw = days * NDiplomacy::OCCUPATION_PROV_VAL_DECAY.GetRaw() / CDate::DAYS_PER_YEAR;
			const CFixedPoint decay = std::min(CFixedPoint::FromRaw(static_cast<std::int32_t>(
												   std::min<std::int64_t>(raw, std::numeric_limits<std::int32_t>::max()))),
				NDiplomacy::OCCUPATION_PROV_VAL_DECAY_MAX);
			peace = peace - ClampedTimes(peace, decay);
		}
	}
	return std::max(peace, CFixedPoint(1));
}

// Derived values

const std::string& CProvince::GetDisplayName() const
{
	// A named capital takes the place of the province's name on display.
	return m_Capital.empty() ? GetName() : m_Capital;
}

void CProvince::SetName(const std::string& name, bool withHistory)
{
	if (withHistory)
		RecordHistory(KEYWORD_NAME, name, Today());
	if (m_Template != nullptr)
		m_Template->SetName(name);
}

namespace
{
// What a value recorded in the history holds: the value as a single-precision real and back, to a thousandth.
std::string HistoryValue(CFixedPoint value)
{
	// The half thousandth added before the cut rounds to the nearest thousandth. A value of 1.234
	// that a float holds slightly too low still comes out as 1234 thousandths, not 1233.
	const float real = static_cast<float>(value.GetRaw()) / 1000.0f;
	return FixedPointToString(CFixedPoint::FromRaw(static_cast<std::int32_t>(std::floor((real + 0.0005f) * 1000.0f))), 3);
}
}

void CProvince::SetBaseTax(CFixedPoint value, bool withHistory)
{
	// A negative value is stored as 0, and the history records the stored value, not the one
	// passed in.
	m_BaseTax = std::max(value, CFixedPoint());
	if (withHistory)
		RecordHistory(KEYWORD_BASE_TAX, HistoryValue(m_BaseTax), Today());
}

void CProvince::SetManpower(CFixedPoint value, bool withHistory)
{
	m_Manpower = std::max(value, CFixedPoint());
	if (withHistory)
		RecordHistory(KEYWORD_MANPOWER, HistoryValue(m_Manpower), Today());
}

void CProvince::SetRevoltRisk(CFixedPoint value, bool withHistory)
{
	m_RevoltRisk = std::max(value, CFixedPoint());
	if (withHistory)
		RecordHistory(KEYWORD_REVOLT_RISK, HistoryValue(m_RevoltRisk), Today());
}

void CProvince::SetCity(bool city, bool withHistory)
{
	m_City = city;
	if (withHistory)
		RecordHistory(KEYWORD_CITY, city ? "yes" : "no", Today());
}

void CProvince::SetCulture(const CCulture* culture, bool withHistory)
{
	if (culture == nullptr)
		return;
	if (withHistory)
		RecordHistory(KEYWORD_CULTURE, culture->GetName(), Today());
	m_Culture = culture;
}

void CProvince::AddNationalism(int years)
{
	// Added in 64 bits, so that a large number of years cannot wrap round before the limits are
	// applied.
	const std::int64_t sum = std::int64_t{m_Nationalism} + years;
	m_Nationalism = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), MAX_NATIONALISM));
}

void CProvince::SetFogOfWar(bool fog)
{
	// The template hears the state each time, but the screen is asked to refresh only when the fog
	// has really changed.
	if (m_Template != nullptr)
		m_Template->SetFog(fog);
	const bool changed = m_FogOfWar != fog;
	m_FogOfWar = fog;
	if (CIdlerServices* observer = Observer(); changed && observer != nullptr)
		observer->RequestRefresh(REFRESH_FOG_OF_WAR, m_Id);
}

// The level is the whole part of what the last UpdateModifiers summed: 2.5 is level 2. A fort
// added without that update does not show here yet, and the garrison limit, the province's value
// and the monthly growth all follow this number.
int CProvince::GetFortLevel() const
{
	return m_Modifier.GetValue(MODIFIER_FORT_LEVEL).GetWhole();
}

int CProvince::GetDepotLevel() const
{
	return m_Modifier.GetValue(MODIFIER_DEPOT_LEVEL).GetWhole();
}

int CProvince::GetHarborLevel() const
{
	return m_Modifier.GetValue(MODIFIER_HARBOR_LEVEL).GetWhole();
}

int CProvince::GetMaxAttrition() const
{
	return m_Modifier.GetValue(MODIFIER_MAX_ATTRITION).GetWhole();
}

const CNamedModifier* CProvince::GetTransportModifier() const
{
	return CModifierDatabase::GetInstance()->GetTransportModifier(m_Modifier.GetValue(MODIFIER_TRANSPORT_LEVEL).GetWhole());
}

const CNamedModifier* CProvince::GetDevelopmentModifier() const
{
	return CModifierDatabase::GetInstance()->GetDevelopmentModifier(m_Modifier.GetValue(MODIFIER_DEVELOPMENT_LEVEL).GetWhole());
}

std::string CProvince::GetTransportLevelText() const
{
	static const char* const KEYS[] = {"TRANSPORT_NONE", "TRANSPORT_TRACK", "TRANSPORT_ROAD", "TRANSPORT_MROAD"};
	const int level = m_Modifier.GetValue(MODIFIER_TRANSPORT_LEVEL).GetWhole();
	// A level outside 1 to 3 falls back to the first key, which also keeps the index inside the
	// array.
	return Localise(level >= 1 && level <= 3 ? KEYS[level] : KEYS[0]);
}

std::string CProvince::GetDevelopmentLevelText() const
{
	static const char* const KEYS[] = {"DEV_WILD", "DEV_CLEARED", "DEV_DEVELOP", "DEV_CIVILIZED"};
	const int level = m_Modifier.GetValue(MODIFIER_DEVELOPMENT_LEVEL).GetWhole();
	return Localise(level >= 1 && level <= 3 ? KEYS[level] : KEYS[0]);
}

std::string CProvince::GetMaxAttritionText() const
{
	return m_Modifier.GetKeyBreakdownText(MODIFIER_MAX_ATTRITION, CFixedPoint(1), 2, -1, true);
}

namespace
{
const char* const MONEY_SIGN = "\xA4";

// Green above 0, else red, with two decimals.
std::string ColouredNumber(CFixedPoint value)
{
	return (value > CFixedPoint() ? COLOUR_GREEN : COLOUR_RED) + FixedPointToDisplayString(value, 2) + COLOUR_END;
}

std::string KeyBreakdown(const CModifier& modifier, int key)
{
	return modifier.GetKeyBreakdownText(key, CFixedPoint(1), 2, -1, false);
}

// The line of the supply limit's rule: its text, the colour and the coefficient.
std::string SupplyRuleLine(const char* key, const char* colour, CFixedPoint coefficient)
{
	return Localise(key) + " x" + colour + FixedPointToShortString(coefficient) + COLOUR_END + "\n";
}
}

std::string CProvince::GetSupplyProductionTooltip() const
{
	return Localise("BASE") + COLOUR_YELLOW + IntToString(GetSupplyProduction().GetWhole()) + COLOUR_END + "\n";
}

// Explains the figure of GetSupplyLimit line by line. The chain of cases below follows the same
// order as the rules there, and the two have to be changed together; otherwise the coefficient
// shown would not lead to the final figure under it.
std::string CProvince::GetSupplyLimitTooltip(const CCountryTag& country) const
{
	std::string text = Localise("BASE") + ": " + COLOUR_YELLOW + IntToString(NMilitary::SUPPLY_BASE.GetWhole()) + COLOUR_END + "\n";
	text += KeyBreakdown(m_Modifier, MODIFIER_SUPPLY_LIMIT) + "\n";
	const CFixedPoint total = NMilitary::SUPPLY_BASE + m_Modifier.GetValue(MODIFIER_SUPPLY_LIMIT);
	text += Localise1("TOTAL_SUPPLY", "VAL", IntToString(total.GetWhole())) + "\n";

	const CCountry* self = RealCountry(country);
	const CCountry* controller = RealCountry(m_Controller);
	const int index = country.GetIndex();
	const int held = m_Controller.GetIndex();
	const CRelation* relation = self != nullptr ? self->GetRelation(held) : nullptr;
	if (index == m_Owner.GetIndex() && index == held)
		text += SupplyRuleLine("SUPPLY_OWNER", COLOUR_GREEN, NMilitary::SUPPLY_HOMECOEFF);
	else if (self != nullptr &&
		(self->IsInCoalitionWith(m_Controller) || (self->GetOverlordTag().IsValid() && self->GetOverlordTag().GetIndex() == held) ||
			(controller != nullptr && controller->GetOverlordTag().IsValid() && controller->GetOverlordTag().GetIndex() == index)))
		text += SupplyRuleLine("SUPPLY_ALLIED", COLOUR_YELLOW, NMilitary::SUPPLY_ALLIEDCOEFF);
	else if (relation != nullptr && relation->HasAccess())
		text += SupplyRuleLine("SUPPLY_ACCESS", COLOUR_YELLOW, NMilitary::SUPPLY_ALLIEDCOEFF);
	else if (self != nullptr && IsCoreOf(country))
		text += SupplyRuleLine("SUPPLY_CORE", COLOUR_GREEN, NMilitary::SUPPLY_ALLIEDCOEFF);
	else if (index == held)
		text += SupplyRuleLine("SUPPLY_CONTROLLER", COLOUR_YELLOW, NMilitary::SUPPLY_CONTROLLEDCOEFF);
	else if (controller != nullptr && controller->IsInCoalitionWith(country))
		text += SupplyRuleLine("SUPPLY_CONTROLLER_ALLIANCE", COLOUR_YELLOW, NMilitary::SUPPLY_ALLIEDCOEFF);
	else
		text += SupplyRuleLine("SUPPLY_ENEMY", COLOUR_RED, CFixedPoint(1));

	return text + Localise("SUPPLY_FINAL") + ": " + COLOUR_YELLOW + FixedPointToShortString(GetSupplyLimit(country, false)) +
		COLOUR_END + "\n";
}

std::string CProvince::GetRevoltTooltip() const
{
	if (m_FogOfWar)
		return Localise("CANT_SEE_UNDER_FOW");
	// The rebel types that would name the likely rebels are not read yet.
	std::string text = Localise("NO_REBEL_MOVEMENT") + "\n";
	// The province's own risk is listed apart because it is no modifier and so appears in neither
	// of the two breakdowns below.
	if (m_RevoltRisk > CFixedPoint())
		text += Localise("BASE") + COLOUR_RED + "+" + FixedPointToDisplayString(m_RevoltRisk, 2) + COLOUR_WHITE + "\n";
	text += KeyBreakdown(GetControllerModifier(), MODIFIER_GLOBAL_REVOLT_RISK) + "\n";
	text += KeyBreakdown(m_Modifier, MODIFIER_LOCAL_REVOLT_RISK) + "\n";

	const CDate ownerSince = GetOwnerSince(m_Owner);
	// Without an owner entry in the history there is no start to count from, and the line with the
	// end date is left out.
	if (GetNationalismYears() != 0 && ownerSince != CDate::InitNull())
	{
		const std::int64_t years = std::int64_t{NBase::YEARS_OF_NATIONALISM} + m_Nationalism;
		// The end lies the base years plus the extra ones after the owner took over. If that day
		// has passed while extra years remain, they are counted from today instead.
		std::int64_t end = std::int64_t{ownerSince.GetHours()} + years * CDate::HOURS_PER_YEAR;
		if (end < Today().GetHours())
			end = std::int64_t{Today().GetHours()} + std::int64_t{m_Nationalism} * CDate::HOURS_PER_YEAR;
		text += "(" + Localise("NATIONALISM_LASTS") + " " + DateToShortText(CDate(static_cast<std::int32_t>(end))) + ")\n";
	}

	const CModifierKey* minimum = GetModifierKey(MODIFIER_MINIMUM_REVOLT_RISK);
	return text + (minimum != nullptr ? minimum->GetName() : std::string()) + ": " + COLOUR_YELLOW +
		FixedPointToDisplayString(m_Modifier.GetValue(MODIFIER_MINIMUM_REVOLT_RISK), 2) + "%" + COLOUR_WHITE + "\n";
}

std::string CProvince::GetTaxTooltip() const
{
	std::string text = Localise("BASE") + " " + COLOUR_YELLOW + ColouredNumber(m_BaseTax) + COLOUR_WHITE + MONEY_SIGN + "\n";
	// These are the same three parts that GetTaxIncome reads, so a part added there belongs here
	// as well.
	const std::pair<const CModifier*, int> parts[] = {{&m_Modifier, MODIFIER_TAX_INCOME},
		{&m_Modifier, MODIFIER_LOCAL_TAX_MODIFIER}, {&GetControllerModifier(), MODIFIER_GLOBAL_TAX_MODIFIER}};
	for (const auto& [modifier, key] : parts)
	{
		const std::string breakdown = KeyBreakdown(*modifier, key);
		// A breakdown shorter than two characters has nothing to show and would only leave an
		// empty line.
		if (breakdown.size() >= 2)
			text += breakdown + "\n";
	}
	return text + Localise("TAX_TOTAL") + ColouredNumber(GetTaxIncome()) + "\n";
}

int CProvince::GetBuildingLevelInSlot(const CBuilding& building) const
{
	const CBuilding* standing = GetBuildingInSlot(building.GetSlot());
	return building.IsValid() && standing->IsValid() ? standing->GetLevel() : 0;
}

CFixedPoint CProvince::GetDistance(int province) const
{
	const CMap* map = CMap::GetInstance();
	// Without a map the distance is 0, so a caller cannot tell that case from a distance that
	// really is 0.
	return map != nullptr ? map->GetDistance(m_Id, province) : CFixedPoint();
}

CFixedPoint CProvince::GetDistanceTo(const CProvince& province) const
{
	return GetDistance(province.GetId());
}

CFixedPoint CProvince::GetNavalDistance(int province) const
{
	const CMap* map = CMap::GetInstance();
	return map != nullptr ? map->GetNavalDistance(m_Id, province) : CFixedPoint();
}

int CProvince::GetRoughDistance(int province) const
{
	const CMap* map = CMap::GetInstance();
	return map != nullptr ? map->GetRoughDistance(m_Id, province) : 0;
}

int CProvince::GetRoughDistance(const CProvince& province) const
{
	return GetRoughDistance(province.GetId());
}

CFixedPoint CProvince::GetTaxIncome() const
{
	// A base tax of 3 and an income of 1 with a local modifier of 0.25 and a global one of 0.1
	// give 4 x 1.35 = 5.4. Penalties of more than 100 percent bring the factor to 0 and not below.
	const CFixedPoint factor = m_Modifier.GetValue(MODIFIER_LOCAL_TAX_MODIFIER) + CFixedPoint(1) +
		GetControllerModifier().GetValue(MODIFIER_GLOBAL_TAX_MODIFIER);
	return ClampedTimes(m_BaseTax + m_Modifier.GetValue(MODIFIER_TAX_INCOME), std::max(factor, CFixedPoint()));
}

CFixedPoint CProvince::GetTotalManpower() const
{
	const CCountry* owner = RealCountry(m_Owner);
	const CFixedPoint global = owner != nullptr ? owner->GetModifier().GetValue(MODIFIER_GLOBAL_MANPOWER_MODIFIER) : CFixedPoint();
	const CFixedPoint factor = global + m_Modifier.GetValue(MODIFIER_LOCAL_MANPOWER_MODIFIER) + CFixedPoint(1);
	// One point of local manpower is worth a thousand men, one of manpower sixty.
	const std::int64_t men = std::int64_t{m_Modifier.GetValue(MODIFIER_LOCAL_MANPOWER).GetRaw()} * 1000 +
		std::int64_t{m_Manpower.GetRaw()} * 60;
	// Half a point of local manpower is 500 men and 2 points of manpower are 120. With a factor of
	// 1.1 the 620 men become 682. The sums stay in 64 bits until the clamp, as the men are already
	// counted in thousandths.
	const std::int64_t raw = men * std::max(factor, CFixedPoint()).GetRaw() / 1000;
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(std::clamp<std::int64_t>(raw, 0, std::numeric_limits<std::int32_t>::max())));
}

CFixedPoint CProvince::GetHarbourFee() const
{
	// The raw value is divided, so a base tax of 3 gives 0.750 without losing the fraction.
	return CFixedPoint::FromRaw(m_BaseTax.GetRaw() / 4);
}

CFixedPoint CProvince::GetRawRevoltRisk() const
{
	CFixedPoint risk = m_RevoltRisk + m_Modifier.GetValue(MODIFIER_LOCAL_REVOLT_RISK);
	// The country's part counts only while somebody controls the province. If that is the rebels,
	// GetControllerModifier takes the owner's.
	if (m_Controller.IsValid())
		risk += GetControllerModifier().GetValue(MODIFIER_GLOBAL_REVOLT_RISK);
	return risk;
}

CFixedPoint CProvince::GetRevoltRisk() const
{
	// The minimum works as a floor under the sum of all parts. A negative minimum counts as 0, so
	// the risk does not fall below 0.
	const CFixedPoint floor = std::max(CFixedPoint(), m_Modifier.GetValue(MODIFIER_MINIMUM_REVOLT_RISK));
	return std::max(GetRawRevoltRisk(), floor);
}

// The first rule that fits decides the coefficient: home, friendly ground, plain control, then the
// controller's coalition, and for anyone else the bare limit. A core counts as friendly ground
// even in enemy hands. The home flag gives the home coefficient for any country asked about.
CFixedPoint CProvince::GetSupplyLimit(const CCountryTag& country, bool home) const
{
	const CFixedPoint limit = NMilitary::SUPPLY_BASE + m_Modifier.GetValue(MODIFIER_SUPPLY_LIMIT);
	const CCountry* self = RealCountry(country);
	const CCountry* controller = RealCountry(m_Controller);
	const int index = country.GetIndex();
	const int held = m_Controller.GetIndex();
	if (home || (index == m_Owner.GetIndex() && index == held))
		return ClampedTimes(limit, NMilitary::SUPPLY_HOMECOEFF);
	const CRelation* relation = self != nullptr ? self->GetRelation(held) : nullptr;
	const bool friendly = self != nullptr &&
		(self->IsInCoalitionWith(m_Controller) || (self->GetOverlordTag().IsValid() && self->GetOverlordTag().GetIndex() == held) ||
			(controller != nullptr && controller->GetOverlordTag().IsValid() && controller->GetOverlordTag().GetIndex() == index) ||
			(relation != nullptr && relation->HasAccess()) || IsCoreOf(country));
	if (friendly)
		return ClampedTimes(limit, NMilitary::SUPPLY_ALLIEDCOEFF);
	if (index == held)
		return ClampedTimes(limit, NMilitary::SUPPLY_CONTROLLEDCOEFF);
	if (controller != nullptr && controller->IsInCoalitionWith(country))
		return ClampedTimes(limit, NMilitary::SUPPLY_ALLIEDCOEFF);
	return limit;
}

CFixedPoint CProvince::GetHomeSupplyLimit() const
{
	return ClampedTimes(NMilitary::SUPPLY_BASE + m_Modifier.GetValue(MODIFIER_SUPPLY_LIMIT), NMilitary::SUPPLY_HOMECOEFF);
}

CFixedPoint CProvince::GetSupplyProduction() const
{
	// A siege stops production altogether, and with it the part of GetSupplyCapacity that grows
	// with production.
	if (m_Siege != nullptr)
		return CFixedPoint();
	const CCountry* controller = RealCountry(m_Controller);
	const CFixedPoint global =
		controller != nullptr ? controller->GetModifier().GetValue(MODIFIER_GLOBAL_SUPPLY_PRODUCTION) : CFixedPoint();
	// A production of 2.5 with a global bonus of 0.2 gives 2.5 x 1.2 = 3. Penalties past 100
	// percent end at 0.
	return std::max(ClampedTimes(m_Modifier.GetValue(MODIFIER_SUPPLY_PRODUCTION), global + CFixedPoint(1)), CFixedPoint());
}

CFixedPoint CProvince::GetSupplyCapacity() const
{
	return CFixedPoint(NMilitary::PROVINCE_LAND_THROUGHPUT) + ClampedTimes(GetSupplyProduction(), NMilitary::PROVINCE_MAX_SUPPLY);
}

CFixedPoint CProvince::GetShipRepairRate(const CCountryTag& country) const
{
	static constexpr CFixedPoint REPAIR_BASE = CFixedPoint::FromRaw(100);
	const CCountry* self = RealCountry(country);
	if (self == nullptr || !IsOwnedPort())
		return CFixedPoint();
	// Repairs away from a port wait for the naval range of the supply areas.
	if (country.GetIndex() != m_Controller.GetIndex() && !self->HasIdeaAbility(IDEA_REPAIR_IN_ALLIED_PORTS))
		return CFixedPoint();
	const CFixedPoint factor = m_Modifier.GetValue(MODIFIER_LOCALNAVY_REINFORCE_SPEED) + CFixedPoint(1) +
		self->GetModifier().GetValue(MODIFIER_GLOBAL_SHIP_REPAIR);
	// The factor is multiplied by 0.1 twice, so a plain 1 becomes a rate of 0.01: from 1000 to 100
	// to 10 thousandths.
	return ClampedTimes(ClampedTimes(factor, REPAIR_BASE), REPAIR_BASE);
}

CFixedPoint CProvince::GetAttrition(const CCountryTag& country) const
{
	// This sum already includes the winter's attrition, which AddWinterModifier put in, so the
	// cases below take winter off again where it does not apply. With 5 in all and 3 of it from
	// winter, an enemy suffers 5, friendly troops suffer 2, and an enemy with winter supplies and
	// a multiplier of 0.5 suffers 3.5.
	const CFixedPoint local = m_Modifier.GetValue(MODIFIER_LOCAL_ATTRITION);
	if (m_WinterModifier == nullptr)
		return local;
	const CFixedPoint winter = m_WinterModifier->GetValue(MODIFIER_LOCAL_ATTRITION);
	if (country.GetIndex() != m_Owner.GetIndex() && AreHostile(country, m_Owner))
	{
		const CCountry* self = RealCountry(country);
		if (self != nullptr && self->HasIdeaAbility(IDEA_WINTER_SUPPLIES))
			return local - ClampedTimes(winter, NMilitary::WINTER_SUPPLY_MULTIPLIER);
		return local;
	}
	// Winter adds no attrition on friendly ground.
	return local - winter;
}

int CProvince::GetValue() const
{
	if (!m_City)
		return 0;
	const CCountry* owner = RealCountry(m_Owner);
	if (owner == nullptr)
		return 1;
	static constexpr CFixedPoint VALUE_FACTOR = CFixedPoint::FromRaw(2);
	// Each part is cut to a whole number before it is added. Fort level 2, a base tax of 3.5,
	// transport 1, development 2 and too little manpower to count give 6 + 3 + 1 + 2 + 0 + 1 = 13,
	// and 26 if the province is the owner's capital.
	std::int64_t value = std::int64_t{3} * GetFortLevel() + m_BaseTax.GetWhole() +
		m_Modifier.GetValue(MODIFIER_TRANSPORT_LEVEL).GetWhole() + m_Modifier.GetValue(MODIFIER_DEVELOPMENT_LEVEL).GetWhole() +
		(ClampedTimes(ClampedTimes(m_Manpower, GetManpowerFactor()), VALUE_FACTOR)).GetWhole() + 1;
	if (owner->GetCapital() == m_Id)
		value *= 2;
	return static_cast<int>(std::clamp<std::int64_t>(value, 1, std::numeric_limits<int>::max()));
}

CFixedPoint CProvince::GetValueFor(const CCountryTag& tag) const
{
	return ClampedTimes(CFixedPoint(GetValue()), IsCoreOf(tag) ? CFixedPoint(2) : CFixedPoint(1));
}

CFixedPoint CProvince::GetValueShare(int total) const
{
	// With no total to compare against, the share is 1, which also avoids the division by zero.
	if (total <= 0)
		return CFixedPoint(1);
	// The share comes out in percent: a value of 10 in a total of 400 is 10 x 1000 / 400 = 25
	// thousandths, and times 100 that is 2.5.
	const std::int64_t raw = std::int64_t{GetValue()} * 1000 / total;
	return ClampedTimes(CFixedPoint::FromRaw(static_cast<std::int32_t>(raw)), CFixedPoint(100));
}

// Tells how many years of nationalism are left. The extra years always count, and they also
// lengthen the base period when the culture is not the owner's primary one. If the base were 30
// years, 5 extra years in a foreign culture would make 35, and an owner without a core who has
// held the province for 10 would face 25.
int CProvince::GetNationalismYears() const
{
	int years = NBase::YEARS_OF_NATIONALISM;
	const CCountry* owner = RealCountry(m_Owner);
	if (owner != nullptr && m_Culture != owner->GetPrimaryCulture())
		years += m_Nationalism;
	int left = m_Nationalism;
	if (owner != nullptr && !IsCoreOf(m_Owner))
	{
		const int held = WholeYears(Today()) - WholeYears(GetOwnerSince(m_Owner));
		// The period runs only if the province has passed from one owner to another. A first
		// owner, who took it from nobody, is left with the extra years alone.
		if (held < years && CountHistoryOwners() > 1)
			left = years - held;
	}
	return years < left ? years : std::max(left, 0);
}

CFixedPoint CProvince::GetGarrisonLimit() const
{
	return ClampedTimes(CFixedPoint(GetFortLevel()), NMilitary::GARRISON_SIZE);
}

void CProvince::SetGarrison(CFixedPoint garrison)
{
	// The fort level sets the upper limit, so after the loss of a fort the next call also shrinks
	// a garrison that was full before.
	m_Garrison = std::min(std::max(garrison, CFixedPoint()), GetGarrisonLimit());
}

void CProvince::FillGarrison()
{
	m_Garrison = GetGarrisonLimit();
}

CFixedPoint CProvince::GetGarrisonRatio() const
{
	const CFixedPoint limit = GetGarrisonLimit();
	// Without a fort the garrison counts as full. The test on the limit also keeps the division
	// below from a divisor of 0.
	if (GetFortLevel() == 0 || limit <= CFixedPoint())
		return CFixedPoint(1);
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(std::int64_t{m_Garrison.GetRaw()} * 1000 / limit.GetRaw()));
}

bool CProvince::IsGarrisonAtMostHalf(const CCountryTag& tag) const
{
	// An unfortified province has a ratio of 1 and so does not count as weakly held.
	return tag.GetIndex() == m_Controller.GetIndex() && GetGarrisonRatio() <= CFixedPoint::FromRaw(500);
}

// The province history

namespace
{
// Visits the entries of the keyword below the entry, newest first and depth first, until the visit says stop.
template <class Visit>
bool VisitNewestFirst(const CHistoryEntry& entry, int keyword, Visit& visit)
{
	// The walk starts at the tail, where the later entries stand. An entry of the keyword is
	// visited but not searched any further, and everything else is searched through its children.
	// A true from the visit travels up through all levels and ends the whole walk.
	for (auto* node = entry.GetChildren().GetTail(); node != nullptr; node = node->m_Prev)
	{
		// A node marked as removed can still be linked in the list, but its entry no longer
		// counts.
		if (node->m_Removed)
			continue;
		const auto* found = dynamic_cast<const CProvinceHistoryEntry*>(node->m_Value);
		if (found != nullptr && found->GetType() == keyword)
		{
			if (visit(*found))
				return true;
		}
		else if (VisitNewestFirst(*node->m_Value, keyword, visit))
			return true;
	}
	return false;
}

// The date of the newest entry of the keyword with the tag (any tag when it is null) dated after the year.
CDate NewestDate(const CHistoryEntry& root, int keyword, const CCountryTag* tag, int afterYear)
{
	CDate result = CDate::InitNull();
	auto visit = [&](const CProvinceHistoryEntry& entry) {
		// Entries of the given year or earlier are passed over. With 1 a date has to lie in year 2
		// or later, and GetLastControllerChangeDate passes 2 and so begins at year 3. If nothing
		// fits, the null date is returned, which callers have to expect.
		if ((tag != nullptr && entry.GetTag().GetIndex() != tag->GetIndex()) || entry.GetDate().GetYear() <= afterYear)
			return false;
		result = entry.GetDate();
		return true;
	};
	VisitNewestFirst(root, keyword, visit);
	return result;
}

// The first owner entry of each dated node, newest node first; nodes without one are passed over.
template <class Visit>
void VisitNodeOwners(const CHistoryEntry& root, Visit visit)
{
	for (auto* node = root.GetChildren().GetTail(); node != nullptr; node = node->m_Prev)
	{
		if (node->m_Removed)
			continue;
		const CProvinceHistoryEntry* first = nullptr;
		// Stopping at once is enough: VisitNewestFirst begins at the tail, so the first entry it
		// delivers is the last owner listed in the node.
		auto takeFirst = [&first](const CProvinceHistoryEntry& entry) {
			first = &entry;
			return true;
		};
		const auto* direct = dynamic_cast<const CProvinceHistoryEntry*>(node->m_Value);
		if (direct != nullptr)
			first = direct->GetType() == KEYWORD_OWNER ? direct : nullptr;
		else
			VisitNewestFirst(*node->m_Value, KEYWORD_OWNER, takeFirst);
		if (first != nullptr && visit(first->GetTag()))
			return;
	}
}
}

CDate CProvince::GetOwnerSince(const CCountryTag& tag) const
{
	return NewestDate(*m_History, KEYWORD_OWNER, &tag, 1);
}

CDate CProvince::GetControllerSince(const CCountryTag& tag) const
{
	return NewestDate(*m_History, KEYWORD_CONTROLLER, &tag, 1);
}

CDate CProvince::GetLastOwnerChangeDate() const
{
	return NewestDate(*m_History, KEYWORD_OWNER, nullptr, 1);
}

CDate CProvince::GetLastControllerChangeDate() const
{
	return NewestDate(*m_History, KEYWORD_CONTROLLER, nullptr, 2);
}

CCountryTag CProvince::GetHistoryOwner(int n) const
{
	CCountryTag result;
	VisitNodeOwners(*m_History, [&](const CCountryTag& tag) {
		// The number counts down only for real owners, because an empty tag ends the condition
		// before it is reached. With 0 the newest owner is returned and with 1 the one before. If
		// the history holds fewer, the result names no country.
		if (!tag.IsValid() || n-- > 0)
			return false;
		result = tag;
		return true;
	});
	return result;
}

int CProvince::CountHistoryOwners() const
{
	int count = 0;
	VisitNodeOwners(*m_History, [&count](const CCountryTag& tag) {
		// Counting stops where the province last had no owner, so only the owners since then are
		// counted. A country that appears in two dated nodes counts twice.
		if (!tag.IsValid())
			return true;
		++count;
		return false;
	});
	return count;
}

// Neighbours

template <class Test>
bool CProvince::AnyNeighbour(Test test) const
{
	// Asks the neighbours one by one until the test accepts one. Impassable borders do not count
	// as neighbours, and without a template or a game the answer is no.
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (m_Template == nullptr || state == nullptr)
		return false;
	for (const CAdjacency& border : m_Template->GetAdjacencies())
	{
		if (border.kind == CAdjacency::KIND_IMPASSABLE)
			continue;
		const CProvince* neighbour = state->FindProvince(border.neighbour);
		if (neighbour != nullptr && test(*neighbour))
			return true;
	}
	return false;
}

bool CProvince::BordersCountry(const CCountryTag& tag) const
{
	return AnyNeighbour([&tag](const CProvince& neighbour) { return neighbour.GetOwner().GetIndex() == tag.GetIndex(); });
}

bool CProvince::HasNeighbourControlledBy(const CCountryTag& tag) const
{
	return AnyNeighbour([&tag](const CProvince& neighbour) { return neighbour.GetController().GetIndex() == tag.GetIndex(); });
}

bool CProvince::HasHostileNeighbour(const CCountryTag& tag) const
{
	return AnyNeighbour([&tag](const CProvince& neighbour) { return AreHostile(tag, neighbour.GetController()); });
}

bool CProvince::HasUnfriendlyLandNeighbour(const CCountryTag& tag, int depth) const
{
	const CCountry* country = RealCountry(tag);
	return AnyNeighbour([&](const CProvince& neighbour) {
		const CProvinceTemplate* other = neighbour.GetTemplate();
		const CCountryTag& controller = neighbour.GetController();
		// Sea and land that nobody controls end the search in that direction: they are not
		// unfriendly, and nothing is looked for beyond them.
		if ((other != nullptr && !other->IsLand()) || !controller.IsValid())
			return false;
		if (controller.GetIndex() != tag.GetIndex() && (country == nullptr || !country->HasAccessTo(controller, false)))
			return true;
		// Depth 0 looks at the direct neighbours only, and each further step looks at theirs.
		// Provinces already seen are not remembered, so a larger depth visits the same ones again
		// and again.
		return depth > 0 && neighbour.HasUnfriendlyLandNeighbour(tag, depth - 1);
	});
}

bool CProvince::HasNeighbourOwnedWithLink(const CCountryTag& tag) const
{
	const CCountry* country = RealCountry(tag);
	return country != nullptr && AnyNeighbour([country](const CProvince& neighbour) {
		return neighbour.GetOwner().IsValid() && country->HasAccessTo(neighbour.GetOwner(), true);
	});
}

// Winter

void CProvince::UpdateWinter()
{
	if (m_Template == nullptr || m_Template->GetClimate() == 0)
		return;
	// How hard each month pushes towards winter, January first.
	static constexpr int MONTH_PRESSURE[12] = {-1, -8, -15, -20, -25, -35, -35, -35, -20, -16, -10, -3};
	const int level = m_Winter;
	// The displayed level takes the value from before this week's change, so it trails the real
	// one by a week.
	m_DisplayedWinter = level;
	const int month = Today().GetMonth();
	// The two sums weigh the neighbours: up tells by how much their winters are harder, down by
	// how much they are milder. Level 1 next to neighbours at 3, 0 and 1 gives up 2 and down 1.
	int up = 0;
	int down = 0;
	const CGameState* state = CGameState::GetInstance();
	for (const CAdjacency& border : m_Template->GetAdjacencies())
	{
		const CProvince* neighbour = state->FindProvince(border.neighbour);
		if (neighbour == nullptr)
			continue;
		const int other = neighbour->GetWinter();
		if (other > level)
			up += other - level;
		else if (other < level)
			down += level - other;
	}
	// The level already reached works against more winter. In January, with a strength of 10,
	// level 1 and no milder neighbour, this is (-1 + 10) x 2 - 4 = 14.
	const int growth = (MONTH_PRESSURE[month] + m_Template->GetWinterStrength()) * 2 - 4 * level - down;
	if (growth > 0)
	{
		// With that growth of 14 at level 1 and up at 1, the limit is 14 + 3 - 4 - 3 - 0 = 10, so
		// draws from 0 to 9 out of 40 raise the level. A random number is drawn only inside these
		// branches, so changing a condition also changes how many are used up.
		const int draw = GetSynchedRandom() % 40;
		if (draw < growth + 3 * up - 4 * level * level - 3 - down)
			RaiseWinter();
	}
	else if (growth < 0 && month >= 1 && month <= 7)
	{
		// No thaw from September to January.
		const int draw = GetSynchedRandom() % 20;
		// A growth of -10 gives the limit 8, so 8 of the 20 possible draws bring a thaw. From -22
		// downwards the level falls for certain.
		if (draw < -growth - 2)
			LowerWinter();
	}
	if (m_Winter == level)
		return;
	if (CIdlerServices* observer = Observer())
	{
		observer->RequestRefresh(REFRESH_WINTER_LEVEL, m_Id);
		observer->RedrawWinterMap();
		// A separate refresh goes out only when winter arrives or ends altogether, not when it
		// moves between levels above 0.
		if ((level == 0) != (m_Winter == 0))
			observer->RequestRefresh(REFRESH_WINTER_ON_OFF, m_Id);
	}
}

void CProvince::RaiseWinter()
{
	// The climate sets the hardest winter the province can reach: with climate 1 the level does
	// not pass 1. The general maximum applies on top.
	const int climate = m_Template != nullptr ? m_Template->GetClimate() : MAX_WINTER;
	if (m_Winter < climate)
		m_Winter = std::min(m_Winter + 1, MAX_WINTER);
}

void CProvince::LowerWinter()
{
	m_Winter = std::max(m_Winter - 1, 0);
}

// Blockade

bool CProvince::MayBlockade(const CUnit& unit) const
{
	// A fleet passing through on its way elsewhere does not close the port.
	return unit.IsNavy() && !unit.IsInCombat() && !unit.IsMoving() && unit.GetNumSubUnits() > 0
		&& AreHostile(unit.GetCountry(), m_Controller);
}

const CUnitList* CProvince::GetPortSeaUnits() const
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Null tells the callers that there is no port to close, which is not the same as a sea zone
	// without ships.
	if (m_Template == nullptr || m_Port == nullptr || state == nullptr)
		return nullptr;
	const CProvince* sea = state->FindProvince(m_Template->GetPortSeaZone());
	return sea != nullptr ? &sea->GetUnits() : nullptr;
}

bool CProvince::IsLand() const
{
	return m_Template == nullptr || m_Template->IsLand();
}

void CProvince::RecomputeBlockade()
{
	CCountry* owner = RealCountry(m_Owner);
	const CUnitList* sea = GetPortSeaUnits();
	if (owner == nullptr || sea == nullptr)
	{
		m_Blockaded = false;
		return;
	}
	// The flag is settled completely before the owner works out its share of blockaded ports. One
	// fleet that may blockade is enough, and any others change nothing.
	m_Blockaded = false;
	for (const CUnit* unit : *sea)
		m_Blockaded = m_Blockaded || MayBlockade(*unit);
	owner->UpdateBlockadedPortShare();
}

void CProvince::RecomputeNeighbourBlockades() const
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Only sea provinces pass the news on, since the fleets that close a port lie in its sea zone.
	// Each bordering province then looks at its own port's zone again.
	if (m_Template == nullptr || m_Template->IsLand() || state == nullptr)
		return;
	for (const CAdjacency& border : m_Template->GetAdjacencies())
	{
		if (CProvince* neighbour = state->FindProvince(border.neighbour))
			neighbour->RecomputeBlockade();
	}
}

// Serves changes in whom a country fights. MayBlockade asks about hostility, so a port can open or
// close although no fleet has moved and no unit list has changed.
void CProvince::RecomputeOwnedBlockades(const CCountryTag& tag)
{
	const CCountry* country = RealCountry(tag);
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (country == nullptr || state == nullptr)
		return;
	for (int id : country->GetOwnedProvinces())
	{
		if (CProvince* province = state->FindProvince(id))
			province->RecomputeBlockade();
	}
}

// The monthly pass

void CProvince::MonthlyUpdate()
{
	// During a siege the garrison does not grow and the walls are not repaired.
	if (m_Siege == nullptr)
		UpdateGarrisonAndWalls();
	UpdateNationalism();
	if (m_Blockaded)
		TakeBlockadeLoot();
	static constexpr CFixedPoint MONTHLY_REVOLT_RISK_DECAY = CFixedPoint::FromRaw(83);
	// A decay of 0.083 a month comes to 12 x 0.083 = 0.996 a year, and it stops at 0.
	m_RevoltRisk = std::max(m_RevoltRisk - MONTHLY_REVOLT_RISK_DECAY, CFixedPoint());
}

void CProvince::UpdateGarrisonAndWalls()
{
	const CFixedPoint forts(GetFortLevel());
	CFixedPoint growth;
	// Under rebels the growth rate comes from the plain land modifier and not from the province's
	// own sum. Otherwise a fort level of 2, a rate of 0.05 and a garrison size of 1,000 would add
	// 100 men, and SetGarrison keeps the result within the limit.
	if (m_Controller.IsRebel())
	{
		const CNamedModifier* land = CModifierDatabase::GetInstance()->GetStaticModifier(STATIC_LAND_PROVINCE);
		const CFixedPoint rate = land != nullptr ? land->GetValue(MODIFIER_GARRISON_GROWTH) : CFixedPoint();
		growth = ClampedTimes(ClampedTimes(forts, NMilitary::GARRISON_SIZE), rate);
	}
	else
	{
		growth = ClampedTimes(forts, ClampedTimes(m_Modifier.GetValue(MODIFIER_GARRISON_GROWTH), NMilitary::GARRISON_SIZE));
	}
	SetGarrison(m_Garrison + growth);
	// Kept from before the repair, because the breach further down closes only if the walls were
	// whole when the month began or the garrison has at least one full garrison size.
	const int damage = m_SiegeResult;
	if (damage > 0)
	{
		// A blockade takes one point off the repair. With a monthly repair of 3, damage of 5 falls
		// to 2, or to 3 under blockade, and damage of 1 falls to 0 and not below.
		const int repair = std::clamp(NSiege::SIEGE_MONTHLY_REPAIR - (m_Blockaded ? 1 : 0), 0, damage);
		m_SiegeResult -= repair;
	}
	if (m_Breach > 0 && (damage <= 0 || m_Garrison >= NMilitary::GARRISON_SIZE))
		--m_Breach;
}

void CProvince::UpdateNationalism()
{
	// Month 0 is January, so at most one year is taken off in a year although the method runs each
	// month.
	if (!m_City || RealCountry(m_Owner) == nullptr || m_Nationalism <= 0 || Today().GetMonth() != 0)
		return;
	// The extra years begin to run down only after the base years since the owner took over have
	// passed.
	const std::int64_t end =
		std::int64_t{GetOwnerSince(m_Owner).GetHours()} + std::int64_t{NBase::YEARS_OF_NATIONALISM} * CDate::HOURS_PER_YEAR;
	if (end < Today().GetHours())
		--m_Nationalism;
}

void CProvince::TakeBlockadeLoot()
{
	const CUnitList* sea = GetPortSeaUnits();
	if (sea == nullptr)
		return;
	static constexpr CFixedPoint LOOT_SHARE = CFixedPoint::FromRaw(750);
	std::vector<CUnit*> blockaders;
	std::int64_t ships = 0;
	for (CUnit* unit : *sea)
	{
		// The same test that sets the blockade flag picks the fleets that share the loot, so a
		// fleet that is moving or in combat gets nothing.
		if (MayBlockade(*unit))
		{
			blockaders.push_back(unit);
			ships += unit->GetNumSubUnits();
		}
	}
	CFixedPoint loot = ClampedTimes(m_BaseTax, LOOT_SHARE);
	// The loot is divided per ship, not per fleet. A base tax of 4 gives 3, and with 3 ships each
	// is worth 1. A fleet of 2 ships then earns 2, or 2.2 with an efficiency bonus of 0.1. Without
	// ships the division is skipped.
	if (ships > 0)
		loot = CFixedPoint::FromRaw(static_cast<std::int32_t>(loot.GetRaw() / ships));
	for (const CUnit* unit : blockaders)
	{
		CCountry* country = RealCountry(unit->GetCountry());
		if (country == nullptr)
			continue;
		const CFixedPoint efficiency = CFixedPoint(1) + country->GetModifier().GetValue(MODIFIER_BLOCKADE_EFFICIENCY);
		country->AddIncome(INCOME_SPOILS_OF_WAR, ClampedTimes(ClampedTimes(CFixedPoint(unit->GetNumSubUnits()), loot), efficiency));
		if (CWar* war = country->GetWarWith(m_Controller))
			war->SetActionDate(Today());
	}
}

// The owner's own and friendly armies in the province calm it: 4,000 men count once, at most 20,000 of them.
void CProvince::AddFriendlyRegimentsModifier()
{
	const CCountry* owner = RealCountry(m_Owner);
	if (owner == nullptr)
		return;
	CFixedPoint strength;
	for (const CUnit* unit : m_Units)
	{
		if (!unit->IsNavy() && owner->HasAccessTo(unit->GetCountry(), true))
			strength += unit->GetTotalStrength();
	}
	if (strength <= CFixedPoint())
	{
		// Without friendly men the modifier would add nothing but a line in the breakdown.
		m_ScaledModifiers[SCALED_FRIENDLY_REGIMENTS].Clear();
		return;
	}
	const CFixedPoint counted = std::min(strength, CFixedPoint(MAX_FRIENDLY_REGIMENT_STRENGTH));
	// At 4,000 men to a count, 10,000 friendly men scale the modifier by 2.5, and the cap at
	// 20,000 stops it at 5.
	AddScaled(SCALED_FRIENDLY_REGIMENTS, STATIC_FRIENDLY_REGIMENTS, counted / CFixedPoint(MEN_PER_FRIENDLY_REGIMENT_FACTOR));
}

void CProvince::AddNationalDefenseModifier()
{
	const CCountry* owner = RealCountry(m_Owner);
	// The modifier is for a country defending its own ground: it must be at war, hold the province
	// itself, have a core there and share the culture group of the people.
	if (owner == nullptr || !owner->IsAtWar() || m_Controller.GetIndex() != m_Owner.GetIndex() || !IsCoreOf(m_Owner) ||
		m_Culture->GetGroup() != owner->GetPrimaryCulture()->GetGroup())
		return;
	// The owner must have been the country attacked when one of its wars began.
	const bool attacked = std::any_of(owner->GetRelations().begin(), owner->GetRelations().end(), [this](const CRelation& relation) {
		return relation.GetWar() != nullptr && relation.GetWar()->GetOriginalDefender().GetIndex() == m_Owner.GetIndex();
	});
	if (attacked)
		AddStatic(STATIC_NATIONAL_DEFENSE);
}

CAIAgent* CProvince::GetAIClaim() const
{
	// A claim counts only as long as the country it was made for owns the province. After a change
	// of owner it is ignored without having to be cleared.
	return m_AIClaim != nullptr && m_AIClaimCountry == m_Owner ? m_AIClaim : nullptr;
}

void CProvince::SetAIClaim(CAIAgent* claim)
{
	// The country is stored beside the pointer, so that GetAIClaim can compare owners without
	// asking the agent.
	m_AIClaim = claim;
	m_AIClaimCountry = claim != nullptr ? claim->GetCountryTag() : CCountryTag();
}

std::vector<const CBrigade*> CProvince::GetRecruitableBrigades() const
{
	std::vector<const CBrigade*> brigades;
	if (!m_Owner.IsValid())
		return brigades;
	for (const CBrigade* brigade : CBrigadeDatabase::GetInstance()->GetCountryBrigades(m_Owner.GetText()))
	{
		// A brigade listed twice is offered once, at the place where it first appears. The order
		// of the country's list is kept.
		if (brigade->IsValid() && std::find(brigades.begin(), brigades.end(), brigade) == brigades.end())
			brigades.push_back(brigade);
	}
	return brigades;
}
