/*
 * Builds a country, empties it for a new game and prepares the messages that concern it. The
 * constructor sets what lasts, such as the tag and the colour, and leaves the game state to Reset,
 * so a new country and a reset one start from the same values. The country owns its units through
 * plain pointers, and DeleteUnits frees them both on Reset and on destruction. The message methods
 * share one parameter list, refilled on request, and the country's tag.
 */
#include "country/Country.h"

#include "country/CountryParts.h"
#include "country/GovernmentDatabase.h"
#include "country/Loan.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DiplomaticAction.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/CultureDatabase.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

namespace
{
// The colour of a country whose file gives none.
const CColor DEFAULT_COLOR(0.2f, 0.263f, 0.337f, 1.0f);

// The model of the copy that lifts the diplomats to one.
const char* const MINIMUM_DIPLOMATS = "minimum_diplomats";
}

// May be asked before a game state exists, and then gives null; TodaysDate, in contrast, needs the
// game state to be there.
const CProvince* NCountryParts::FindProvinceIfStarted(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr ? state->FindProvince(id) : nullptr;
}

const CDate& NCountryParts::TodaysDate()
{
	return CGameState::GetInstance()->GetDate();
}

bool NCountryParts::IsOnSide(const std::vector<CCountryTag>& side, const CCountryTag& tag)
{
	// Members are matched by index alone.
	return std::any_of(side.begin(), side.end(), [&tag](const CCountryTag& member) { return member.GetIndex() == tag.GetIndex(); });
}

// Reset runs at the end of the constructor and uses m_History without a test, so the history has
// to be made in the initialisers.
CCountry::CCountry(const CCountryTag& tag)
	: m_Tag(tag)
	, m_AI(tag)
	, m_AIHardStrategy(tag)
	, m_MinimumDiplomatsModifier(MINIMUM_DIPLOMATS)
	, m_PrimaryCulture(CultureDatabase::GetNoCulture())
	, m_CultureGroupUnion(CultureDatabase::GetDefaultGroup())
	, m_Government(GovernmentDatabase::GetNoGovernment())
	, m_History(std::make_unique<CountryHistory>(this, false))
	, m_Color(DEFAULT_COLOR)
	, m_UnitGraphics(NGraphics::N_UNIT_SPRITE_LEVELS)
{
	// The pool is added here and not in Reset, which only zeroes the pools it finds. Adding it
	// there would give the country one more pool at every reset.
	m_EnvoyPools.emplace_back(KEYWORD_DIPLOMATS, CFixedPoint());
	m_Ledger.SetOwner(this);
	Reset();
}

CCountry::~CCountry()
{
	DeleteUnits();
}

void CCountry::DeleteUnits()
{
	// The loop goes over a copy of the list, so a unit that takes itself out of m_Units while it
	// is deleted does not upset the loop.
	for (CUnit* unit : CUnitList(m_Units))
		delete unit;
	m_Units.ListClear();
}

// The tag, the colour, the unit graphics and the AI members are left as they are, so the country
// keeps its identity. A new field that holds game state has to be reset here too, or its value
// would carry over into the next game.
void CCountry::Reset()
{
	m_ModifierFromSave = false;
	m_DominanceFromSave = false;
	// The units go first: they let go of their leaders while those are still in the list.
	DeleteUnits();
	m_Ledger.Reset();
	m_Ledger.ClearHistory();
	m_Flags.Clear();
	m_HiddenFlags.Clear();
	m_Variables.Clear();
	m_Treasury = CFixedPoint();
	m_EstimatedMonthlyIncome = CFixedPoint();
	m_LoanSize = DEFAULT_LOAN_SIZE;
	m_Loans.clear();
	m_CancelledLoans = 0;
	m_LastBankrupt = CDate::InitNull();
	m_PrecisePrestige = CFixedPoint();
	m_Prestige = CFixedPoint();
	m_WarExhaustion = CFixedPoint();
	m_IdeaPoints = CFixedPoint();
	m_Convert = false;
	m_LastElection = CDate::InitNull();
	m_LastRebelAcceptance = CDate::InitNull();
	// The pools themselves stay; only their values go back to zero.
	for (CEnvoyPool& pool : m_EnvoyPools)
		pool.SetValue(CFixedPoint());
	m_TimedModifiers.clear();
	m_Manpower = CFixedPoint();
	m_MaxManpower = CFixedPoint();
	m_ManpowerSpent = CFixedPoint();
	m_AccumulatedCasualties = 0;
	// The sum goes first: its sources include the rulers.
	m_Modifier.Clear();
	m_RuleSet.Clear();
	m_IdeaAbilities = 0;
	m_TriggeredModifiers.clear();
	m_Leaders.clear();
	m_PrimaryCulture = CultureDatabase::GetNoCulture();
	m_AcceptedCultures.clear();
	m_CultureGroupUnion = CultureDatabase::GetDefaultGroup();
	m_BuildingCounts.clear();
	m_BuildingConstructionCounts.clear();
	m_Government = GovernmentDatabase::GetNoGovernment();
	m_Monarch.reset();
	m_PreviousMonarchs.clear();
	m_HistoryDecisions.clear();
	m_OrderOfBattleFile.clear();
	// The history object is emptied and kept, as nothing here would make it anew.
	m_History->ClearChildren();
	m_IdeaGroups.clear();
	m_FogRemovals.clear();
	m_TemporaryClaims.clear();
	m_Capital = 0;
	m_Overlord.SetNone();
	// The coalition is ended while the pointer to it is still held; a country without one skips
	// this, as it does when Reset is called from the constructor.
	if (m_Coalition != nullptr)
		m_Coalition->End(CCoalition::END_RESET);
	m_Coalition = nullptr;
	m_EstimatedMonthlyExpenses = CFixedPoint();
	m_OwnedProvinces.clear();
	m_ControlledProvinces.clear();
	m_CoreProvinces.clear();
	m_RallyPoints.clear();
	// Each relation is reset in place and the list keeps its length, unlike the lists around it
	// that are cleared.
	for (CRelation& relation : m_Relations)
		relation.Reset();
	m_Enemies.clear();
	m_AtWar = false;
	m_BlockadedPortShare = CFixedPoint();
	m_LandDominance = false;
	m_NavalDominance = false;
	m_LandDominanceShare = CFixedPoint();
	m_NavalDominanceShare = CFixedPoint();
	m_OverallDominanceShare = CFixedPoint();
	m_Outcome = OUTCOME_NONE;
	m_AnnexedBy.SetNone();
	m_CachedDataDirty = false;
	// The rebel threat starts out marked for rebuilding, although the other cached data does not.
	m_RebelThreatDirty = true;
	m_Areas.clear();
	m_AreaGroups.clear();
	m_MilitaryRating = 6;
	m_NeighbourFlags.clear();
	m_BorderShares.clear();
	m_Vassals.clear();
	m_Guarantors.clear();
	m_SubsidyRelations = 0;
	m_HomePorts = 0;
	m_CorePorts = 0;
	m_UnitSpriteLevel = 0;
	m_ThreatenedProvinces.clear();
	m_DiplomaticActions.clear();
}

// The result refers to a member that the next call clears and fills again. A caller that adds
// entries of its own, or keeps the list for later, should copy it first.
const CMessageParameterList& CCountry::GetMessageParameters()
{
	const std::string& name = GetMonarch().GetName();
	const std::string title = GetRulerTitle();
	m_MessageParameters.Clear();
	m_MessageParameters.Add("MONARCHNAME", name);
	m_MessageParameters.Add("FULLMONARCHNAME", name);
	m_MessageParameters.Add("COUNTRY", m_Tag.GetName());
	// The title goes in twice, once behind the localised "MY" and once bare: if that text were
	// "Our", the title "King" would give "Our King" and "King".
	m_MessageParameters.Add("MONARCHTITLE", Localise("MY") + " " + title);
	m_MessageParameters.Add("ACTUALMONARCHTITLE", title);
	return m_MessageParameters;
}

bool CCountry::GotoMessageCountryCapital(const CMessageValue&) const
{
	// News of a new ruler comes from no country: the capital is always this country's own.
	const CProvince* capital = CMessageValue::FindCapital(m_Tag);
	// Without a capital the map stays where it is, and the answer is true all the same.
	if (capital != nullptr)
		CGameState::GetInstance()->GetIdler()->CenterMapOn(*capital);
	return true;
}

bool CCountry::IsLocalPlayerCountry() const
{
	// The validity test keeps an invalid tag from counting as the player's, even if the player's
	// tag equals it.
	return m_Tag.IsValid() && CGameState::GetInstance()->GetPlayerTag() == m_Tag;
}

void CCountry::DisplayCountryMessage(const char* type, const CMessageParameterList& parameters, const CMessageAction& action) const
{
	CMessageHandler* handler = CMessageHandler::GetInstance();
	// The first country stays empty and this one takes the second place, whereas ShowToPlayer puts
	// the player's country first. Whose country it is goes untested here, so a caller that wants
	// only the local player's news has to ask IsLocalPlayerCountry itself.
	const CMessageValue message(handler->GetMessageType(type), parameters, CCountryTag(), 0, nullptr, m_Tag, 0, std::string());
	handler->DisplayMessage(message, action);
}
